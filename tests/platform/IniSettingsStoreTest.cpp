/*
 * Runs the settings store against ini files in a temporary folder, a fresh one for each test.
 * Values go in through write() and save() or as raw bytes laid down by the test, and come out
 * through read() or as the bytes of the file. That file is the sole link between one store and the
 * next, so a value has to be saved before another store can see it. The later tests compare bytes,
 * to show that saving one key keeps the other lines in place.
 */
#include "platform/IniSettingsStore.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tonvik;

TEST(IniSettingsStore, KeepsValuesAcrossInstancesWithKeysFoldedAndBlanksKept)
{
    QTemporaryDir d;
    {
        IniSettingsStore s(d.path());
        s.write("tonvikprodx", "config", "SkinPath", "  /my skins/ \"x\"  ");
        s.write("tonvikprodx", "config", "AutoPlay", "1");
        s.write("tonvikprodx", "other", "AutoPlay", "9");
        EXPECT_TRUE(s.save());
    }
    IniSettingsStore s(d.path());
    EXPECT_EQ(s.read("tonvikprodx", "config", "skinpath", "def"), "  /my skins/ \"x\"  ");
    EXPECT_EQ(s.read("TONVIKPRODX", "CONFIG", "AUTOPLAY", "def"), "1");
    EXPECT_EQ(s.read("tonvikprodx", "other", "autoplay", "def"), "9");
    EXPECT_EQ(s.read("tonvikprodx", "config", "Missing", "def"), "def");
    EXPECT_TRUE(QFile::exists(d.path() + "/tonvikprodx.ini"));
}

TEST(IniSettingsStore, DamagedFileYieldsDefaultsForWhatCannotBeRead)
{
    QTemporaryDir d;
    QFile f(d.path() + "/tonvikprodx.ini");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The unclosed "[broken" opens no section, so Auto after it still belongs to config, and its
    // lone quote stays in the value. Skin has no equals sign and doesn't count as a key, so
    // reading it gives the default.
    f.write("garbage line\n\x01\x02\xff\n[config]\nTimeFmt=1\n=novalue\nSkin\n[broken\nAuto = \"1\n");
    f.close();
    IniSettingsStore s(d.path());
    EXPECT_EQ(s.read("tonvikprodx", "config", "TimeFmt", "0"), "1");
    EXPECT_EQ(s.read("tonvikprodx", "config", "Skin", "none"), "none");
    EXPECT_EQ(s.read("tonvikprodx", "config", "Auto", "0"), "\"1");
}

TEST(IniSettingsStore, HandWrittenLinesWithBlanksAroundTheValueAreRead)
{
    QTemporaryDir d;
    QFile f(d.path() + "/tonvikprodx.ini");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Blanks and a carriage return outside the quotes are dropped. The quotes come off too but
    // shield the blanks inside them, as " kept " shows.
    f.write("[config]\nUseTagCover = \"1\"\nSkin=\"/a b/x.skin\"  \r\n  TimeFmt =\t1 \nSkinPath = \" kept \" \n");
    f.close();
    IniSettingsStore s(d.path());
    EXPECT_EQ(s.read("tonvikprodx", "config", "UseTagCover", "0"), "1");
    EXPECT_EQ(s.read("tonvikprodx", "config", "Skin", ""), "/a b/x.skin");
    EXPECT_EQ(s.read("tonvikprodx", "config", "TimeFmt", "0"), "1");
    EXPECT_EQ(s.read("tonvikprodx", "config", "SkinPath", ""), " kept ");
}

namespace {

// Opening for writing truncates the file, so a test can call this again in the same folder. If the
// file can't be opened, the result is empty and the caller's comparison fails.
QByteArray roundTrip(const QTemporaryDir& d, const QByteArray& bytes, const char* key, const char* value)
{
    const QString p = d.path() + "/tonvikprodx.ini";
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(bytes);
    f.close();
    IniSettingsStore s(d.path());
    s.write("tonvikprodx", "config", key, value);
    s.save();
    QFile r(p);
    return r.open(QIODevice::ReadOnly) ? r.readAll() : QByteArray();
}

} // namespace

