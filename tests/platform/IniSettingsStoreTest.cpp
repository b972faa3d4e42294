#include "platform/IniSettingsStore.h"

#include <QFile>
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
    f.write("[config]\nUseTagCover = \"1\"\nSkin=\"/a b/x.skin\"  \r\n  TimeFmt =\t1 \nSkinPath = \" kept \" \n");
    f.close();
    IniSettingsStore s(d.path());
    EXPECT_EQ(s.read("tonvikprodx", "config", "UseTagCover", "0"), "1");
    EXPECT_EQ(s.read("tonvikprodx", "config", "Skin", ""), "/a b/x.skin");
    EXPECT_EQ(s.read("tonvikprodx", "config", "TimeFmt", "0"), "1");
    EXPECT_EQ(s.read("tonvikprodx", "config", "SkinPath", ""), " kept ");
}
