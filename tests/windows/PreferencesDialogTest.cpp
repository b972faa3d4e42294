/*
 * Drives the preferences dialog as a user would and checks what reaches the configuration, the
 * scheduler and the files. The fixture holds a player on fakes and records the requests to put the
 * main window on top. Most tests set up the configuration, open the dialog without a modal loop,
 * click or type into a page and read the result at once, because settings are written as they
 * change and not on Okay. The last two run the real command, which blocks in a modal loop, so
 * their steps are scheduled on a timer beforehand.
 */
#include "app/Commands.h"
#include "app/Lifecycle.h"
#include "app/Windows.h"
#include "fakes/TestPlayer.h"
#include "windows/PreferencesDialog.h"
#include "windows/AutoOnOffPage.h"
#include "windows/ManualPage.h"
#include "windows/OptionsPage.h"
#include "windows/PathsPage.h"
#include "windows/SkinPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace tonvik;

namespace {

// The dialog is built on links to this player, so a test's own dialog, being a local, goes away
// before the fixture does.
class Prefs : public ::testing::Test {
public:
    fakes::TestPlayer t;
    Player& c = t.p();
    QStringList onTop; // what the main window was told about the topmost band

    void SetUp() override
    {
        QObject::connect(&c.win(), &WindowHooks::onTopRequested, [this](bool on) { onTop << (on ? "top" : "nottop"); });
    }

    // The dialog is shown and not executed, so the call returns and the test body can go on
    // driving it. The result owns the dialog, and leaving the scope destroys it.
    std::unique_ptr<PreferencesDialog> open()
    {
        auto w = std::make_unique<PreferencesDialog>(preferencesLinks(c));
        w->show();
        return w;
    }
    // Brings the control's tab to the front and clicks it where a box or an
    // option button always takes the click: on its indicator.
    static void click(PreferencesDialog& w, QWidget* control)
    {
        // A click on a control in a hidden tab would not reach it. A control outside the tabs
        // matches no page, and the current tab then stays as it is.
        for (int i = 0; i < w.tabs()->count(); ++i)
            if (w.tabs()->widget(i)->isAncestorOf(control))
                w.tabs()->setCurrentIndex(i);
        // Push buttons react over their whole area and are hit in the centre. A wide check box may
        // not react far to the right of its caption, hence the point 6 pixels from the left.
        QPoint at = qobject_cast<QPushButton*>(control) ? control->rect().center() : QPoint(6, control->height() / 2);
        QTest::mouseClick(control, Qt::LeftButton, {}, at);
    }
    // Should the window never show, this ends the modal loop instead of hanging.
    static void endModalLoopAfter(QTimer& guard, int ms)
    {
        // The timer belongs to the caller. When the test finishes in time the timer is destroyed
        // with its scope and does not fire into a later test.
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* p = qobject_cast<PreferencesDialog*>(w))
                    p->reject();
        });
        guard.start(ms);
    }
    // Clearing is a change of its own, so a box that writes at once stores its empty value before
    // the first key arrives.
    static void type(QLineEdit* box, const QString& text)
    {
        box->clear();
        QTest::keyClicks(box, text);
    }
};

struct CheckCase {
    const char* name;
    const char* caption;
    // A pointer to a member lets one loop read and write a different setting for each row of the
    // table.
    int16_t Config::*setting;
};

// Written out here, not taken from the window's own table, so a box wired to
// the wrong setting shows.
const CheckCase kChecks[] = {
    {"cbTimeFmt", "24hr Time Format", &Config::timeFmt},
    {"cbClrPl", "Clear Playlist before Load", &Config::clearPlaylistFirst},
    {"cbAutoPlay", "AutoPlay on Playlist Load", &Config::autoPlay},
    {"cbScrollName", "Scroll Songname", &Config::scrollName},
    {"cbTagCover", "Load Album cover using ID3Tag info", &Config::useTagCover},
    {"cbFriendly", "Use Friendly Names in Playlist", &Config::friendlyNames},
    {"cbStartMin", "Start Minimized", &Config::startMin},
    {"cbSaveWin", "Save Window Position", &Config::saveWindowPosition},
    {"cbOnTop", "&Always on top", &Config::winOnTop},
    {"cbSnap", "Snap to &Viewpoint", &Config::winSnap},
    {"cbAutoEn", "Enable Auto On/Off", &Config::autoOnOff},
    {"cbMinOnSnz", "Minimize on Off/Snooze", &Config::snoozeHide},
    {"cbSnoozeEn", "Enable Snooze", &Config::snooze},
};

} // namespace

