/*
 * Runs getMP3Info inside a whole player built on fakes and checks what reaches the face and the
 * tag record. Two tests put a path straight into the playback state and call the reader; the last
 * one plays list entries, so the reading is reached through play(). The fixture files put the bit
 * rate at 128 and the frequency at 44 whenever their header is read.
 */
#include "Mp3Fixtures.h"
#include "fakes/TestPlayer.h"
#include "mediainfo/MediaInfo.h"
#include "playback/Playback.h"
#include "skin/FontStrip.h"

#include <gtest/gtest.h>

using namespace tonvik;
using namespace tonvik::fixtures;

TEST(GetMP3Info, WritesHeaderLabelsAndTheTagRecord)
{
    fakes::TestPlayer t;
    Player& c = t.p();
    fakes::stateOf(c.playback()).songPath = t.write("a.mp3", mp3Bytes(1000, tag("Abcd", "Band", "Songs", 3, 9)));
    c.mediainfo().getMP3Info(c.playback().state().songPath);
    EXPECT_EQ(t.label(Label::BitRate), "128");
    EXPECT_EQ(t.label(Label::Frequency), "44");
    EXPECT_EQ(t.label(Label::Mode), "jstereo");
    EXPECT_EQ(c.mediainfo().tag().title, "Abcd" + QString(26, u' '));
    EXPECT_EQ(c.mediainfo().tag().album.trimmed(), "Songs");
}

TEST(GetMP3Info, MissingShortOrUntaggedFileLeavesTheRecordReset)
{
    fakes::TestPlayer t;
    Player& c = t.p();
    // The short file has 255 bytes including its tag, one below the 256 the reader needs, so its
    // tag must not show up either.
    const QString paths[] = {QString(), t.path("gone.mp3"), t.write("short.mp3", mp3Bytes(255, tag("No"))),
                             t.write("plain.mp3", mp3Bytes(300)), QStringLiteral("http://host/x.mp3")};
    for (const QString& p : paths) {
        // Both seeds are renewed on each pass because one player serves all paths. They tell a
        // reset from no change: the title must turn into 30 spaces, while the label may change
        // only when a header was read.
        fakes::stateOf(c.mediainfo()).title = QStringLiteral("stale");
        c.face().setLabel(Label::BitRate, QStringLiteral("keep"));
        fakes::stateOf(c.playback()).songPath = p;
        c.mediainfo().getMP3Info(c.playback().state().songPath);
        EXPECT_EQ(c.mediainfo().tag().title, QString(30, u' ')) << p.toStdString();
        EXPECT_EQ(c.mediainfo().tag().genre, QString(QChar(80)));
        // Only the untagged file has a header to show.
        EXPECT_EQ(t.label(Label::BitRate), p.endsWith("plain.mp3") ? "128" : "keep") << p.toStdString();
    }
}

TEST(GetMP3Info, DisplaysFourAndFiveClearWithTheLabels)
{
    fakes::TestPlayer t;
    Player& c = t.p();
    tonvik::testing::placeDisplay(c.face(), 4, 0, -3);
    tonvik::testing::placeDisplay(c.face(), 5, 0, -2, {4, 40});
    auto shown = [&](int n) {
        return tonvik::testing::digitText(
            tonvik::testing::readCells(tonvik::testing::render(c.face()), t.displayBox(Display(n)).rect.topLeft()));
    };
    const QString mp3 = t.write("a.mp3", mp3Bytes(1000));
    const QString midi = t.write("b.mid", "MThd");
    c.pl().append("a", mp3);
    c.pl().append("b", midi);
    // The current entry counts from 1, so 1 is the MP3 appended first and 2 the MIDI file.
    fakes::stateOf(c.playback()).current = 1;
    c.playback().play();
    EXPECT_EQ(shown(4), "128");
    EXPECT_EQ(shown(5), "44");

    fakes::stateOf(c.playback()).current = 2;
    c.playback().play();
    EXPECT_EQ(t.label(Label::BitRate), "");
    // Cleared displays hold blanks as wide as the digits they replace, three for 128 and two for
    // 44.
    EXPECT_EQ(shown(4), "   ");
    EXPECT_EQ(shown(5), "  ");

    fakes::stateOf(c.playback()).current = 1;
    c.playback().play();
    c.binder().clearInf();
    EXPECT_EQ(shown(4), "   ");
}
