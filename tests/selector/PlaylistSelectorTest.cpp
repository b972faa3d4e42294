/*
 * Drives a PlaylistSelector against a recording view, a test player and real files on disk, then
 * checks what is shown, selected, loaded and stored. The usual path is to write playlists and
 * pictures, show a folder through the fixture, let it wait for the selector to fall idle, and only
 * then read the recorded state. That wait matters because listing and page shows finish after the
 * call that starts them. Tests of the busy state therefore call the selector directly and read
 * their values before settling. Effects on settings, playlist and engines are read from the same
 * player the selector was linked to.
 */
#include "app/Windows.h"
#include "selector/PlaylistSelector.h"

#include "app/Player.h"
#include "common/Paths.h"
#include "fakes/TestPlayer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>

using namespace tonvik;

namespace {

// Records what the selector shows.
struct FakeView : PlaylistSelectorView {
    QSize cellSize() const override { return {40, 40}; }
    void showCell(int k, const QImage& pic, const QString& text) override
    {
        // std::array does not check its index here, so k has to stay within 0 to 15.
        visible[size_t(k)] = true;
        image[size_t(k)] = pic;
        tip[size_t(k)] = text;
    }
    // Only the flag is cleared; picture and tip keep their last values, so a tip means something
    // only while its cell is visible.
    void hideCell(int k) override { visible[size_t(k)] = false; }
    void setCellBorder(int k, bool on) override { border[size_t(k)] = on; }
    void setPageText(const QString& t) override
    {
        pageText = t;
        // Counting the calls tells a page shown again with the same text from one not shown at
        // all.
        ++pageShows;
    }
    void setPlaylistName(const QString& t) override { pname = t; }
    void setPlayList(const QStringList& l) override { playList = l; }
    // A balance rather than a flag: 0 after a show proves that each switch to the busy cursor was
    // matched by a switch back.
    void setBusyCursor(bool on) override { cursor += on ? 1 : -1; }
    void closeWindow() override { ++closed; }

    int shown() const { return int(std::count(visible.begin(), visible.end(), true)); }

    std::array<bool, 16> visible{}, border{};
    std::array<QImage, 16> image;
    std::array<QString, 16> tip;
    QString pageText, pname;
    QStringList playList;
    int pageShows = 0, cursor = 0, closed = 0;
};

// A folder is listed on a worker thread and a page shown a cell at a time:
// waits until the selector is idle again.
void settle(PlaylistSelector& s)
{
    // An idle selector would not send the signal again, so waiting here would run into the
    // timeout.
    if (!s.busy())
        return;
    QSignalSpy idle(&s, &PlaylistSelector::idle);
    // The wait runs an event loop, which lets queued results arrive. A failed ASSERT leaves only
    // this helper; the calling test goes on.
    ASSERT_TRUE(idle.wait(10000));
}

// A 1x1 GIF whose one pixel is green (Qt reads GIF but does not write it).
const QByteArray kGreenGif = QByteArray::fromHex("474946383961010001008000"
                                                 "0000ff00000000"
                                                 "2c00000000010001000002024401003b");

// Encodes a one-colour picture in memory. JPG is lossy, so a colour read back may differ slightly
// from the one given.
QByteArray solid(QColor colour, const char* format)
{
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, format);
    return bytes;
}

class Selector : public ::testing::Test {
public:
    Selector()
    {
        QObject::connect(&c.win(), &WindowHooks::onTopRequested, [this](bool on) { onTop.push_back(on); });
    }
    // A file below the folder "lists" of the program folder.
    QString file(const QString& name, const QByteArray& bytes = "song.mp3\r\n")
    {
        return t.write("lists/" + name, bytes);
    }
    QString lists() { return t.path("lists/"); }
    void show(const QString& dir)
    {
        // Creates the folder so that a test without files still has one to list. A test for a
        // missing folder must call showDir itself.
        QDir().mkpath(dir);
        v.showDir(dir);
        settle(v);
    }

    fakes::TestPlayer t;
    Player& c = t.p();
    FakeView view;
    // Declared after the player and the view because it is built from both; members are destroyed
    // in reverse, so the selector goes first.
    PlaylistSelector v{selectorLinks(c), view};
    std::vector<bool> onTop;
};

