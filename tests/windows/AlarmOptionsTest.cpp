// The alarm's options and the Test button on the on/off page.
#include "windows/AlarmOptionsBox.h"

#include "app/PlayerParts.h"
#include "fakes/TestPlayer.h"
#include "windows/PreferencesDialog.h"
#include "windows/AutoOnOffPage.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace tonvik;

namespace {

// The page with index 3 is brought to the front because isVisible() on a child is false while its
// tab is hidden. The dialog is built on links to the player, so the caller declares its TestPlayer
// first and the dialog is destroyed before it.
std::unique_ptr<PreferencesDialog> openPrefs(fakes::TestPlayer& t)
{
    auto w = std::make_unique<PreferencesDialog>(preferencesLinks(t.p()));
    w->show();
    w->tabs()->setCurrentIndex(3);
    return w;
}

} // namespace

TEST(AlarmOptions, TheBoxesShowAndWriteTheirSettings)
{
    fakes::TestPlayer t;
    auto w = openPrefs(t);
    AlarmOptionsBox* a = w->page<AutoOnOffPage>()->alarmBox();
    EXPECT_EQ(a->fadeBox()->value(), 30);
    EXPECT_EQ(a->fadeBox()->maximum(), 600);
    EXPECT_EQ(a->fadeBox()->minimum(), 0);
    EXPECT_EQ(a->lateBox()->value(), 120);
    EXPECT_TRUE(a->unmuteCheck()->isChecked());
    EXPECT_EQ(a->unmuteCheck()->text(), "Wake even when the desktop is muted");
    EXPECT_EQ(a->floorBox()->value(), 50);
    bool saysWhere = false;
    for (QLabel* l : a->findChildren<QLabel*>())
        saysWhere = saysWhere || l->text().contains("the only time the player sets the desktop's volume");
    EXPECT_TRUE(saysWhere);

    // The values go in through the widgets and are read from the configuration straight away, with
    // no press of the OK button: a change has to be written as it happens.
    a->fadeBox()->setValue(600);
    a->lateBox()->setValue(15);
    a->floorBox()->setValue(70);
    // The click lands 6 pixels from the left at half height, on the check box's indicator. It
    // unticks the box, so the setting becomes 0 and the floor box is disabled with it.
    QTest::mouseClick(a->unmuteCheck(), Qt::LeftButton, {}, QPoint(6, a->unmuteCheck()->height() / 2));
    EXPECT_EQ(t.p().cfg().alarmFade, 600);
    EXPECT_EQ(t.p().cfg().alarmLate, 15);
    EXPECT_EQ(t.p().cfg().alarmFloor, 70);
    EXPECT_EQ(t.p().cfg().alarmUnmute, 0);
    EXPECT_FALSE(a->floorBox()->isEnabled());
}

TEST(AlarmOptions, TestPlaysTheSelectedEntryAndAnyKeyStopsIt)
{
    fakes::TestPlayer t;
    t.add("song.mp3");
    // The entry has to be in the scheduler before the dialog opens, so that the list has a row 0
    // to select below.
    fakes::stateOf(t.p().scheduler()).autoList = QStringList{"E 07:00 08:00 00"};
    auto w = openPrefs(t);
    QPushButton* test = w->page<AutoOnOffPage>()->alarmBox()->testButton();
    EXPECT_EQ(test->text(), "Test");
    EXPECT_FALSE(test->isEnabled()) << "nothing selected";
    w->page<AutoOnOffPage>()->onOffList()->setCurrentRow(0);
    ASSERT_TRUE(test->isEnabled());
    QTest::mouseClick(test, Qt::LeftButton);
    EXPECT_TRUE(t.p().scheduler().testing());
    EXPECT_TRUE(t.p().playback().sounding());
    // The key goes to the list, not to the button. Escape normally rejects a QDialog, so the last
    // check proves that the running test took the key first.
    QTest::keyClick(w->page<AutoOnOffPage>()->onOffList(), Qt::Key_Escape);
    EXPECT_FALSE(t.p().scheduler().testing());
    EXPECT_FALSE(t.p().playback().state().playing);
    EXPECT_TRUE(w->isVisible()) << "the key only ended the test";
}

TEST(AlarmOptions, ThePageSaysOncePlainlyWhenTheMachineCannotBeWoken)
{
    for (bool wakes : {false, true}) {
        fakes::TestPlayer t;
        t.wake.canWake = wakes;
        auto w = openPrefs(t);
        QLabel* l = w->page<AutoOnOffPage>()->alarmBox()->noWakeLabel();
        EXPECT_EQ(l->isVisible(), !wakes);
        EXPECT_EQ(l->text(), "This computer will not wake from sleep for an alarm; the player keeps it from going to "
                             "sleep by itself while an alarm is due");
        int said = 0;
        // The conditional covers the whole && expression, so a label adds 1 when it is both
        // visible and carries the words.
        for (QLabel* other : w->findChildren<QLabel*>())
            said += other->isVisible() && other->text().contains("will not wake") ? 1 : 0;
        EXPECT_EQ(said, wakes ? 0 : 1);
    }
}