TEST(IniSettingsStore, ForeignBytesOnOneLineLeaveTheOtherLinesAlone)
{
    QTemporaryDir d;
    const QByteArray file = "[config]\nPath=\"/home/u/M\xC3\xBCsik\"\nStartFile=\"/x/caf\xE9.mp3\"\n";
    {
        IniSettingsStore s(d.path());
        // The store exists before its file does, so the values below are found only if the file is
        // loaded on reading, not in the constructor.
        QFile f(s.fileFor("tonvikprodx"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(file);
        f.close();
        EXPECT_EQ(s.read("tonvikprodx", "config", "Path", ""), QString::fromUtf8("/home/u/M\xC3\xBCsik"));
        EXPECT_EQ(s.read("tonvikprodx", "config", "StartFile", ""), QString::fromUtf8("/x/caf\xC3\xA9.mp3"));
    }
    // The lone E9 byte isn't valid UTF-8 and is taken as Latin-1; saving turns it into C3 A9,
    // while the line that was UTF-8 already keeps its bytes.
    EXPECT_EQ(roundTrip(d, file, "TimeFmt", "1"),
              "[config]\nPath=\"/home/u/M\xC3\xBCsik\"\nStartFile=\"/x/caf\xC3\xA9.mp3\"\nTimeFmt=\"1\"\n");
}

TEST(IniSettingsStore, CommentsAndForeignLinesStayWhereTheyStand)
{
    QTemporaryDir d;
    const QByteArray file = "; made by hand\n[config]\n# the skin\nSkin=\"/a.skin\"\nodd line\n"
                            "TimeFmt=0\n\n[other]\nKey=\"v\"\n";
    EXPECT_EQ(
        roundTrip(d, file, "timefmt", "1"),
        "; made by hand\n[config]\n# the skin\nSkin=\"/a.skin\"\nodd line\nTimeFmt=\"1\"\n\n[other]\nKey=\"v\"\n");
    // A new key goes after the last key of its own section, ahead of the blank line. TimeFmt isn't
    // written this time and keeps its unquoted 0.
    EXPECT_EQ(roundTrip(d, file, "Auto", "1"), "; made by hand\n[config]\n# the skin\nSkin=\"/a.skin\"\nodd "
                                               "line\nTimeFmt=0\nAuto=\"1\"\n\n[other]\nKey=\"v\"\n");
}

TEST(IniSettingsStore, LargeFileIsReadAndWrittenBackWhole)
{
    QTemporaryDir d;
    QByteArray file = "[config]\n";
    while (file.size() < 5 * 1024 * 1024)
        file += "; padding padding padding padding padding padding padding padding\n";
    // Stands past 5 MiB, so a store that read just the first part would miss it.
    file += "Skin=\"/after/the/cut.skin\"\n";
    {
        QFile f(d.path() + "/tonvikprodx.ini");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(file);
    }
    {
        IniSettingsStore s(d.path());
        EXPECT_EQ(s.read("tonvikprodx", "config", "Skin", ""), "/after/the/cut.skin");
    }
    EXPECT_EQ(roundTrip(d, file, "TimeFmt", "1"), file + "TimeFmt=\"1\"\n");
}

TEST(IniSettingsStore, FileTooLargeToReadIsNeverWrittenOver)
{
    QTemporaryDir d;
    const QString p = d.path() + "/tonvikprodx.ini";
    {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[config]\nSkin=\"/mine.skin\"\n");
        ASSERT_TRUE(f.resize(IniSettingsStore::kMaxFileBytes + 1)); // sparse: no disk used
    }
    IniSettingsStore s(d.path());
    EXPECT_EQ(s.read("tonvikprodx", "config", "Skin", "def"), "def");
    s.write("tonvikprodx", "config", "TimeFmt", "1");
    QString why;
    // Nothing of the file was read, so writing it back would lose the Skin line. The save has to
    // fail and name the file, and the size afterwards shows it wasn't replaced.
    EXPECT_FALSE(s.save(&why));
    EXPECT_TRUE(why.startsWith(p + ": ")) << why.toStdString();
    EXPECT_EQ(QFileInfo(p).size(), IniSettingsStore::kMaxFileBytes + 1);
}
