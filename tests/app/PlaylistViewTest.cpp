/*
 * Shows the playlist in a real main window and works it by key presses and menu actions, then
 * reads the result from the playlist and the playback state. SetUp adds three songs, gives the
 * face a visible playlist box, and waits for the window to be active before the list takes the
 * focus, as key presses depend on it. Rows count from 0, the current track from 1.
 */
#include "app/MainWindow.h"
#include "app/PlaylistView.h"
#include "fakes/TestPlayer.h"
#include "mediainfo/Mp3Fixtures.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

using namespace tonvik;

namespace {

struct PlaylistViewTest : ::testing::Test {
    fakes::TestPlayer t;
    Player& c = t.p();
    // Declared after the player, so the window is destroyed before the player it shows.
    std::unique_ptr<MainWindow> main;
    // Found among the window's children, which own it; the test must not delete it.
    PlaylistView* list = nullptr;

    void SetUp() override
    {
        for (const char* n : {"First Song", "Second Song", "Third Song"})
            t.add(QString::fromLatin1(n) + ".mp3", fixtures::mp3Bytes(4000));
        main = std::make_unique<MainWindow>(mainWindowParts(c));
        c.face().playlistBox.rect = QRect(10, 10, 200, 80);
        c.face().playlistBox.visible = true;
        // Changing the box's fields tells nobody; this notice lets the window place the list
        // accordingly.
        c.face().notify(Face::Part::PlaylistBox);
        main->resize(300, 120);
        main->show();
        QApplication::setActiveWindow(main.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        list = main->findChild<PlaylistView*>();
        ASSERT_NE(list, nullptr);
        list->setFocus();
    }
    // Searches submenus depth first and compares the part before the tab, where Qt menus put the
    // shortcut text. Returns null if nothing matches.
    QAction* action(QMenu* menu, const QString& text)
    {
        for (QAction* a : menu->actions()) {
            if (a->text().section(u'\t', 0, 0) == text)
                return a;
            if (a->menu())
                if (QAction* sub = action(a->menu(), text))
                    return sub;
        }
        return nullptr;
    }
};

} // namespace

TEST_F(PlaylistViewTest, EnterPlaysTheSelectedEntry)
{
    c.pl().setSelected(1);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(c.playback().state().playing);
    EXPECT_EQ(c.playback().state().current, 2);
}

TEST_F(PlaylistViewTest, TheListsMenuPlaysRemovesOpensTheFolderAndSorts)
{
    QMenu* menu = list->popupMenu(2, QPoint(20, 20));
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(action(menu, "Track Info"), nullptr);
    EXPECT_FALSE(action(menu, "Track Info")->isEnabled()) << "it shows what plays, and entry 3 does not";
    action(menu, "Play")->trigger();
    EXPECT_EQ(c.playback().state().current, 3);
    EXPECT_TRUE(c.playback().state().playing);

    // A menu is asked for again after each change, since what is enabled depends on the state at
    // the time: entry 3 now plays, so Track Info is on.
    menu = list->popupMenu(2, QPoint(20, 20));
    EXPECT_TRUE(action(menu, "Track Info")->isEnabled());
    action(menu, "Open containing folder")->trigger();
    EXPECT_EQ(t.launcher.opened, QStringList{t.dir.path() + u'/'});

    menu = list->popupMenu(0, QPoint(20, 20));
    action(menu, "Reverse order")->trigger();
    EXPECT_EQ(c.pl().names(), QStringList({"Third Song", "Second Song", "First Song"}));
    // Row -1 stands for the empty space below the entries: Play has no target there, but sorting
    // still works.
    menu = list->popupMenu(-1, QPoint(20, 20));
    EXPECT_FALSE(action(menu, "Play")->isEnabled()) << "below the entries: no entry to play";
    action(menu, "Title")->trigger();
    EXPECT_EQ(c.pl().names(), QStringList({"First Song", "Second Song", "Third Song"}));

    menu = list->popupMenu(1, QPoint(20, 20));
    action(menu, "Remove")->trigger();
    EXPECT_EQ(c.pl().names(), QStringList({"First Song", "Third Song"}));
    menu->close();
}

TEST_F(PlaylistViewTest, CtrlFOpensAFindBoxWhoseTextJumpsToTheFirstEntryHoldingIt)
{
    QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
    QLineEdit* find = list->findBox();
    ASSERT_TRUE(find->isVisible());
    ASSERT_TRUE(find->hasFocus());
    // "ird" occurs in "Third Song" alone, which is row 2.
    QTest::keyClicks(find, "ird");
    EXPECT_EQ(c.pl().selected(), 2);
    EXPECT_EQ(find->text(), "ird") << "letters typed there are a name, not the player's keys";
    EXPECT_FALSE(c.playback().state().playing);
    find->clear();
    QTest::keyClicks(find, "SONG");
    EXPECT_EQ(c.pl().selected(), 0) << "without regard to case";
    QTest::keyClick(find, Qt::Key_Down);
    EXPECT_EQ(c.pl().selected(), 1) << "the next one holding it";
    const QColor plain = find->palette().color(QPalette::Text);
    // The box now reads "SONG 3", which no name contains.
    QTest::keyClicks(find, " 3");
    EXPECT_NE(find->palette().color(QPalette::Text), plain) << "no entry holds it: the text shows so";
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_TRUE(find->isVisible()) << "Enter plays nothing the text does not name";
    EXPECT_FALSE(c.playback().state().playing);
    // Two presses take " 3" off again and leave "SONG", so the plain colour must return.
    QTest::keyClick(find, Qt::Key_Backspace);
    QTest::keyClick(find, Qt::Key_Backspace);
    EXPECT_EQ(find->palette().color(QPalette::Text), plain);
    QTest::keyClick(find, Qt::Key_Down);
    EXPECT_EQ(c.pl().selected(), 1) << "back at the match";
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_FALSE(find->isVisible());
    EXPECT_EQ(c.playback().state().current, 2) << "Enter there plays what was found";
    EXPECT_TRUE(c.playback().state().playing);
}