TEST_F(Prefs, WindowHasItsCaptionTabsAndVersion)
{
    auto w = open();
    EXPECT_EQ(w->windowTitle(), "Tonvik Pro Prefs");
    QStringList tabs;
    for (int i = 0; i < w->tabs()->count(); ++i)
        tabs << w->tabs()->tabText(i);
    EXPECT_EQ(tabs, QStringList({"Info", "Manual", "Options", "Auto On/Off", "Paths", "Sound"}));
    EXPECT_EQ(w->tabs()->currentIndex(), 0);
    EXPECT_EQ(w->okButton()->text(), "Okay");
    EXPECT_TRUE(w->versionLabel()->text().contains(TONVIK_VERSION));
    // The size is given in twips, 15 to the pixel: 7575 / 15 = 505 wide and 4905 / 15 = 327 high.
    EXPECT_GE(w->width(), 7575 / 15);
    EXPECT_GE(w->height(), 4905 / 15);
    EXPECT_EQ(w->minimumSize(), w->maximumSize()); // fixed size

    EXPECT_EQ(w->page<OptionsPage>()->overlapEdit()->maxLength(), 4);
    EXPECT_EQ(w->page<AutoOnOffPage>()->snoozeTimeEdit()->maxLength(), 5);
    EXPECT_EQ(w->page<OptionsPage>()->pickStartFileButton()->text(), "...F");
    EXPECT_EQ(w->page<OptionsPage>()->pickStartDirButton()->text(), "..D");
    EXPECT_EQ(w->page<PathsPage>()->pickSkinDirButton()->text(), "...");
    EXPECT_EQ(w->page<AutoOnOffPage>()->addEntryButton()->text(), "Add");
    EXPECT_EQ(w->page<AutoOnOffPage>()->deleteEntryButton()->text(), "Delete Selected");
    QStringList views, starts;
    for (auto* b : w->page<ManualPage>()->docButtons())
        views << b->text();
    for (auto* b : w->page<OptionsPage>()->startModeButtons())
        starts << b->text();
    EXPECT_EQ(views, QStringList({"Documentation", "Readme", "Skins", "Credits"}));
    EXPECT_EQ(starts, QStringList({"Blank Playlist", "Last Playlist", "File or Directory:"}));
    EXPECT_EQ(w->page<AutoOnOffPage>()->snoozeModeButtons()[0]->text(), "After:");
    EXPECT_EQ(w->page<AutoOnOffPage>()->snoozeModeButtons()[1]->text(), "Set Time:");
    QStringList minutes;
    for (int i = 0; i < w->page<AutoOnOffPage>()->snoozeMinutesBox()->count(); ++i)
        minutes << w->page<AutoOnOffPage>()->snoozeMinutesBox()->itemText(i);
    EXPECT_EQ(minutes, QStringList({"5", "10", "15", "20", "25", "30", "40", "45", "60"}));
    EXPECT_EQ(w->page<AutoOnOffPage>()->dayBox()->count(), 10);
    EXPECT_EQ(w->page<AutoOnOffPage>()->dayBox()->itemText(3), "R - Thursday");
    EXPECT_EQ(w->page<AutoOnOffPage>()->dayBox()->currentText(), "E - Every Day");

    // These labels are searched for by text over the whole dialog, so it does not matter which
    // page holds them or in what order they come.
    QStringList labels;
    for (QLabel* l : w->findChildren<QLabel*>())
        labels << l->text();
    for (const char* text : {"Overlap (milliseconds):", "minutes", "Day",
                             "Time: On:", "Off:", "File/Playlist:", "On/Off List:", "Skins:", "Vis PL Selector:"})
        EXPECT_TRUE(labels.contains(text)) << text;
}

TEST_F(Prefs, TabOrderFollowsTheDesignAndTheSizeIsTheDesignedOne)
{
    auto w = open();
    // Every named control, as the chain of the Tab key meets it.
    QStringList order;
    QWidget* at = w->tabs();
    // The focus chain is a ring and ends when it comes back to the tabs. The limit keeps a chain
    // that misses them from looping for ever.
    for (int guard = 0; guard < 500; ++guard) {
        at = at->nextInFocusChain();
        if (at == w->tabs())
            break;
        // The chain also contains widgets that Tab skips and helpers without a name; both are left
        // out. A name met twice counts at its first place.
        if (!at->objectName().isEmpty() && (at->focusPolicy() & Qt::TabFocus) && !order.contains(at->objectName()))
            order << at->objectName();
    }
    const QStringList want = {
        "cSelSkin",  "optView0",   "optView1",     "optView2",   "optView3",   "txtMsg",    "PBOverlap",  "cbTimeFmt",
        "cbClrPl",   "cbAutoPlay", "cbScrollName", "cbTagCover", "cbFriendly", "ValExt",    "StartOpt0",  "StartOpt1",
        "StartOpt2", "StartFile",  "cSelFile",     "cSelDir",    "cbStartMin", "cbSaveWin", "cbOnTop",    "cbSnap",
        "cbAutoEn",  "cbMinOnSnz", "SnzMd0",       "SnzMd1",     "SnzMin",     "SnoozeAt",  "cbSnoozeEn", "OODay",
        "OOOnTime",  "OOOffTime",  "OOPreset",     "OOAddBtn",   "OODelBtn",   "onOffList", "SkinPath",   "cSetSkinDir",
        "VisPLD",    "cSetVPD",    "cmdOk"};
    // Named controls that are not in the wanted list are dropped, so adding one elsewhere does not
    // break the test. A wanted control that is missing still makes the lists differ.
    QStringList seen;
    for (const QString& n : order)
        if (want.contains(n))
            seen << n;
    // The names are joined into one string so that a failure prints both orders in full.
    EXPECT_EQ(seen.join(u' ').toStdString(), want.join(u' ').toStdString());
    EXPECT_EQ(w->size(), QSize(7575 / 15, 4905 / 15));
}