TEST(SelectorPageText, NumbersCarryTheirSignBlank)
{
    // The page and last page come in counted from 0 and are shown counted from 1: 0 and 2 give "1
    // of 3". Both have an extra blank in front, the total does not.
    EXPECT_EQ(pageText(0, 2, 40), "Page  1 of  3.  Total Playlists: 40");
    EXPECT_EQ(pageText(0, 0, 0), "Page  1 of  1.  Total Playlists: 0");
}

TEST_F(Selector, FortyPlaylistsMakeThreePagesAndTheLastShowsEight)
{
    // Two padded digits make name order equal number order. The 40 files fill pages of 16, 16 and
    // 8, so list39 lands in cell 7 of the last page.
    for (int i = 0; i < 40; ++i)
        file(QStringLiteral("list%1.m3u").arg(i, 2, 10, QChar(u'0')));
    show(lists());
    EXPECT_FALSE(v.busy());
    EXPECT_EQ(view.pageText, "Page  1 of  3.  Total Playlists: 40");
    EXPECT_EQ(view.shown(), 16);
    EXPECT_EQ(view.pname, "Select playlist...");
    EXPECT_EQ(view.cursor, 0);

    v.pageUp(); // already on the first
    EXPECT_EQ(v.page(), 0);
    v.pageDown();
    settle(v);
    v.pageDown();
    settle(v);
    EXPECT_EQ(view.pageText, "Page  3 of  3.  Total Playlists: 40");
    EXPECT_EQ(view.shown(), 8);
    // These cells were filled by the page before, so the shorter page has to hide them.
    for (int k = 8; k < 16; ++k)
        EXPECT_FALSE(view.visible[size_t(k)]) << k;
    EXPECT_EQ(view.tip[7], "list39");

    const int shows = view.pageShows;
    v.pageDown();
    EXPECT_EQ(v.page(), 2);
    EXPECT_EQ(view.pageShows, shows);
}

TEST_F(Selector, EmptyFolderShowsOnePageWithNothing)
{
    show(lists());
    EXPECT_EQ(view.pageText, "Page  1 of  1.  Total Playlists: 0");
    EXPECT_EQ(view.shown(), 0);
    // maxPage is the last page index, not a count, so it is 0 for an empty folder as well as for a
    // single page.
    EXPECT_EQ(v.maxPage(), 0);
}

TEST_F(Selector, DirLinksAreListedAloneInAnyCase)
{
    file("a.m3u");
    file("b.pls");
    file("Rock.DIR", "");
    file("jazz.dir", "");
    QDir().mkpath(lists() + "folder.DIR"); // a folder is no link
    show(lists());
    // One link is enough to leave out the playlists beside it. Sorting ignores case: by character
    // code "Rock" would come before "jazz".
    EXPECT_EQ(v.files(), QStringList({lists() + "jazz.dir", lists() + "Rock.DIR"}));
    EXPECT_EQ(view.pageText, "Page  1 of  1.  Total Playlists: 2");
}

TEST_F(Selector, SubfolderPlaylistsFollowTheFolderOwn)
{
    file("sub/deeper/c.m3u");
    file("sub/b.PLS");
    file("z.m3u");
    file("a.pls");
    file("notes.txt");
    show(lists());
    // Not a plain sort by path, which would put "sub/" before "z.m3u": the folder's own files come
    // first, then each deeper level. The extension matches in any case, and notes.txt is skipped.
    EXPECT_EQ(v.files(),
              QStringList({lists() + "a.pls", lists() + "z.m3u", lists() + "sub/b.PLS", lists() + "sub/deeper/c.m3u"}));
    EXPECT_EQ(v.names().size(), 4);
}

