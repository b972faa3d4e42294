/*
 * Checks the list of classic skins inside the preferences dialog, once filled and once empty. Both
 * tests point the XDG data folder at a temporary home before they make the player, so skins
 * installed for the real user cannot change the counts. The filled case writes skins to the user
 * folder and to the player's own folder, opens the dialog, waits for the thumbnails and activates
 * one entry. The empty case judges the painted pixels instead of the items.
 */
#include "ClassicSkinMaker.h"
#include "app/Windows.h"
#include "fakes/TestPlayer.h"
#include "windows/ClassicSkinList.h"
#include "windows/PreferencesDialog.h"
#include "windows/SkinPage.h"
#include "skin/ClassicSkin.h"

#include <QFile>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace tonvik;
namespace gen = tonvik::wszgen;

TEST(ClassicSkinChoice, ShowsTheSkinFoldersClassicSkinsWithThumbnailsAndLoadsTheOneActivated)
{
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + "/data"));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.path() + "/cache"));
    fakes::TestPlayer t;
    Player& c = t.p();
    {
        QFile f(QStringLiteral(TONVIK_SOURCE_DIR "/data/classic.skin"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        t.write("classic.skin", f.readAll());
    }
    const QString user = ClassicSkin::userFolder();
    QDir().mkpath(user);
    ASSERT_TRUE(gen::writeWsz(user + "Zebra.wsz", {}));
    ASSERT_TRUE(gen::writeFolder(user + "Apple", {.upperCase = true}));
    // The list must skip a folder that holds no skin but accept an extension in capitals, which is
    // why three entries are expected below.
    t.write("skins/notes/readme.txt", "not a skin");
    ASSERT_TRUE(gen::writeWsz(t.path("skins/Mango.WSZ"), {.subFolder = true}));

    auto w = std::make_unique<PreferencesDialog>(preferencesLinks(c));
    auto* list = w->findChild<ClassicSkinList*>(QStringLiteral("ClassicSkins"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), "Apple");
    EXPECT_EQ(list->item(1)->text(), "Mango");
    EXPECT_EQ(list->item(2)->text(), "Zebra");
    EXPECT_EQ(list->skinAt(0), user + "Apple/MAIN.BMP");
    // Thumbnails may arrive after the rows do. Waiting runs the event loop for up to 50 times 10
    // ms, about half a second, and stops early once the last row has its icon.
    for (int i = 0; i < 50 && list->item(2)->icon().isNull(); ++i)
        QTest::qWait(10);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(list->item(i)->icon().isNull()) << i;

    // The signal is emitted directly because the dialog is not shown in this test.
    emit list->itemActivated(list->item(1));
    EXPECT_EQ(t.dialogs.messages, QStringList());
    EXPECT_EQ(c.cfg().skin, t.path("skins/Mango.WSZ"));
    EXPECT_EQ(c.face().winSize, QSize(275, 116));
    EXPECT_TRUE(w->page<SkinPage>()->skinInfoLabel()->text().startsWith("Classic"));
}

TEST(ClassicSkinChoice, AnEmptyListSaysWhatBelongsInIt)
{
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + "/data"));
    fakes::TestPlayer t;
    auto w = std::make_unique<PreferencesDialog>(preferencesLinks(t.p()));
    auto* list = w->findChild<ClassicSkinList*>(QStringLiteral("ClassicSkins"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 0);
    list->resize(300, 120);
    const QImage shot = list->viewport()->grab().toImage();
    const QRgb back = shot.pixel(2, 2);
    int other = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            other += shot.pixel(x, y) != back;
    EXPECT_GT(other, 50) << "a blank box";
}
