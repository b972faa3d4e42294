/*
 * Runs the playlist reader and writer on text held in memory, so none of the paths need to exist.
 * Reading goes from bytes through decodeText() to parsePlaylist(), which takes its format and base
 * folder from the list's file name and fills lists of names and paths. Writing goes through
 * playlistText(), which shortens paths under the list's folder and adds title lines when it is
 * given names and tags. One test sends the written text back through the reader to show that the
 * two agree.
 */
#include "common/TextCodec.h"
#include "playlist/PlaylistFile.h"

#include <gtest/gtest.h>

using namespace tonvik;

namespace {

struct Parsed {
    // The lists run in step: names[i] belongs to paths[i].
    QStringList names, paths;
};

// The file name is never opened; it picks the format by its extension and gives the folder that
// relative entries start from. The default room is far above what the tests need, so it cuts
// nothing unless a test passes its own.
Parsed parse(const QByteArray& bytes, const QString& file = QStringLiteral("/lists/a.m3u"), int room = 32766)
{
    Parsed p;
    parsePlaylist(decodeText(bytes), playlistFormat(file), file, true, room, p.names, p.paths);
    return p;
}

} // namespace

// Backslashes become slashes in relative and rooted entries, while drive paths and web addresses
// are kept exactly as written, including the case of the scheme.
TEST(PlaylistFile, EntriesResolveAgainstThePlaylistFolder)
{
    struct Case {
        const char* entry;
        const char* path;
        const char* name;
    } cases[] = {
        {"song.mp3", "/lists/song.mp3", "song"},
        {"sub\\song.mp3", "/lists/sub/song.mp3", "song"},
        {"sub/song.mp3", "/lists/sub/song.mp3", "song"},
        {"\\music\\song.mp3", "/music/song.mp3", "song"},
        {"/music/song.mp3", "/music/song.mp3", "song"},
        {"D:\\x\\song.mp3", "D:\\x\\song.mp3", "song"}, // shows as not found when played
        {"hTtP://radio.example/live", "hTtP://radio.example/live", "hTtP://radio.example/live"},
        {"HTTP://x/a\\b.mp3", "HTTP://x/a\\b.mp3", "HTTP://x/a\\b.mp3"},
        {"https://radio.example/live.ogg", "https://radio.example/live.ogg", "https://radio.example/live.ogg"},
        {"art\\Cover.Jpg", "/lists/art/Cover.Jpg", "Cover (picture)"},
        {"01 - Intro.wav", "/lists/01 - Intro.wav", "Intro"},
    };
    for (const Case& k : cases) {
        QString name, path;
        resolveEntry(QString::fromUtf8(k.entry), QStringLiteral("/lists/"), true, name, path);
        EXPECT_EQ(path, QString::fromUtf8(k.path)) << k.entry;
        EXPECT_EQ(name, QString::fromUtf8(k.name)) << k.entry;
    }
}

TEST(PlaylistFile, WindowsMadeM3uWithBackslashesAndCp1252Names)
{
    // Neither 0xE9 nor 0xEF is followed by bytes that would make a UTF-8 character, so the text
    // has to be read as cp1252. The first name comes from the title line, the second from the file
    // name.
    Parsed p = parse("#EXTM3U\r\n#EXTINF:200,Caf\xe9\r\nMusic\\Caf\xe9_del_Mar.mp3\r\n\\abs\\Na\xefve.mp3\r\n");
    EXPECT_EQ(p.names, QStringList({QString::fromUtf8("Café"), QString::fromUtf8("Naïve")}));
    EXPECT_EQ(p.paths,
              QStringList({QString::fromUtf8("/lists/Music/Café_del_Mar.mp3"), QString::fromUtf8("/abs/Naïve.mp3")}));
}

TEST(PlaylistFile, Utf8WithByteOrderMarkReadsAsUtf8)
{
    // The literal is split because C, a and f are hex digits and would otherwise be taken into the
    // \xBF escape.
    Parsed p = parse("\xEF\xBB\xBF"
                     "Caf\xC3\xA9.mp3\n",
                     QStringLiteral("/lists/a.M3U8"));
    EXPECT_EQ(p.paths, QStringList({QString::fromUtf8("/lists/Café.mp3")}));
}

// The check for a comment looks at the line before its spaces are trimmed: "#EXTINF" in the first
// column is one, " #two.mp3" is an entry. Lines left blank by trimming give nothing.
TEST(PlaylistFile, ExtendedM3uYieldsOnlyFileLinesAndIndentedHashIsAnEntry)
{
    Parsed p = parse("#EXTM3U\r\n#EXTINF:10,One\r\n  one.mp3  \r\n#EXTINF:-1,Two\r\n #two.mp3\r\n\r\n   \r\n");
    EXPECT_EQ(p.paths, QStringList({"/lists/one.mp3", "/lists/#two.mp3"}));
    EXPECT_EQ(p.names, QStringList({"One", "Two"}));
}

