#include "Mp3Fixtures.h"
#include "fakes/TestPlayer.h"
#include "mediainfo/MediaInfo.h"

#include <gtest/gtest.h>

using namespace tonvik;
using namespace tonvik::fixtures;

TEST(GetMP3Info, WritesHeaderLabelsAndTheTagRecord)
{
    fakes::TestPlayer t;
    Player& c = t.p();
    fakes::StateOf(c.playback).SongPath = t.write("a.mp3", Mp3(1000, Tag("Abcd", "Band", "Songs", 3, 9)));
    c.mediainfo.GetMP3Info(c.playback.state().SongPath);
    EXPECT_EQ(c.face.label(10), "128");
    EXPECT_EQ(c.face.label(11), "44");
    EXPECT_EQ(c.face.label(12), "jstereo");
    EXPECT_EQ(c.mediainfo.tag().Title, "Abcd" + QString(26, u' '));
    EXPECT_EQ(c.mediainfo.tag().Album.trimmed(), "Songs");
}

TEST(GetMP3Info, MissingShortOrUntaggedFileLeavesTheRecordReset)
{
    fakes::TestPlayer t;
    Player& c = t.p();
    const QString paths[] = {QString(), t.path("gone.mp3"), t.write("short.mp3", Mp3(255, Tag("No"))),
                             t.write("plain.mp3", Mp3(300)), QStringLiteral("http://host/x.mp3")};
    for (const QString& p : paths) {
        fakes::StateOf(c.mediainfo).Title = QStringLiteral("stale");
        c.face.setLabel(10, QStringLiteral("keep"));
        fakes::StateOf(c.playback).SongPath = p;
        c.mediainfo.GetMP3Info(c.playback.state().SongPath);
        EXPECT_EQ(c.mediainfo.tag().Title, QString(30, u' ')) << p.toStdString();
        EXPECT_EQ(c.mediainfo.tag().Genre, QString(QChar(80)));
        // Only the untagged file has a header to show.
        EXPECT_EQ(c.face.label(10), p.endsWith("plain.mp3") ? "128" : "keep") << p.toStdString();
    }
}