TEST_F(Prefs, EveryCheckBoxWritesItsSettingAtOnce)
{
    auto w = open();
    for (const CheckCase& k : kChecks) {
        QCheckBox* box = w->check(k.name);
        ASSERT_NE(box, nullptr) << k.name;
        EXPECT_EQ(box->text(), k.caption);
        // The setting is first brought to 0 or 1 to match what the box shows, since a stored flag
        // may hold another number. The member operator binds last here: k.setting is read first
        // and then applied to the configuration.
        fakes::configOf(c).*k.setting = box->isChecked() ? 1 : 0;
        int16_t before = fakes::configOf(c).*k.setting;
        click(*w, box);
        EXPECT_EQ(fakes::configOf(c).*k.setting, before ? 0 : 1) << k.name;
        // The second click proves that the box writes in both directions, and it puts the setting
        // back before the next row.
        click(*w, box);
        EXPECT_EQ(fakes::configOf(c).*k.setting, before) << k.name;
    }
}

TEST_F(Prefs, BoxesShowFlagsAsThePlayerReadsThem)
{
    // Unusual values are stored before the dialog opens. The three flags are tested in three
    // different ways, so 2 shows as off in one box and as on in another.
    fakes::configOf(c).timeFmt = 2;        // tested "= 1": off
    fakes::configOf(c).winOnTop = 2;       // tested non-zero: on
    fakes::configOf(c).friendlyNames = -1; // tested greater than 0: off
    fakes::configOf(c).autoPlay = 1;
    auto w = open();
    EXPECT_FALSE(w->check("cbTimeFmt")->isChecked());
    EXPECT_TRUE(w->check("cbOnTop")->isChecked());
    EXPECT_FALSE(w->check("cbFriendly")->isChecked());
    EXPECT_TRUE(w->check("cbAutoPlay")->isChecked());
    EXPECT_FALSE(w->check("cbSnap")->isChecked());
}

TEST_F(Prefs, AlwaysOnTopAppliesAtOnceAndAgainOnClose)
{
    auto w = open();
    EXPECT_TRUE(onTop.isEmpty()) << "opening must not put the main window in front of the window";
    click(*w, w->check("cbOnTop"));
    EXPECT_EQ(c.cfg().winOnTop, 1);
    EXPECT_EQ(onTop, QStringList({"top"}));
    click(*w, w->check("cbOnTop"));
    EXPECT_EQ(onTop, QStringList({"top", "nottop"}));
    // This click turns the setting on again, and the record is then emptied. The single "top" that
    // follows can therefore come from closing alone.
    click(*w, w->check("cbOnTop"));
    onTop.clear();
    click(*w, w->okButton());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(onTop, QStringList({"top"}));
}

TEST_F(Prefs, WhereTheDesktopPlacesWindowsOnTopIsGreyedAndTheWindowOptionsSayWhatNeedsX11)
{
    for (bool wayland : {false, true}) {
        t.windowSystem.wayland = wayland;
        auto w = open();
        QCheckBox* top = w->check("cbOnTop");
        EXPECT_EQ(top->isEnabled(), !wayland);
        // Under Wayland the box is disabled, so the same click must leave the setting at 0.
        click(*w, top);
        EXPECT_EQ(c.cfg().winOnTop, wayland ? 0 : 1);
        EXPECT_EQ(top->toolTip(), wayland ? kOnTopNeedsX11 : QString());
        EXPECT_EQ(w->check("cbSnap")->toolTip(), wayland ? kSnapNeedsX11 : QString());
        EXPECT_TRUE(w->check("cbSnap")->isEnabled()) << "kept for a session through X11";
        auto* note = w->findChild<QLabel*>(QStringLiteral("lblNeedsX11"));
        // The note is created under Wayland only; in the other pass there is no such label to
        // find, not just a hidden one.
        EXPECT_EQ(note != nullptr, wayland);
        // The pass without Wayland leaves the setting at 1. Unless it is reset, the second pass
        // would start from 1 and its expected 0 would fail.
        fakes::configOf(c).winOnTop = 0;
    }
}

