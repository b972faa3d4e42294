#pragma once
// What the preferences window's controls do, apart from the window: which
// setting each control writes, how typed text becomes a setting, the document
// lookup and the pickers. The window only turns its events into these calls.
#include "common/ConfigOwner.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace tonvik {
struct Twips;
class WindowHooks;
class Dialogs;
class ProgramDirs;
class Face;
class Scheduler;
class Screen;
class SkinLoader;
class SoundControl;

// What the preferences window works on.
struct PreferencesLinks {
    ConfigOwner& config;
    const ProgramDirs& dirs;
    const Twips& twips;
    WindowHooks& win;
    Dialogs& dialogs;
    Screen& screen;
    Scheduler& scheduler;
    SkinLoader& skin;
    const Face& face;
    // The desktop places the windows (Wayland): no topmost band, no snapping.
    bool desktopPlaces = false;
    SoundControl* sound = nullptr; // the "Sound" page's settings; no page without
    const Config& cfg() const { return config.values(); }
};

// How the rest of the program reads a flag, so a box shows what the player does
// with an odd stored value (a 2 in a "= 1" flag is off).
enum class FlagTest { IsOne, NonZero, Positive };

// Check boxes whose click does more than store their flag.
enum class CheckExtra { None, OnTop, Snooze };

struct PreferenceCheck {
    const char* name; // the control's name
    const char* caption;
    int16_t Config::*setting;
    FlagTest test;
    CheckExtra extra;
};

// Every check box of the window, in tab order.
const std::array<PreferenceCheck, 13>& preferenceChecks();
const PreferenceCheck& preferenceCheckNamed(const char* name);

// Whether the box shows the setting as ticked.
bool checkShown(const Config& cfg, const PreferenceCheck& p);
// A click on the box: stores 1 or 0 and does the box's extra at once.
void storeCheck(PreferencesLinks& links, const PreferenceCheck& p, bool on);

// "Overlap (milliseconds):": the number the text starts with, rounded (halves
// to even) and held within 16 bits; 0 for no number.
int16_t overlapFromText(const QString& text);
// "DirAdd Extensions": stored upper-cased.
QString extensionsFromText(const QString& text);

// The option groups write the chosen button's index.
void storeStartMode(PreferencesLinks& links, int index);
void storeSnoozeMode(PreferencesLinks& links, int index);

const QStringList& dayItems(); // the "Day" box, "E - Every Day" last
constexpr int kEveryDayIndex = 9;
const QStringList& snoozeMinuteItems(); // the minutes box
constexpr int kThirtyMinutesIndex = 5;

// The "Manual" tab's buttons and the files they show.
struct PreferenceDoc {
    const char* caption;
    const char* file;
};
const std::array<PreferenceDoc, 4>& preferenceDocs();

// The text of a document of the program folder (any letter case on disk), or
// "Could not open file!" when there is no such plain file or it cannot be read.
QString openDoc(const ProgramDirs& dirs, const QString& fileName);
// Documents larger than this are shown up to this size: the viewer must not
// choke on a stray huge file.
constexpr qint64 kMaxDocBytes = 4 * 1024 * 1024;

// The skin's description as shown in the window (its lines end in CR).
QString skinInfoText(const QString& skinInfo);

// The version text beside "Okay".
QString versionText();

// "...F": the "Open Media file" question from the Path folder (which it does
// not change). True with the chosen file; events run once before it returns.
bool pickStartFile(PreferencesLinks& links, QString& file);
// The folder pickers: the chosen folder ending in "/", or "" when cancelled.
QString pickFolder(PreferencesLinks& links, const QString& title, const QString& startDir);

// Where the desktop places the windows (Wayland).
inline const QString kWindowNeedsX11 =
    QStringLiteral("Always on top and snapping need X11: start the player with --x11 for them.");
inline const QString kOnTopNeedsX11 =
    QStringLiteral("Wayland keeps no window above the others. Started with --x11 the player can stay on top.");
inline const QString kSnapNeedsX11 =
    QStringLiteral("Snapping needs X11: on Wayland the desktop places the window. Start with --x11 to snap.");
inline const QString kSavePosNeedsX11 =
    QStringLiteral("On Wayland the window's position is not known: the one saved in an X11 session is kept.");

inline const QString kStartDirTitle = QStringLiteral("Select Start File/Directory:");
inline const QString kSkinDirTitle = QStringLiteral("Select Skin Directory:");
inline const QString kSelectorDirTitle = QStringLiteral("Select Initial VisPL Directory:");

} // namespace tonvik