TEST(PlaylistFile, TitlesWrittenInTheListNameTheirEntries)
{
    // A title starts after the first comma outside quotes, so later commas belong to it. It waits
    // through other comment lines for the next entry and is used once: next.mp3 does not inherit
    // "Kept". In a PLS list titles are matched by number, may stand before their file line, and
    // are ignored when no file has that number.
    struct Case {
        const char* file;
        const char* text;
        QStringList names;
    } cases[] = {
        {"/l/a.m3u", "#EXTM3U\r\n#EXTINF:123,Artist - Song, Part 2\r\nsong.mp3\r\n", {"Artist - Song, Part 2"}},
        {"/l/a.m3u", "#EXTINF:-1 tvg-name=\"a,b\",Radio One\r\nhttp://x/live\r\n", {"Radio One"}},
        {"/l/a.m3u", "#EXTINF:5,\r\n01 - plain.mp3\r\n", {"plain"}},
        // An address without a title reads as a person would write it; bytes that are no text stay escaped.
        {"/l/a.m3u", "http://x/My%20Radio%C3%A4\r\nhttp://x/a%FFb\r\n", {"http://x/My Radio\u00e4", "http://x/a%FFb"}},
        {"/l/a.m3u", "#EXTINF:5,Kept\r\n#EXTVLCOPT:x=1\r\nkept.mp3\r\nnext.mp3\r\n", {"Kept", "next"}},
        {"/l/a.m3u", "#extinf:5,lower case\nx.mp3\n", {"lower case"}},
        {"/l/a.m3u", "#EXTINF:5,Art\r\ncover.jpg\r\n", {"Art (picture)"}},
        {"/l/a.m3u", "#EXTINF:5 no comma\r\nx.mp3\r\n", {"x"}},
        {"/l/a.pls", "[playlist]\r\nFile1=a.mp3\r\nTitle1=First\r\nFile2=b.mp3\r\nTitle3=none\r\n", {"First", "b"}},
        {"/l/a.pls", "Title2 = Second\r\nFile1=a.mp3\r\nFile2=b.mp3\r\nTitle1=\r\n", {"a", "Second"}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(parse(k.text, k.file).names, k.names) << k.text;
    // The room cuts entries, not the titles that follow them.
    EXPECT_EQ(parse("File1=a.mp3\r\nFile2=b.mp3\r\nTitle1=A\r\n", "/l/a.pls", 1).names, QStringList({"A"}));
}

TEST(PlaylistFile, PlsTakesFileLinesInOrderAndIgnoresTheRest)
{
    // Entries follow the order of the lines, not their numbers, so File2 comes first. The key is
    // matched with its case, which leaves out file3, and the stated count of 3 has no effect.
    Parsed p = parse("[playlist]\r\nNumberOfEntries=3\r\nFile2=C:\\a.mp3\r\nTitle1=A\r\n  File1=b.mp3\r\n"
                     "file3=c.mp3\r\nFileX\r\nLength1=-1\r\nVersion=2\r\n",
                     QStringLiteral("/lists/a.PlS"));
    EXPECT_EQ(p.paths, QStringList({"C:\\a.mp3", "/lists/b.mp3"}));
    EXPECT_EQ(p.names, QStringList({"a", "A"})) << "Title1 names the File1 line, wherever it stands";
}

// A carriage return followed by a line feed counts as one end, and each alone counts as well, even
// when one text mixes them.
TEST(PlaylistFile, EveryKindOfLineEndSplitsLines)
{
    for (const char* text :
         {"a.mp3\rb.mp3\rc.mp3", "a.mp3\nb.mp3\nc.mp3\n", "a.mp3\r\nb.mp3\r\nc.mp3\r\n", "a.mp3\r\nb.mp3\nc.mp3\r"}) {
        Parsed p = parse(text);
        EXPECT_EQ(p.paths, QStringList({"/lists/a.mp3", "/lists/b.mp3", "/lists/c.mp3"})) << text;
    }
}

TEST(PlaylistFile, OnlyM3uM3u8AndPlsExtensionsAreRead)
{
    EXPECT_EQ(playlistFormat("/x/a.m3u"), PlaylistFormat::M3U);
    EXPECT_EQ(playlistFormat("/x/a.M3u8"), PlaylistFormat::M3U);
    EXPECT_EQ(playlistFormat("/x/a.pls"), PlaylistFormat::PLS);
    EXPECT_EQ(playlistFormat("/x/a.txt"), PlaylistFormat::None);
    // The dot belongs to the folder, so it must not be taken for the extension of the file.
    EXPECT_EQ(playlistFormat("/x.m3u/list"), PlaylistFormat::None);
    EXPECT_TRUE(parse("a.mp3\r\n", "/lists/a.txt").paths.isEmpty());
}

TEST(PlaylistFile, ReadingStopsWhenTheRoomIsUsed)
{
    EXPECT_EQ(parse("a.mp3\r\nb.mp3\r\nc.mp3\r\n", "/lists/a.m3u", 2).paths.size(), 2);
    EXPECT_TRUE(parse("a.mp3\r\n", "/lists/a.m3u", 0).paths.isEmpty());
}

TEST(PlaylistFile, BrokenBytesAddWhatTheyCan)
{
    // The array carries zero bytes inside, so its size is given outright; a plain C string would
    // end at the first zero. The minus one leaves out the terminator.
    static const char kRaw[] = "good1.mp3\r\nx\0y.mp3\r\n\0\0\0\r\ngood2.mp3";
    QByteArray nul(kRaw, sizeof kRaw - 1);
    Parsed p = parse(nul);
    EXPECT_EQ(p.paths.first(), "/lists/good1.mp3");
    EXPECT_EQ(p.paths.last(), "/lists/good2.mp3");

    // The line of ten million characters is dropped whole and reading goes on with the line after
    // it.
    QByteArray huge = "before.mp3\r\n" + QByteArray(10 * 1024 * 1024, 'A') + "\r\nafter.mp3\r\n";
    EXPECT_EQ(parse(huge).paths, QStringList({"/lists/before.mp3", "/lists/after.mp3"}));
}

TEST(PlaylistFile, WrittenLinesAreRelativeUnderThePlaylistFolder)
{
    // "/m/lists" only shares its first letters with "/m/list" and "/M" differs in case, so both
    // stay absolute. The empty path, the name starting with two asterisks and the one holding a
    // line break are left out.
    QStringList paths = {"/m/list/x.mp3",     "/m/list/sub/y.mp3", "/m/lists/z.mp3", "/M/list/case.mp3",     "",
                         "/m/list/**odd.mp3", "HTTP://radio/live", "C:\\w\\a.mp3",   "/m/list/bad\nname.mp3"};
    EXPECT_EQ(playlistText(paths, "/m/list/out.m3u"),
              QByteArray("x.mp3\r\nsub/y.mp3\r\n/m/lists/z.mp3\r\n/M/list/case.mp3\r\n"
                         "HTTP://radio/live\r\nC:\\w\\a.mp3\r\n"));
    EXPECT_EQ(playlistText({QString::fromUtf8("/m/Café.mp3")}, "/other/x.m3u"), QByteArray("/m/Caf\xC3\xA9.mp3\r\n"));
}

TEST(PlaylistFile, TitledEntriesGetTrackLinesThatReadBackAsTheyWere)
{
    const QStringList paths = {"/m/a.mp3", "/m/plain.mp3", "/m/Cover.jpg", "/m/b.ogg", "/m/c.flac"};
    const QStringList names = {"Band - Song", "plain", "Front (picture)", "Two\r\nLines", "No length"};
    // Entry 1 keeps default tags, so it gets no track line and reads back with nothing known.
    QList<EntryTags> tags(5);
    tags[0] = {"Song", "Band", "", 215, true};
    tags[2].title = "Front";
    tags[2].seconds = 5;
    tags[3] = {"Two Lines", "", "", 7, true};
    tags[4].title = "No length"; // -1: unknown
    const QByteArray text = playlistText(paths, "/m/out.m3u", names, tags);
    // Each of the two line-end characters in a name becomes a space, giving "Two  Lines". The
    // picture mark is left out of the title and comes back on reading because of the .jpg
    // extension.
    EXPECT_EQ(text, QByteArray("#EXTM3U\r\n#EXTINF:215,Band - Song\r\na.mp3\r\nplain.mp3\r\n#EXTINF:5,Front\r\n"
                               "Cover.jpg\r\n#EXTINF:7,Two  Lines\r\nb.ogg\r\n#EXTINF:-1,No length\r\nc.flac\r\n"));

    QStringList readNames, readPaths;
    QList<EntryTags> readTags;
    parsePlaylist(decodeText(text), PlaylistFormat::M3U, "/m/out.m3u", true, 100, readNames, readPaths, nullptr,
                  &readTags);
    EXPECT_EQ(readPaths, paths);
    EXPECT_EQ(readNames, QStringList({"Band - Song", "plain", "Front (picture)", "Two  Lines", "No length"}));
    ASSERT_EQ(readTags.size(), 5);
    EXPECT_EQ(readTags[0].seconds, 215);
    EXPECT_EQ(readTags[1], EntryTags{}) << "no track line, nothing known";
    EXPECT_EQ(readTags[4].seconds, -1);

    // Attributes before the comma, and a quoted comma among them.
    readTags.clear();
    // The length ends at the first space, so the attribute after 180 does not spoil it.
    parsePlaylist("#EXTINF:180 tvg-name=\"a,b\",Title\r\nx.mp3\r\n", PlaylistFormat::M3U, "/m/l.m3u", true, 10,
                  readNames, readPaths, nullptr, &readTags);
    ASSERT_EQ(readTags.size(), 1);
    EXPECT_EQ(readTags[0].title, "Title");
    EXPECT_EQ(readTags[0].seconds, 180);
}