TEST_F(Prefs, ExtensionsAreStoredUpperCasedAtEveryChange)
{
    fakes::configOf(c).validExtensions = "mp3 wav";
    auto w = open();
    EXPECT_EQ(c.cfg().validExtensions, "MP3 WAV") << "opening the window upper-cases the setting";
    EXPECT_EQ(w->page<OptionsPage>()->extensionsEdit()->text(), "MP3 WAV");
    EXPECT_EQ(w->page<OptionsPage>()->extensionsEdit()->cursorPosition(), 0) << "a long list shows its beginning";
    w->page<OptionsPage>()->extensionsEdit()->clear();
    const QString typed = "ogg fl";
    // One character is typed per pass and the setting compared after it. At n = 4 the box holds
    // "ogg " and the setting must be "OGG ", with the blank at the end kept.
    for (int n = 1; n <= typed.size(); ++n) {
        QTest::keyClicks(w->page<OptionsPage>()->extensionsEdit(), typed.mid(n - 1, 1));
        EXPECT_EQ(c.cfg().validExtensions, typed.left(n).toUpper());
    }
    EXPECT_EQ(w->page<OptionsPage>()->extensionsEdit()->text(), "ogg fl") << "the box keeps what was typed";
}

TEST_F(Prefs, OverlapTakesTheRoundedLeadingNumber)
{
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Text after the number is
    // ignored, text without a number gives 0, and a value too large for 16 bits, such as 9e9,
    // stops at 32767.
    struct {
        const char* typed;
        int16_t stored;
    } cases[] = {
        {"250", 250}, {"2.5", 2}, {"3.5", 4},     {"12x", 12},     {"abc", 0},
        {"", 0},      {"-7", -7}, {"9e9", 32767}, {"12345", 1234}, // the box holds four characters
    };
    fakes::configOf(c).playbackOverlap = 80;
    auto w = open();
    EXPECT_EQ(w->page<OptionsPage>()->overlapEdit()->text(), "80");
    for (const auto& k : cases) {
        type(w->page<OptionsPage>()->overlapEdit(), k.typed);
        EXPECT_EQ(c.cfg().playbackOverlap, k.stored) << k.typed;
    }
}

TEST_F(Prefs, StartOptionStoresItsIndex)
{
    fakes::configOf(c).startMd = 2;
    auto w = open();
    EXPECT_TRUE(w->page<OptionsPage>()->startModeButtons()[2]->isChecked());
    // The dialog opens on option 2, so each click in this order moves to a different button and
    // has to store a new index.
    for (int i : {0, 1, 2, 0}) {
        click(*w, w->page<OptionsPage>()->startModeButtons()[i]);
        EXPECT_EQ(c.cfg().startMd, i);
    }
}

TEST_F(Prefs, UnknownStoredOptionChoosesNoButtonAndKeepsTheValue)
{
    // Neither value has a button. Opening the dialog must not replace them with a default, or
    // looking at the preferences would already change them.
    fakes::configOf(c).startMd = 7;
    fakes::configOf(c).snoozeMode = -3;
    auto w = open();
    for (auto* b : w->page<OptionsPage>()->startModeButtons())
        EXPECT_FALSE(b->isChecked());
    for (auto* b : w->page<AutoOnOffPage>()->snoozeModeButtons())
        EXPECT_FALSE(b->isChecked());
    EXPECT_EQ(c.cfg().startMd, 7);
    EXPECT_EQ(c.cfg().snoozeMode, -3);
}

TEST_F(Prefs, TextBoxesStoreWhatIsTyped)
{
    auto w = open();
    type(w->page<OptionsPage>()->startFileEdit(), "/music/a.m3u");
    EXPECT_EQ(c.cfg().startFile, "/music/a.m3u");
    type(w->page<PathsPage>()->skinDirEdit(), "/skins");
    EXPECT_EQ(c.cfg().skinPath, "/skins");
    type(w->page<AutoOnOffPage>()->snoozeTimeEdit(), "7:3x");
    EXPECT_EQ(c.cfg().snoozeTime, "7:3x") << "nothing checks its form";

    // The setting is changed after the dialog has opened, so it differs from both the box and the
    // typed text; a write from the box would show.
    fakes::configOf(c).visPlPath = "/lists/";
    type(w->page<PathsPage>()->selectorDirEdit(), "/elsewhere/");
    EXPECT_EQ(c.cfg().visPlPath, "/lists/") << "only its \"...\" button changes the setting";
}

TEST_F(Prefs, OpeningRearmsAThirtyMinuteSnooze)
{
    // Zero, a positive and a negative count all have to end at -30, which means that opening
    // overwrites the old count without looking at its sign.
    for (int16_t before : std::initializer_list<int16_t>{0, 12, -5}) {
        fakes::stateOf(c.scheduler()).snoozeCount = before;
        auto w = open();
        EXPECT_EQ(c.scheduler().state().snoozeCount, -30) << before;
        EXPECT_EQ(w->page<AutoOnOffPage>()->snoozeMinutesBox()->currentText(), "30");
    }
}