TEST_F(Selector, EachPlaylistShowsItsOwnPictureElseTheDefault)
{
    t.write("NoCover.BMP", solid(Qt::blue, "BMP"));
    file("Rock.m3u");
    file("Rock.jpg", solid(Qt::red, "JPG"));
    file("Jazz.m3u");
    file("Jazz.Gif", kGreenGif);
    file("Folk.m3u"); // no picture
    file("Bad.m3u");
    file("Bad.JPG", "not a picture"); // does not decode
    file("01_-_Soul_Music.m3u");
    v.open({}); // finds the default picture
    settle(v);
    show(lists());
    ASSERT_EQ(v.files().size(), 5);
    EXPECT_EQ(v.defaultPicture(), t.path("NoCover.BMP"));

    struct Case {
        int k;
        QString tip;
        QColor colour;
    };
    // Listing order: 01_-_Soul_Music, Bad, Folk, Jazz, Rock.
    const Case cases[] = {{0, "Soul Music", Qt::blue},
                          {1, "Bad", Qt::blue},
                          {2, "Folk", Qt::blue},
                          {3, "Jazz", Qt::green},
                          {4, "Rock", Qt::red}};
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.tip.toStdString());
        const QImage& img = view.image[size_t(cs.k)];
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(img.size(), view.cellSize()); // decoded at the cell's size
        QColor got = img.pixelColor(20, 20);
        // The tolerance of 16 per channel absorbs the loss of JPG encoding.
        EXPECT_NEAR(got.red(), cs.colour.red(), 16);
        EXPECT_NEAR(got.green(), cs.colour.green(), 16);
        EXPECT_NEAR(got.blue(), cs.colour.blue(), 16);
        EXPECT_EQ(view.tip[size_t(cs.k)], cs.tip);
    }
}

TEST_F(Selector, WithoutPicturesOrDefaultTheCellIsEmpty)
{
    file("Folk.m3u");
    show(lists());
    EXPECT_TRUE(v.defaultPicture().isEmpty());
    EXPECT_TRUE(view.visible[0]);
    // The cell is still shown, with a null picture, so the playlist can be selected.
    EXPECT_TRUE(view.image[0].isNull());
}

TEST_F(Selector, SelectingPreviewsTheFileNamesOfEveryLine)
{
    // Mixes backslashes, slashes and both line endings. The preview keeps what follows the last
    // separator, so "C:\Music\a.mp3" becomes "a.mp3", while the "#EXTM3U" line stays whole.
    file("Rock.m3u", "#EXTM3U\r\nC:\\Music\\a.mp3\r\nsub/b.mp3\nplain\r\n");
    file("Rock.DIR", "");
    QDir().mkpath(lists() + "Rock");
    show(lists()); // only the link
    v.selectCell(0);
    EXPECT_EQ(view.playList, QStringList({"This is a directory. Double-click to enter!"}));
    EXPECT_EQ(v.selected(), lists() + "Rock.DIR");

    // While the link exists it hides Rock.m3u; once it is gone, cell 0 holds the playlist.
    QDir(lists()).remove("Rock.DIR");
    show(lists());
    v.selectCell(0);
    EXPECT_EQ(view.pname, "Rock");
    EXPECT_EQ(v.selected(), lists() + "Rock.m3u");
    EXPECT_EQ(view.playList, QStringList({"#EXTM3U", "a.mp3", "b.mp3", "plain"}));
}

TEST_F(Selector, ClickingAnEmptyCellChangesNothing)
{
    file("a.m3u", "one.mp3\r\n");
    file("b.m3u");
    show(lists());
    v.selectCell(0);
    const QStringList preview = view.playList;
    const QString name = view.pname;
    // Two playlists fill cells 0 and 1. Cells 2 and 15 are in the grid but empty; 16 and -1 lie
    // outside it.
    for (int k : {2, 15, 16, -1}) {
        v.selectCell(k);
        EXPECT_EQ(v.selected(), lists() + "a.m3u") << k;
        EXPECT_EQ(view.playList, preview) << k;
        EXPECT_EQ(view.pname, name) << k;
    }
}

TEST_F(Selector, SetAsDefaultTakesTheNextFolderShown)
{
    fakes::configOf(c).visPlPath = "/start/";
    const QString other = t.path("other/");
    show(lists());
    v.setFolderAsDefault(true);
    // Switching the option on does not store the folder already shown; the path is written at the
    // next show.
    EXPECT_EQ(c.cfg().visPlPath, "/start/");
    show(t.path("other")); // without its slash
    // The stored path gains its closing slash even though the folder was given without one.
    EXPECT_EQ(c.cfg().visPlPath, other);

    v.setFolderAsDefault(false);
    show(lists());
    EXPECT_EQ(c.cfg().visPlPath, other);
}

