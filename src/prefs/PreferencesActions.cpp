/*
 * A table drives the check boxes: each row ties a control's name to a Config member, and showing
 * and storing both reach the setting through that member pointer. Settings are read from a plain
 * Config and written through links.config, except the snooze flag, which goes through the
 * scheduler. The lists, documents and pickers are independent helpers that share no changing
 * state, only constant tables built on first use.
 */
#include "prefs/PreferencesActions.h"

#include "playlist/PlaylistOps.h"

#include "common/Twips.h"
#include "common/WindowHooks.h"
#include "platform/Dialogs.h"
#include "skin/Face.h"
#include "common/Paths.h"
#include "common/ProgramDirs.h"
#include "common/TextCodec.h"
#include "common/NumberText.h"
#include "platform/Dialogs.h"
#include "scheduler/Scheduler.h"

#include <QFileInfo>

#include <cstring>

namespace tonvik {

const std::array<PreferenceCheck, 13>& preferenceChecks()
{
    using F = FlagTest;
    using X = CheckExtra;
    // The tests matter for odd stored values: cbFriendly takes 2 as on and -1 as off, cbOnTop
    // takes both as on, and the IsOne rows take neither. The size 13 also stands in the header, so
    // a new row changes both.
    static const std::array<PreferenceCheck, 13> kChecks = {{
        {"cbTimeFmt", "24hr Time Format", &Config::timeFmt, F::IsOne, X::None},
        {"cbClrPl", "Clear Playlist before Load", &Config::clearPlaylistFirst, F::IsOne, X::None},
        {"cbAutoPlay", "AutoPlay on Playlist Load", &Config::autoPlay, F::IsOne, X::None},
        {"cbScrollName", "Scroll Songname", &Config::scrollName, F::IsOne, X::None},
        {"cbTagCover", "Load Album cover using ID3Tag info", &Config::useTagCover, F::IsOne, X::None},
        {"cbFriendly", "Use Friendly Names in Playlist", &Config::friendlyNames, F::Positive, X::None},
        {"cbStartMin", "Start Minimized", &Config::startMin, F::IsOne, X::None},
        {"cbSaveWin", "Save Window Position", &Config::saveWindowPosition, F::IsOne, X::None},
        {"cbOnTop", "&Always on top", &Config::winOnTop, F::NonZero, X::OnTop},
        {"cbSnap", "Snap to &Viewpoint", &Config::winSnap, F::IsOne, X::None},
        {"cbAutoEn", "Enable Auto On/Off", &Config::autoOnOff, F::IsOne, X::None},
        {"cbMinOnSnz", "Minimize on Off/Snooze", &Config::snoozeHide, F::IsOne, X::None},
        {"cbSnoozeEn", "Enable Snooze", &Config::snooze, F::IsOne, X::Snooze},
    }};
    return kChecks;
}

const PreferenceCheck& preferenceCheckNamed(const char* name)
{
    for (const PreferenceCheck& p : preferenceChecks())
        if (std::strcmp(p.name, name) == 0)
            return p;
    // An unknown name stops a debug build here. Where asserts are compiled out, the first row,
    // cbTimeFmt, is returned instead.
    Q_ASSERT_X(false, "preferenceCheckNamed", name);
    return preferenceChecks().front();
}

bool checkShown(const Config& cfg, const PreferenceCheck& p)
{
    int16_t v = cfg.*p.setting;
    switch (p.test) {
    case FlagTest::NonZero: return v != 0;
    case FlagTest::Positive: return v > 0;
    // Leaves the switch for the strict comparison below.
    case FlagTest::IsOne: break;
    }
    return v == 1;
}

// The rows written here get only 1 or 0, which all three tests read back alike, so a click
// replaces an odd value such as 2.
void storeCheck(PreferencesLinks& links, const PreferenceCheck& p, bool on)
{
    switch (p.extra) {
    case CheckExtra::Snooze:
        links.scheduler.enableSnooze(on); // stores Snooze and asks the label to show the count again
        return;
    case CheckExtra::OnTop:
        links.config.set(p.setting, int16_t(on ? 1 : 0));
        links.win.onTop(on);
        return;
    case CheckExtra::None: break;
    }
    links.config.set(p.setting, int16_t(on ? 1 : 0));
}

int16_t overlapFromText(const QString& text)
{
    // "2.5" gives 2, "3.5" gives 4 and "40000" gives 32767.
    return roundToInt16(leadingNumber(text));
}

QString extensionsFromText(const QString& text)
{
    return text.toUpper();
}

void storeStartMode(PreferencesLinks& links, int index)
{
    // An index outside the group, such as the -1 Qt gives for no checked button, leaves the stored
    // setting as it was.
    if (index >= 0 && index <= 2)
        links.config.set(&Config::startMd, int16_t(index));
}

void storeSnoozeMode(PreferencesLinks& links, int index)
{
    if (index >= 0 && index <= 1)
        links.config.set(&Config::snoozeMode, int16_t(index));
}

const QStringList& dayItems()
{
    // Each entry starts with a letter of its own: R and U keep Thursday and Sunday apart from
    // Tuesday and Saturday. The order is tied to kEveryDayIndex, which is 9.
    static const QStringList kItems = {
        QStringLiteral("M - Monday"),    QStringLiteral("T - Tuesday"), QStringLiteral("W - Wednesday"),
        QStringLiteral("R - Thursday"),  QStringLiteral("F - Friday"),  QStringLiteral("S - Saturday"),
        QStringLiteral("U - Sunday"),    QStringLiteral("D - Weekday"), QStringLiteral("N - Weekend"),
        QStringLiteral("E - Every Day"),
    };
    return kItems;
}

const QStringList& snoozeMinuteItems()
{
    // kThirtyMinutesIndex counts on "30" being at index 5. The steps are uneven after it (index 6
    // is 40, not 35), so minutes cannot be worked out from the index.
    static const QStringList kItems = {
        QStringLiteral("5"),  QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("20"), QStringLiteral("25"),
        QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("45"), QStringLiteral("60"),
    };
    return kItems;
}

const std::array<PreferenceDoc, 4>& preferenceDocs()
{
    static const std::array<PreferenceDoc, 4> kDocs = {{
        {"Documentation", "tonvikpro.txt"},
        {"Readme", "readme.txt"},
        {"Skins", "skins.txt"},
        {"Credits", "credits.txt"},
    }};
    return kDocs;
}

// Failure comes back as text to show, so the caller can display the result without a check of its
// own.
QString openDoc(const ProgramDirs& dirs, const QString& fileName)
{
    QString missing = QStringLiteral("Could not open file!");
    // Folder and name are joined without a separator, so programDir() must end in one.
    QString path = findNoCase(dirs.programDir() + fileName);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return missing;
    QString text;
    if (!readTextFile(path, text, kMaxDocBytes))
        return missing;
    return text;
}

QString skinInfoText(const QString& skinInfo)
{
    QString s = skinInfo;
    // The pairs go first: replacing single CRs first would turn each CR LF into two line breaks
    // and show blank lines.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(u'\r', u'\n');
    return s;
}

QString versionText()
{
    return QStringLiteral("Version " TONVIK_VERSION);
}

bool pickStartFile(PreferencesLinks& links, QString& file)
{
    FileQuestion q{QStringLiteral("Open Media file"), PlaylistOps::mediaFilter(), 1, links.cfg().path, QString()};
    // An accepted question with an empty name counts as cancelled. The caller's file is written
    // only on success and otherwise keeps its value.
    if (!links.dialogs.openFile(q) || q.fileName.isEmpty())
        return false;
    file = q.fileName;
    return true;
}

QString pickFolder(PreferencesLinks& links, const QString& title, const QString& startDir)
{
    return links.dialogs.browseDir(title, startDir);
}

} // namespace tonvik