TEST_F(Prefs, SnoozeControls)
{
    fakes::configOf(c).snoozeMode = 1;
    fakes::configOf(c).snoozeTime = "06:45";
    auto w = open();
    EXPECT_TRUE(w->page<AutoOnOffPage>()->snoozeModeButtons()[1]->isChecked());
    EXPECT_EQ(w->page<AutoOnOffPage>()->snoozeTimeEdit()->text(), "06:45");
    // The page is brought to the front first, since a widget on a hidden tab does not get the
    // keyboard focus asked for below.
    w->tabs()->setCurrentIndex(3);

    w->page<AutoOnOffPage>()->snoozeMinutesBox()->setFocus();
    // The box stands at "30" after opening, and Up moves one entry back in its list, to "25". The
    // count is stored as a negative number of minutes.
    QTest::keyClick(w->page<AutoOnOffPage>()->snoozeMinutesBox(), Qt::Key_Up); // "25"
    EXPECT_EQ(c.scheduler().state().snoozeCount, -25);

    // The count is made positive by hand, as it is once the label has shown it. Ticking the box
    // has to turn 25 back into -25.
    fakes::stateOf(c.scheduler()).snoozeCount = 25; // the label showed it
    click(*w, w->check("cbSnoozeEn"));
    EXPECT_EQ(c.cfg().snooze, 1);
    EXPECT_EQ(c.scheduler().state().snoozeCount, -25) << "the label must show the count again";
    click(*w, w->check("cbSnoozeEn"));
    EXPECT_EQ(c.cfg().snooze, 0);

    // The mode is 1 at this point, so the first click changes it to 0 and the second changes it
    // back.
    click(*w, w->page<AutoOnOffPage>()->snoozeModeButtons()[0]);
    EXPECT_EQ(c.cfg().snoozeMode, 0);
    click(*w, w->page<AutoOnOffPage>()->snoozeModeButtons()[1]);
    EXPECT_EQ(c.cfg().snoozeMode, 1);
}

TEST_F(Prefs, AddingAndDeletingEditsTheRowsAndTheMainList)
{
    fakes::stateOf(c.scheduler()).autoList = {"E 06:00 06:30 00"};
    auto w = open();
    EXPECT_EQ(w->page<AutoOnOffPage>()->rows(), c.scheduler().state().autoList);

    // Day 0 is stored as the letter M, and the typed preset 3 is padded to two digits, which gives
    // "M 07:00 08:30 03".
    w->page<AutoOnOffPage>()->dayBox()->setCurrentIndex(0);
    type(w->page<AutoOnOffPage>()->onTimeEdit(), "07:00");
    type(w->page<AutoOnOffPage>()->offTimeEdit(), "08:30");
    type(w->page<AutoOnOffPage>()->presetEdit(), "3");
    click(*w, w->page<AutoOnOffPage>()->addEntryButton());
    const QStringList two = {"E 06:00 06:30 00", "M 07:00 08:30 03"};
    EXPECT_EQ(w->page<AutoOnOffPage>()->rows(), two);
    EXPECT_EQ(c.scheduler().state().autoList, two);

    type(w->page<AutoOnOffPage>()->onTimeEdit(), "00:00");
    type(w->page<AutoOnOffPage>()->offTimeEdit(), "00:00");
    click(*w, w->page<AutoOnOffPage>()->addEntryButton());
    EXPECT_EQ(c.scheduler().state().autoList, two) << "both times left at 00:00 adds nothing";

    // Selection and current row are separate in a list widget, so both are cleared to make sure
    // that nothing is chosen.
    w->page<AutoOnOffPage>()->onOffList()->clearSelection();
    w->page<AutoOnOffPage>()->onOffList()->setCurrentRow(-1);
    click(*w, w->page<AutoOnOffPage>()->deleteEntryButton());
    EXPECT_EQ(c.scheduler().state().autoList, two) << "nothing selected deletes nothing";

    w->page<AutoOnOffPage>()->onOffList()->setCurrentRow(0);
    click(*w, w->page<AutoOnOffPage>()->deleteEntryButton());
    EXPECT_EQ(w->page<AutoOnOffPage>()->rows(), QStringList({"M 07:00 08:30 03"}));
    // The rows on the page and the scheduler's list are two copies, and each edit must leave them
    // equal.
    EXPECT_EQ(c.scheduler().state().autoList, w->page<AutoOnOffPage>()->rows());
    EXPECT_EQ(w->page<AutoOnOffPage>()->onOffList()->currentRow(), 0) << "the entry that moved up is selected";

    // No row is chosen before this second delete. It works because the first delete left the entry
    // that moved up selected.
    click(*w, w->page<AutoOnOffPage>()->deleteEntryButton());
    EXPECT_TRUE(c.scheduler().state().autoList.isEmpty());
    EXPECT_EQ(w->page<AutoOnOffPage>()->onOffList()->count(), 0);
}