TEST_F(Selector, LoadingReplacesTheMainPlaylistAndPlaysWhateverTheSettings)
{
    t.write("old.mp3", "x");
    c.pl().append("old", t.path("old.mp3"));
    // With clearing and autoplay both off, a replaced list and a started song can only come from
    // the load itself.
    fakes::configOf(c).clearPlaylistFirst = 0;
    fakes::configOf(c).autoPlay = 0;
    fakes::configOf(c).winOnTop = 1;
    file("first.mp3", "x");
    file("second.mp3", "x");
    file("Mix.m3u", "first.mp3\r\nsecond.mp3\r\n");
    show(lists());
    v.selectCell(0);
    v.loadSelected();

    ASSERT_EQ(c.pl().count(), 2);
    EXPECT_EQ(c.pl().path(0), lists() + "first.mp3");
    // The playback state counts entries from 1, whereas path() counts from 0, so both lines mean
    // first.mp3.
    EXPECT_EQ(c.playback().state().current, 1);
    EXPECT_TRUE(t.engines.log.calls.contains("open:" + lists() + "first.mp3"));
    EXPECT_TRUE(t.engines.log.calls.contains("play"));
    // Closing asks once for the on-top state held in the settings, here 1.
    EXPECT_EQ(onTop, std::vector<bool>{true});
    EXPECT_EQ(view.closed, 1);
}

TEST_F(Selector, LoadKeepsTheMainPlaylistWhenNothingCanBeLoaded)
{
    c.pl().append("old", "/old.mp3");
    v.loadSelected(); // nothing selected
    EXPECT_EQ(c.pl().count(), 1);
    EXPECT_EQ(view.closed, 0);

    file("gone.m3u");
    show(lists());
    v.selectCell(0);
    // Removed after selection, so the selector still holds a path that it can no longer read. The
    // old playlist must survive and the window stay open.
    QFile::remove(lists() + "gone.m3u");
    v.loadSelected();
    EXPECT_EQ(c.pl().count(), 1);
    EXPECT_EQ(view.closed, 0);
    EXPECT_EQ(view.playList, QStringList({"Unable to read playlist!"}));
}

TEST_F(Selector, LoadingADirLinkEntersTheFolderBesideIt)
{
    struct Case {
        QString link, folder;
    };
    // In the second pair link and folder differ in case, so the folder must be found ignoring case
    // and listed under its own spelling.
    const Case cases[] = {{"Rock.DIR", "Rock"}, {"Jazz.dir", "jazz"}};
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.link.toStdString());
        const QString root = t.path(cs.folder + "-root/");
        t.write(cs.folder + "-root/" + cs.link, "");
        t.write(cs.folder + "-root/" + cs.folder + "/inside.m3u", "a.mp3\r\n");
        show(root);
        v.selectCell(0);
        v.loadSelected();
        settle(v);
        EXPECT_EQ(v.files(), QStringList({root + cs.folder + "/inside.m3u"}));
        EXPECT_EQ(view.closed, 0);
    }
}

TEST_F(Selector, MissingFolderLeavesWhatIsShown)
{
    file("a.m3u");
    show(lists());
    const QString text = view.pageText;
    v.showDir(t.path("nowhere"));
    EXPECT_EQ(v.files(), QStringList({lists() + "a.m3u"}));
    EXPECT_EQ(view.pageText, text);
    EXPECT_FALSE(v.busy());
}

TEST_F(Selector, OpenStartsInTheDefaultFolderOrTheProgramFolder)
{
    t.write("here.m3u", "");
    file("there.m3u");
    PlaylistSelector a(selectorLinks(c), view);
    a.open({});
    settle(a);
    // Only the first entry is checked, because the program folder's listing also reaches there.m3u
    // in its subfolder.
    EXPECT_EQ(a.files().first(), t.path("here.m3u"));

    fakes::configOf(c).visPlPath = lists();
    PlaylistSelector b(selectorLinks(c), view);
    bool busyWhileShowing = false;
    // The callback runs inside the opening sequence, so it can record that the selector already
    // counts as busy at that point.
    b.open([&] { busyWhileShowing = b.busy(); });
    settle(b);
    EXPECT_TRUE(busyWhileShowing);
    EXPECT_EQ(b.files(), QStringList({lists() + "there.m3u"}));
    EXPECT_FALSE(b.busy());
}

