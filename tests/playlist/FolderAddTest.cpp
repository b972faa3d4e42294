// A folder add walks on a worker thread: the window answers while it runs,
// the files reach the list in the order the walk lists them, what is asked
// meanwhile waits its turn, and Escape stops it.
#include "fakes/TestPlayer.h"
#include "playlist/PlaylistOps.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tonvik;

namespace {

// Answers the keys posted to it and keeps the longest wait for an answer.
class KeyProbe : public QObject {
public:
    explicit KeyProbe(const PlaylistOps& ops) : m_ops(ops) {}
    void press()
    {
        if (m_waiting)
            return;
        m_waiting = true;
        m_sent.start();
        QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " "));
    }
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return QObject::event(e);
        m_waiting = false;
        longestMs = std::max(longestMs, m_sent.elapsed());
        if (m_ops.adding())
            ++answeredWhileAdding;
        return true;
    }
    qint64 longestMs = 0;
    int answeredWhileAdding = 0;

private:
    const PlaylistOps& m_ops;
    QElapsedTimer m_sent;
    bool m_waiting = false;
};

class FolderAdd : public ::testing::Test {
public:
    fakes::TestPlayer t;
    Player& c = t.p();
    PlaylistOps& ops = c.playlist();

    // 20 folders of 1,000 empty files; the paths in the order the walk lists
    // them (each folder's files after the last folder's, in name order).
    QStringList makeTree(int folders = 20, int files = 1000)
    {
        QStringList paths;
        for (int d = 0; d < folders; ++d)
            for (int i = 0; i < files; ++i)
                paths << t.write(
                    QStringLiteral("tree/d%1/%2 - Track.mp3").arg(d, 2, 10, QChar(u'0')).arg(i, 4, 10, QChar(u'0')),
                    "");
        return paths;
    }
    void addFolder(const QString& dir)
    {
        ops.setAdd(dir, dir, QString());
        ops.add();
    }
};

} // namespace

TEST_F(FolderAdd, KeysAreAnsweredWithin100msWhile20000FilesArriveInOrder)
{
    const QStringList want = makeTree();
    KeyProbe probe(ops);
    QTimer keys;
    keys.setInterval(5);
    QObject::connect(&keys, &QTimer::timeout, &probe, &KeyProbe::press);

    addFolder(t.path("tree"));
    ASSERT_TRUE(ops.adding()) << "the add returns before the walk ends";
    probe.press(); // answered before anything of the walk reaches the list
    keys.start();
    ASSERT_TRUE(t.waitForAdd());
    keys.stop();

    EXPECT_GE(probe.answeredWhileAdding, 1);
    EXPECT_LT(probe.longestMs, 100);
    ASSERT_EQ(c.pl().count(), 20000);
    EXPECT_EQ(c.pl().paths(), want);
    EXPECT_EQ(c.pl().name(0), "0000 - Track");
    EXPECT_EQ(t.label(Label::Count), " 20000");
}

TEST_F(FolderAdd, WhatIsAskedMeanwhileFollowsInTheOrderAsked)
{
    const QStringList tree = makeTree(2, 300);
    const QString list = t.write("lists/two.m3u", "x.mp3\r\ny.mp3\r\n");
    QStringList order;
    ops.dropFiles({t.path("tree"), "/m/single.mp3", list});
    ops.whenAdded([&] { order << QString::number(c.pl().count()); });
    EXPECT_TRUE(order.isEmpty()) << "what follows the add waits for it";
    ASSERT_TRUE(t.waitForAdd());
    EXPECT_EQ(c.pl().paths(), tree + QStringList({"/m/single.mp3", t.path("lists/x.mp3"), t.path("lists/y.mp3")}));
    EXPECT_EQ(order, QStringList({"603"}));
    EXPECT_EQ(t.label(Label::Playlist), "two");

    bool ran = false;
    ops.whenAdded([&] { ran = true; });
    EXPECT_TRUE(ran) << "with no add running it runs at once";
}

TEST_F(FolderAdd, EscapeStopsTheAddKeepingWhatCameAndClearDropsWhatWouldFollow)
{
    const QStringList want = makeTree(4, 1000);
    struct Case {
        const char* what;
        bool atFirstBatch; // else at once, before any batch
        bool clear;        // Clear instead of Escape
    } cases[] = {{"escape at once", false, false}, {"escape at the first batch", true, false}, {"clear", true, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        c.pl().clear();
        bool followed = false;
        QMetaObject::Connection stop;
        auto stopNow = [&] {
            QObject::disconnect(stop);
            if (k.clear)
                ops.clear();
            else
                t.press(QChar(27));
        };
        addFolder(t.path("tree"));
        ops.whenAdded([&] { followed = true; });
        if (k.atFirstBatch) {
            stop = QObject::connect(&ops, &PlaylistOps::countChanged, stopNow);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !ops.adding(); }, 20000));
        } else {
            stopNow();
        }
        EXPECT_FALSE(ops.adding());
        const qsizetype got = c.pl().count();
        QTest::qWait(100); // nothing of the walk arrives later
        EXPECT_EQ(c.pl().count(), got);
        EXPECT_EQ(c.pl().paths(), want.mid(0, got)) << "what came is the walk's start, in order";
        EXPECT_LT(got, want.size());
        EXPECT_EQ(got, k.clear || !k.atFirstBatch ? 0 : 256) << "one batch came, or none";
        EXPECT_EQ(followed, !k.clear) << "Escape runs what follows the add; Clear drops it";
        EXPECT_EQ(t.label(Label::Count), " " + QString::number(got));
    }
    // With no add running Escape is the look key again.
    t.button(Command::Close).opaque = true;
    t.press(QChar(27));
    EXPECT_FALSE(t.button(Command::Close).opaque);
}