TEST_F(Prefs, AddAndDeleteWriteTheOnOffListAtOnce)
{
    const QString file = t.path("autolist.txt");
    auto w = open();
    w->page<AutoOnOffPage>()->dayBox()->setCurrentIndex(1);
    type(w->page<AutoOnOffPage>()->onTimeEdit(), "06:45");
    type(w->page<AutoOnOffPage>()->offTimeEdit(), "07:30");
    click(*w, w->page<AutoOnOffPage>()->addEntryButton());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "nothing written after Add";
    // The row is written with the letter T for day 1, with 00 for the preset that was left alone,
    // and with a CR LF line end.
    EXPECT_EQ(f.readAll(), QByteArray("T 06:45 07:30 00\r\n"));
    // The same QFile is opened again after the delete, and opening one that is still open fails.
    f.close();

    w->page<AutoOnOffPage>()->onOffList()->setCurrentRow(0);
    click(*w, w->page<AutoOnOffPage>()->deleteEntryButton());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.size(), 0) << "the deleted entry stays in the file";
}

TEST_F(Prefs, ActivationRefillsTheListAndSkinText)
{
    auto w = open();
    // Both texts change behind the open dialog's back, so they can appear in it only through the
    // activation that follows.
    fakes::stateOf(c.scheduler()).autoList = {"D 07:00 23:00 01"};
    c.face().skinInfo = "Blue Night\rby someone";
    w->activate();
    EXPECT_EQ(w->page<AutoOnOffPage>()->rows(), c.scheduler().state().autoList);
    // The skin's text separates its lines with a carriage return, which the label has to receive
    // as a newline.
    EXPECT_EQ(w->page<SkinPage>()->skinInfoLabel()->text(), "Blue Night\nby someone");
    EXPECT_EQ(w->page<SkinPage>()->skinInfoLabel()->textFormat(), Qt::PlainText);

    c.face().skinInfo = "Other";
    click(*w, w->page<SkinPage>()->selectSkinButton()); // the chooser runs, then the new skin's text shows
    EXPECT_EQ(w->page<SkinPage>()->skinInfoLabel()->text(), "Other");
}

TEST_F(Prefs, ShippedSkinTextsFitTheInfoPageUnbroken)
{
    // A skin's comment lines are wrapped by its maker; a line wider than the
    // label is broken again, leaving a word or two alone on a line.
    auto w = open();
    QLabel* label = w->page<SkinPage>()->skinInfoLabel();
    const QFontMetrics fm(label->font());
    const QStringList skins = QDir(QStringLiteral(TONVIK_SOURCE_DIR "/data")).entryList({"*.skin"});
    ASSERT_FALSE(skins.isEmpty());
    for (const QString& name : skins) {
        QFile f(QStringLiteral(TONVIK_SOURCE_DIR "/data/") + name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
        // The description follows the header, on its line or the next.
        QStringList shown{lines[0].section(u',', 1).isEmpty() ? lines.value(1) : lines[0].section(u',', 1)};
        // Comment lines start with "/,", and these two characters are cut off before measuring.
        for (const QString& l : lines)
            if (l.startsWith(QLatin1String("/,")))
                shown << l.mid(2);
        // The width is compared with the inside of the label, without its frame, because that is
        // the room its text has.
        for (const QString& l : shown)
            EXPECT_LE(fm.horizontalAdvance(l), label->contentsRect().width())
                << name.toStdString() << ": " << l.toStdString();
    }
}

TEST_F(Prefs, DocumentViewerShowsTheFileOrItsMessage)
{
    t.write("tonvikpro.txt", "The manual\r\nline two\r\n");
    t.write("ReadMe.TXT", "read me");   // other letter case on disk
    // A folder exists under this name but cannot be read as a document, so the viewer has to show
    // its message just as for credits.txt, which does not exist yet.
    QDir().mkpath(t.path("skins.txt")); // a folder, not a plain file
    auto w = open();
    EXPECT_TRUE(w->page<ManualPage>()->docButtons()[0]->isChecked());
    EXPECT_TRUE(w->page<ManualPage>()->docText()->toPlainText().startsWith("The manual\nline two"));
    EXPECT_TRUE(w->page<ManualPage>()->docText()->isReadOnly());

    struct {
        int view;
        const char* shown;
    } cases[] = {{1, "read me"}, {2, "Could not open file!"}, {3, "Could not open file!"}};
    for (const auto& k : cases) {
        click(*w, w->page<ManualPage>()->docButtons()[k.view]);
        EXPECT_EQ(w->page<ManualPage>()->docText()->toPlainText(), k.shown) << k.view;
    }

    t.write("credits.txt", "thanks");
    // Button 3 is already chosen. The click still has to read the file again, which now exists.
    click(*w, w->page<ManualPage>()->docButtons()[3]); // chosen again: read again
    EXPECT_EQ(w->page<ManualPage>()->docText()->toPlainText(), "thanks");

    w->page<ManualPage>()->docText()->setFocus();
    QTest::keyClicks(w->page<ManualPage>()->docText(), "xyz");
    EXPECT_EQ(w->page<ManualPage>()->docText()->toPlainText(), "thanks") << "typed characters are discarded";
}

TEST_F(Prefs, DocumentsShowAsWrittenInAProportionalFace)
{
    // The shipped documents are wrapped by hand; the viewer must not break
    // their lines a second time, and must show them in a readable face.
    for (const char* name : {"tonvikpro.txt", "readme.txt", "skins.txt", "credits.txt"})
        QFile::copy(QStringLiteral(TONVIK_SOURCE_DIR "/data/") + name, t.path(name));
    auto w = open();
    w->tabs()->setCurrentIndex(1);
    // Pending layout events are handled first, so the viewport has its final width when it is
    // measured below.
    QApplication::processEvents();
    // QFontInfo describes the font that is really used, while QFont would only repeat what was
    // asked for.
    const QFontInfo face(w->page<ManualPage>()->docText()->font());
    EXPECT_FALSE(face.fixedPitch()) << face.family().toStdString();
    EXPECT_GE(face.pointSizeF(), 8.0);
    const QFontMetrics fm(w->page<ManualPage>()->docText()->font());
    for (int view = 0; view < 4; ++view) {
        click(*w, w->page<ManualPage>()->docButtons()[view]);
        const QTextDocument* doc = w->page<ManualPage>()->docText()->document();
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            if (b.text().size() > 80)
                continue;                                // a paragraph left unwrapped scrolls
            // Text layouts are made on demand. Without this call the line count below could be
            // read before the block has been laid out.
            doc->documentLayout()->blockBoundingRect(b); // lays the line out
            // One line per block shows that nothing was wrapped. The width is checked as well,
            // because with wrapping off a line that is too long would still count as one.
            ASSERT_EQ(b.layout()->lineCount(), 1) << view << ": " << b.text().toStdString();
            EXPECT_LE(fm.horizontalAdvance(b.text()), w->page<ManualPage>()->docText()->viewport()->width())
                << view << ": " << b.text().toStdString();
        }
    }
}