TEST_F(Selector, CancelIsRefusedWhileBusy)
{
    fakes::configOf(c).winOnTop = 0;
    file("a.m3u");
    v.showDir(lists()); // the listing and the page run on
    // Read before settling, since the wait would end the busy state under test.
    const bool busy = v.busy(), canClose = v.canClose();
    v.cancel();
    settle(v);
    EXPECT_TRUE(busy);
    EXPECT_FALSE(canClose);
    // The refused cancel is dropped, not kept for later: the window is still open after the work
    // has ended.
    EXPECT_EQ(view.closed, 0);
    EXPECT_TRUE(onTop.empty());
    EXPECT_TRUE(v.canClose());

    v.cancel();
    EXPECT_EQ(view.closed, 1);
    EXPECT_EQ(onTop, std::vector<bool>{false});
}

TEST_F(Selector, LoadDuringAPageShowClosesOnlyWhenTheShowEnds)
{
    for (int i = 0; i < 20; ++i)
        file(QStringLiteral("l%1.m3u").arg(i, 2, 10, QChar(u'0')));
    file("song.mp3", "x");
    show(lists());
    v.setPage(1);
    v.showPage();
    // The second page holds files 16 to 19, so cell 1 is l17.m3u. It can be selected although the
    // page is still being shown.
    v.selectCell(1);
    v.loadSelected(); // a double click while the page loads
    const int closedDuring = view.closed;
    settle(v);
    // Unlike a cancel, a load made while busy is honoured, but the close waits for the show to
    // end.
    EXPECT_EQ(closedDuring, 0);
    EXPECT_EQ(view.closed, 1);
    EXPECT_EQ(c.pl().count(), 1);
    EXPECT_EQ(view.cursor, 0);
}

TEST_F(Selector, AFolderShownDuringAScanWins)
{
    file("a/one.m3u");
    file("b/two.m3u");
    v.showDir(lists() + "a");
    v.showDir(lists() + "b"); // while "a" is listed
    settle(v);
    // The result for "a" must be discarded whenever it arrives, or it would replace the newer
    // folder.
    EXPECT_EQ(v.files(), QStringList({lists() + "b/two.m3u"}));
    EXPECT_EQ(view.pageText, "Page  1 of  1.  Total Playlists: 1");
    EXPECT_FALSE(v.busy());
}

TEST_F(Selector, SelectDirShowsTheChosenFolderAndACancelChangesNothing)
{
    file("a/one.m3u");
    show(lists() + "a");
    // No answer has been queued for the dialog, which counts as a cancel.
    v.selectDir(); // cancelled
    EXPECT_EQ(v.files(), QStringList({lists() + "a/one.m3u"}));
    ASSERT_FALSE(t.dialogs.asked.empty());
    EXPECT_EQ(t.dialogs.asked.back().title, "Select directory containing media files:");

    file("b/two.m3u");
    t.dialogs.dirAnswers.push_back(lists() + "b/");
    v.selectDir();
    settle(v);
    EXPECT_EQ(v.files(), QStringList({lists() + "b/two.m3u"}));
}

TEST_F(Selector, HoverMovesTheSingleBorder)
{
    // No folder has been shown, so the border follows the hovered cell whether or not it holds a
    // playlist.
    v.hover(2);
    EXPECT_TRUE(view.border[2]);
    v.hover(5);
    EXPECT_FALSE(view.border[2]);
    EXPECT_TRUE(view.border[5]);
    v.hover(PlaylistSelector::kNoCell);
    EXPECT_EQ(std::count(view.border.begin(), view.border.end(), true), 0);
    EXPECT_EQ(v.hoveredCell(), PlaylistSelector::kNoCell);
}

} // namespace
