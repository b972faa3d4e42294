/*
 * Drives the visual playlist selector through its widgets and checks layout, selection, loading,
 * colours, the folder question, printing and closing. The fixture supplies a player with three
 * playlists and records the requests to put the main window on top. Pages load from the event
 * loop, so a test opens the selector and waits until its logic is idle before it looks at cells. A
 * closed selector deletes itself through a deferred event, which tests send by hand; one that
 * stays open is deleted by the test.
 */
#include "windows/PlaylistSelectorWindow.h"
#include "windows/SelectorCell.h"

#include "app/Commands.h"
#include "app/Player.h"
#include "app/Windows.h"
#include "fakes/TestPlayer.h"

#include <QCheckBox>
#include <QEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPdfWriter>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace tonvik;

namespace {

class SelectorWindow : public ::testing::Test {
public:
    // The files are written before a selector exists, so listing the folder finds exactly three
    // playlists. They share one track, which lets a test recognise a loaded list by its count of
    // 1.
    SelectorWindow()
    {
        QObject::connect(&c.win(), &WindowHooks::onTopRequested, [this](bool on) { onTop.push_back(on); });
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(Qt::red);
        img.save(t.path("nocover.bmp"), "BMP");
        t.write("song.mp3", "x");
        for (const char* n : {"a.m3u", "b.m3u", "c.pls"})
            t.write(QString::fromLatin1(n), "song.mp3\r\n");
    }
    // Selectors closed by a test may still wait for their deferred deletion. It is carried out
    // here, while the player they are linked to still exists, because members are destroyed after
    // this body.
    ~SelectorWindow() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // A selector that deletes itself when it closes, as the player makes it.
    PlaylistSelectorWindow* open()
    {
        auto* w = new PlaylistSelectorWindow(selectorLinks(c));
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->open();
        settle(w);
        return w;
    }
    // The folder is listed and its page shown from the event loop.
    static void settle(PlaylistSelectorWindow* w)
    {
        // An idle selector would not emit the signal again by itself, so waiting for it now would
        // run into the timeout.
        if (!w->logic().busy())
            return;
        QSignalSpy idle(&w->logic(), &PlaylistSelector::idle);
        // ASSERT_TRUE needs a function that returns void, and on failure it leaves this function
        // alone; the calling test goes on.
        ASSERT_TRUE(idle.wait(10000));
    }
    static QColor colour(QWidget* w, QPalette::ColorRole role) { return w->palette().color(role); }
    static void moveOver(QWidget* w)
    {
        // A move event is built and sent directly, with no button held, so the real pointer's
        // position has no influence.
        QMouseEvent e(QEvent::MouseMove, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }

    fakes::TestPlayer t;
    Player& c = t.p();
    // The requests in the order they came: true asks for the topmost band, false for leaving it.
    std::vector<bool> onTop;
};

TEST_F(SelectorWindow, LaysOutItsControlsFromTheInnerSize)
{
    QPointer<PlaylistSelectorWindow> w = open();
    EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    // The expected layout is worked out from the window's size, as a maximised window depends on
    // the screen. A window 800 wide and 635 high gives top = 600, cell = (600 - 60) / 4 = 135,
    // left = 560 and listW = 240.
    const int top = w->height() - 35, cell = (top - 60) / 4, left = 4 * cell + 20, listW = w->width() - left;
    ASSERT_GT(cell, 10);
    EXPECT_EQ(w->loadButton()->geometry(), QRect(left, top, listW, 25));
    EXPECT_EQ(w->previewList()->geometry(), QRect(left, 45, listW, top - 60));
    EXPECT_EQ(w->previewHeader()->x(), left);
    EXPECT_EQ(w->playlistNameLabel()->width(), listW);
    EXPECT_EQ(w->setDefaultCheck()->pos(), QPoint(3510 / 15, top + 4));
    EXPECT_EQ(w->pageLabel()->y(), top - 16);
    // With four cells to a row, cell 6 is in row 1, column 2. For a cell of 135 it starts at x = 2
    // * 135 + 5 = 275 and y = 135 + 35 = 170, and is 125 wide and high.
    EXPECT_EQ(w->cell(6)->geometry(), QRect(2 * cell + 5, cell + 35, cell - 10, cell - 10));

    struct Control {
        QPushButton* b;
        const char* caption;
        // Positions are kept in twips, 15 to the pixel, so 960 means x = 64.
        int leftTwips;
    };
    const Control controls[] = {{w->cancelButton(), "&Cancel", 75},    {w->previousPageButton(), "Pg &Up", 960},
                                {w->nextPageButton(), "Pg &Dn", 1695}, {w->selectDirButton(), "&Select Dir", 2535},
                                {w->backgroundButton(), "Bg", 4890},   {w->printButton(), "Prnt", 5325}};
    for (const Control& ct : controls) {
        EXPECT_EQ(ct.b->text(), ct.caption);
        EXPECT_EQ(ct.b->geometry().topLeft(), QPoint(ct.leftTwips / 15, top)) << ct.caption;
    }
    EXPECT_EQ(w->loadButton()->text(), "&Load");
    EXPECT_EQ(w->setDefaultCheck()->text(), "Set as Default");
    EXPECT_EQ(w->previewHeader()->text(), "Selected Playlist:");
    EXPECT_EQ(w->titleLabel()->text(), "Tonvik Visual Playlist Selector");
    EXPECT_EQ(w->titleLabel()->font().pointSize(), 18);

    EXPECT_EQ(w->pageLabel()->text(), "Page  1 of  1.  Total Playlists: 3");
    EXPECT_EQ(w->playlistNameLabel()->text(), "Select playlist...");
    // The page has 16 cells but there are three playlists, so cells 3 to 15 must stay hidden.
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(w->cell(k)->isVisible(), k < 3) << k;
    EXPECT_EQ(w->cell(1)->toolTip(), "b");
    EXPECT_EQ(w->cell(1)->pixmap().size(), QSize(cell - 10, cell - 10)); // the default picture, scaled once
    EXPECT_FALSE(w->logic().busy());

    EXPECT_EQ(colour(w, QPalette::Window), QColor(Qt::black));
    EXPECT_EQ(colour(w->previewList(), QPalette::Base), QColor(Qt::black));
    EXPECT_EQ(colour(w->previewList(), QPalette::Text), QColor(0, 255, 0));
    EXPECT_EQ(colour(w->previewHeader(), QPalette::Window), QColor(0, 255, 0));
    EXPECT_EQ(colour(w->pageLabel(), QPalette::WindowText), QColor(255, 255, 0));
    EXPECT_EQ(colour(w->playlistNameLabel(), QPalette::WindowText), QColor(Qt::white));
    // The window was not closed, so its delete-on-close attribute has not freed it.
    delete w;
}

TEST_F(SelectorWindow, ClickSelectsHoverBordersAndDoubleClickLoads)
{
    QPointer<PlaylistSelectorWindow> w = open();
    QTest::mouseClick(w->cell(0), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(w->logic().selected(), t.path("a.m3u"));
    EXPECT_EQ(w->playlistNameLabel()->text(), "a");
    ASSERT_EQ(w->previewList()->count(), 1);
    EXPECT_EQ(w->previewList()->item(0)->text(), "song.mp3");

    moveOver(w->cell(1));
    EXPECT_TRUE(w->cell(1)->border());
    moveOver(w->cell(2));
    EXPECT_FALSE(w->cell(1)->border());
    EXPECT_TRUE(w->cell(2)->border());
    // A move over the window itself, outside the cells, must take the last border away.
    moveOver(w);
    EXPECT_FALSE(w->cell(2)->border());

    // Two old rows are put in first, so the count of 1 after the double click shows that the
    // loaded list replaced them instead of being added.
    c.pl().append("old", t.path("song.mp3"));
    c.pl().append("old", t.path("song.mp3"));
    QTest::mouseDClick(w->cell(1), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(c.pl().count(), 1);
    EXPECT_EQ(onTop, std::vector<bool>{false}); // WinOnTop is off
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    QCoreApplication::processEvents(); // the track starts after the window has gone
    EXPECT_EQ(c.playback().state().songPath, t.path("song.mp3"));
}

TEST_F(SelectorWindow, EscapeAndClosingAreRefusedWhileBusy)
{
    QPointer<PlaylistSelectorWindow> w = open();
    // Both arrive while the page loads.
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    // The close is queued behind the posted key, so neither is handled until events are delivered.
    // A direct call would reach an idle selector, which would accept it before showPage() had
    // started.
    QMetaObject::invokeMethod(w, &QWidget::close, Qt::QueuedConnection);
    w->logic().showPage();
    settle(w);
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    // A refused close must not touch the topmost band either; the request comes with the real
    // close below.
    EXPECT_TRUE(onTop.empty());

    QTest::keyClick(w->previewList(), Qt::Key_Escape); // whichever control has the focus
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(onTop, std::vector<bool>{false});
}

TEST_F(SelectorWindow, BgSwapsTheSchemeAndBack)
{
    QPointer<PlaylistSelectorWindow> w = open();
    struct Scheme {
        QColor back, text;
    };
    // The selector opens in black, so the first click gives black text on white and the second
    // white on black. The preview's text therefore ends up white, not the green it opened with,
    // while the page label and the preview header keep their own colours throughout.
    for (const Scheme& s : {Scheme{Qt::white, Qt::black}, Scheme{Qt::black, Qt::white}}) {
        w->backgroundButton()->click();
        EXPECT_EQ(colour(w, QPalette::Window), s.back);
        EXPECT_EQ(colour(w->setDefaultCheck(), QPalette::Window), s.back);
        EXPECT_EQ(colour(w->previewList(), QPalette::Base), s.back);
        EXPECT_EQ(colour(w->setDefaultCheck(), QPalette::WindowText), s.text);
        EXPECT_EQ(colour(w->previewList(), QPalette::Text), s.text);
        EXPECT_EQ(colour(w->titleLabel(), QPalette::WindowText), s.text);
        EXPECT_EQ(colour(w->playlistNameLabel(), QPalette::WindowText), s.text);
        EXPECT_EQ(colour(w->pageLabel(), QPalette::WindowText), QColor(255, 255, 0));
        EXPECT_EQ(colour(w->previewHeader(), QPalette::Window), QColor(0, 255, 0));
    }
    delete w;
}

TEST_F(SelectorWindow, EmptyPreviewHasABorderInTheForegroundColour)
{
    QPointer<PlaylistSelectorWindow> w = open();
    w->setPlayList({});
    // The selector opens with white as its foreground, and the click at the end of the first pass
    // makes it black for the second.
    for (const QColor& fore : {QColor(Qt::white), QColor(Qt::black)}) {
        const QImage shot = w->previewList()->grab().toImage();
        const int right = shot.width() - 1, bottom = shot.height() - 1;
        // One point in the middle of each of the four edges is enough to notice a missing side.
        for (QPoint at :
             {QPoint(right / 2, 0), QPoint(0, bottom / 2), QPoint(right / 2, bottom), QPoint(right, bottom / 2)})
            EXPECT_EQ(shot.pixelColor(at), fore) << at.x() << "," << at.y();
        EXPECT_NE(shot.pixelColor(right / 2, bottom / 2), fore) << "only the edge is drawn";
        w->backgroundButton()->click();
    }
    delete w;
}

TEST_F(SelectorWindow, ItsFolderQuestionStandsOverTheSelectorNotTheMainWindow)
{
    QPointer<PlaylistSelectorWindow> w = open();
    // With no answer queued the question counts as cancelled. Both outcomes are tried because
    // ownership of the questions has to be handed back after either one.
    for (const char* answer : {"", "/nowhere/"}) { // cancelled, then chosen
        if (*answer)
            t.dialogs.dirAnswers.push_back(QString::fromLatin1(answer));
        QTest::mouseClick(w->selectDirButton(), Qt::LeftButton);
        ASSERT_FALSE(t.dialogs.asked.empty());
        EXPECT_EQ(t.dialogs.asked.back().title, "Select directory containing media files:");
        EXPECT_EQ(t.dialogs.asked.back().owner, w.data()) << answer;
        EXPECT_EQ(t.dialogs.owner(), nullptr) << "the main window owns the questions again";
    }
    delete w;
}

TEST_F(SelectorWindow, PrintsTheWindowImage)
{
    QPointer<PlaylistSelectorWindow> w = open();
    const QString pdf = t.path("out.pdf");
    {
        // The inner block ends the writer's life before the file is opened for reading.
        QPdfWriter writer(pdf);
        EXPECT_TRUE(w->printTo(writer));
    }
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(4) == "%PDF");
    EXPECT_GT(f.size(), 1000);
    delete w;
}

TEST_F(SelectorWindow, CommandOpensOneSelectorThatCloses)
{
    Windows windows(windowsParts(c));
    // With this setting on, closing has to ask for the topmost band again; elsewhere in these
    // tests it is off and closing gives false.
    fakes::configOf(c).winOnTop = 1;
    c.commands().run(Command::PlaylistSelector);
    PlaylistSelectorWindow* w = windows.visSelect();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(onTop, std::vector<bool>{false}); // out of the band first
    c.commands().run(Command::PlaylistSelector);
    EXPECT_EQ(windows.visSelect(), w);
    settle(w);

    w->cancelButton()->click();
    // The first run of the command gave one false, the second run gave another although the window
    // was already open, and Cancel gave the true.
    EXPECT_EQ(onTop, (std::vector<bool>{false, false, true}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windows.visSelect(), nullptr);
}

} // namespace