TEST_F(Prefs, FolderPickersUseTheirTitlesAndCancelChangesNothing)
{
    fakes::configOf(c).skinPath = "/old/skins/";
    fakes::configOf(c).visPlPath = "/old/lists/";
    auto w = open();

    // No answers are queued yet, so both questions come back cancelled, and neither the boxes nor
    // the settings may change.
    click(*w, w->page<PathsPage>()->pickSkinDirButton());     // cancelled
    click(*w, w->page<PathsPage>()->pickSelectorDirButton()); // cancelled
    EXPECT_EQ(w->page<PathsPage>()->skinDirEdit()->text(), "/old/skins/");
    EXPECT_EQ(c.cfg().skinPath, "/old/skins/");
    EXPECT_EQ(w->page<PathsPage>()->selectorDirEdit()->text(), "/old/lists/");
    EXPECT_EQ(c.cfg().visPlPath, "/old/lists/");

    // The answers are used up in this order, so it has to match the order of the three clicks
    // below.
    t.dialogs.dirAnswers = {"/new/skins/", "/new/lists/", "/new/start/"};
    click(*w, w->page<PathsPage>()->pickSkinDirButton());
    click(*w, w->page<PathsPage>()->pickSelectorDirButton());
    click(*w, w->page<OptionsPage>()->pickStartDirButton());
    EXPECT_EQ(w->page<PathsPage>()->skinDirEdit()->text(), "/new/skins/");
    EXPECT_EQ(c.cfg().skinPath, "/new/skins/");
    EXPECT_EQ(w->page<PathsPage>()->selectorDirEdit()->text(), "/new/lists/");
    EXPECT_EQ(c.cfg().visPlPath, "/new/lists/");
    EXPECT_EQ(w->page<OptionsPage>()->startFileEdit()->text(), "/new/start/");
    EXPECT_EQ(c.cfg().startFile, "/new/start/");

    QStringList titles;
    for (const auto& a : t.dialogs.asked)
        titles << a.title;
    // Cancelled questions are recorded too: two from the first round and three from the second
    // make five titles.
    EXPECT_EQ(titles,
              QStringList({"Select Skin Directory:", "Select Initial VisPL Directory:", "Select Skin Directory:",
                           "Select Initial VisPL Directory:", "Select Start File/Directory:"}));
}

TEST_F(Prefs, StartFilePickerAsksFromPathAndLeavesPathAlone)
{
    fakes::configOf(c).path = "/music/";
    fakes::configOf(c).startFile = "/keep.m3u";
    auto w = open();
    click(*w, w->page<OptionsPage>()->pickStartFileButton()); // cancelled
    EXPECT_EQ(c.cfg().startFile, "/keep.m3u");

    t.dialogs.answers.push_back({true, "/music/b/song.mp3"});
    click(*w, w->page<OptionsPage>()->pickStartFileButton());
    EXPECT_EQ(w->page<OptionsPage>()->startFileEdit()->text(), "/music/b/song.mp3");
    EXPECT_EQ(c.cfg().startFile, "/music/b/song.mp3");
    // The chosen file lies in /music/b/, yet the general path must stay at /music/; picking a
    // start file is not browsing for music.
    EXPECT_EQ(c.cfg().path, "/music/");
    // The cancelled question and the answered one make two. The assertion also guards the call to
    // back() on the next line.
    ASSERT_EQ(t.dialogs.asked.size(), 2u);
    const auto& q = t.dialogs.asked.back();
    EXPECT_EQ(q.kind, "open");
    EXPECT_EQ(q.title, "Open Media file");
    EXPECT_EQ(q.startDir, "/music/");
    EXPECT_EQ(q.filterIndex, 1);
    EXPECT_TRUE(q.filter.startsWith("All media files|"));
    EXPECT_TRUE(q.fileName.isEmpty());
}

TEST_F(Prefs, WhatBringsThePlayerBackBringsAMinimisedPrefsWindowBack)
{
    Windows windows(windowsParts(c));
    bool back = false, stillOpen = false;
    // The command below does not return until the dialog closes, so these steps are queued first
    // and run inside its modal loop. That also keeps the captured locals valid while they run.
    QTimer::singleShot(0, [&] {
        auto* p = qobject_cast<PreferencesDialog*>(QApplication::activeModalWidget());
        // If no dialog is active there is nothing to drive, and the guard timer ends the loop
        // later.
        if (!p)
            return;
        p->showMinimized();
        QApplication::processEvents();
        stillOpen = c.win().prefsVisible;
        c.lifecycle().bringBack(); // the tray double-click, a second start
        back = p->isVisible() && !p->isMinimized();
        // Accepting ends the modal loop, which lets the command return and the checks after it
        // run.
        p->accept();
    });
    QTimer guard;
    endModalLoopAfter(guard, 5000);
    c.commands().run(Command::Preferences);
    EXPECT_TRUE(stillOpen) << "minimised is still open";
    EXPECT_TRUE(back);
}

TEST_F(Prefs, CommandOpensItModallyAndEveryWayOfClosingEndsIt)
{
    Windows windows(windowsParts(c));
    // The three ways out are the Okay button, the Escape key and closing the window. The loop
    // expects the same saving and clean-up from each, so Escape does not discard changes.
    const std::function<void(PreferencesDialog&)> closers[] = {
        [](PreferencesDialog& p) { QTest::mouseClick(p.okButton(), Qt::LeftButton); },
        [](PreferencesDialog& p) { QTest::keyClick(&p, Qt::Key_Escape); },
        [](PreferencesDialog& p) { p.close(); },
    };
    for (const auto& closeIt : closers) {
        fakes::configOf(c).winOnTop = 1;
        onTop.clear();
        bool seen = false, visibleInside = false, modal = false;
        QTimer::singleShot(0, [&] {
            auto* p = qobject_cast<PreferencesDialog*>(QApplication::activeModalWidget());
            seen = p != nullptr;
            if (!p)
                return;
            visibleInside = c.win().prefsVisible;
            modal = p->isModal();
            // This runs inside the first dialog's modal loop. A second dialog would start a loop
            // of its own here, and the steps below would not be reached until it ended.
            c.commands().run(Command::Preferences); // already open: nothing
            click(*p, p->check("cbTimeFmt"));
            closeIt(*p);
        });
        QTimer guard;
        endModalLoopAfter(guard, 5000);
        // The store is emptied, so whatever is found in it afterwards was written during this
        // pass.
        t.settings.values.clear();
        // The value is taken before the dialog toggles it, so the stored text must be its
        // opposite: 0 becomes "1".
        const int16_t timeFmt = c.cfg().timeFmt;
        const int saves = t.settings.saves;
        c.commands().run(Command::Preferences);
        EXPECT_EQ(t.settings.get("TimeFmt"), QString::number(!timeFmt)) << "written when it closes, not only at exit";
        EXPECT_EQ(t.settings.saves, saves + 1) << "and saved to the file";
        // No step touches this setting, so finding it shows that closing writes more than the
        // values that changed.
        EXPECT_EQ(t.settings.get("StartMd"), "0");
        EXPECT_TRUE(seen);
        EXPECT_TRUE(visibleInside);
        EXPECT_TRUE(modal);
        EXPECT_FALSE(c.win().prefsVisible);
        EXPECT_EQ(windows.prefs(), nullptr) << "closing destroys it";
        // The setting is 1, so closing asks for the topmost band again. Exactly two requests also
        // means that running the command a second time asked for nothing.
        EXPECT_EQ(onTop, QStringList({"nottop", "top"})) << "out of the band to open, WinOnTop again on close";
    }
}
