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
    static const std::array<PreferenceCheck, 13> checks = {{
        {"cbTimeFmt", "24hr Time Format", &Config::TimeFmt, F::IsOne, X::None},
        {"cbClrPl", "Clear Playlist before Load", &Config::ClearPLFirst, F::IsOne, X::None},
        {"cbAutoPlay", "AutoPlay on Playlist Load", &Config::AutoPlay, F::IsOne, X::None},
        {"cbScrollName", "Scroll Songname", &Config::ScrollName, F::IsOne, X::None},
        {"cbTagCover", "Load Album cover using ID3Tag info", &Config::UseTagCover, F::IsOne, X::None},
        {"cbFriendly", "Use Friendly Names in Playlist", &Config::FriendlyNames, F::Positive, X::None},
        {"cbStartMin", "Start Minimized", &Config::StartMin, F::IsOne, X::None},
        {"cbSaveWin", "Save Window Position", &Config::WinSavePos, F::IsOne, X::None},
        {"cbOnTop", "&Always on top", &Config::WinOnTop, F::NonZero, X::OnTop},
        {"cbSnap", "Snap to &Viewpoint", &Config::WinSnap, F::IsOne, X::None},
        {"cbAutoEn", "Enable Auto On/Off", &Config::Auto, F::IsOne, X::None},
        {"cbMinOnSnz", "Minimize on Off/Snooze", &Config::SnoozeHide, F::IsOne, X::None},
        {"cbSnoozeEn", "Enable Snooze", &Config::Snooze, F::IsOne, X::Snooze},
    }};
    return checks;
}

const PreferenceCheck& preferenceCheckNamed(const char* name)
{
    for (const PreferenceCheck& p : preferenceChecks())
        if (std::strcmp(p.name, name) == 0)
            return p;
    Q_ASSERT_X(false, "PrefCheckNamed", name);
    return preferenceChecks().front();
}

bool CheckShown(const Config& cfg, const PreferenceCheck& p)
{
    int16_t v = cfg.*p.setting;
    switch (p.test) {
    case FlagTest::NonZero: return v != 0;
    case FlagTest::Positive: return v > 0;
    case FlagTest::IsOne: break;
    }
    return v == 1;
}

void StoreCheck(PreferencesLinks& c, const PreferenceCheck& p, bool on)
{
    switch (p.extra) {
    case CheckExtra::Snooze:
        c.scheduler.EnableSnooze(on); // stores Snooze and asks the label to show the count again
        return;
    case CheckExtra::OnTop:
        c.cfg.*p.setting = on ? 1 : 0;
        c.win.onTop(on);
        return;
    case CheckExtra::None: break;
    }
    c.cfg.*p.setting = on ? 1 : 0;
}

int16_t OverlapFromText(const QString& text)
{
    return roundToInt16(leadingNumber(text));
}

QString ExtensionsFromText(const QString& text)
{
    return text.toUpper();
}

void StoreStartMode(PreferencesLinks& c, int index)
{
    if (index >= 0 && index <= 2)
        c.cfg.StartMd = int16_t(index);
}

void StoreSnoozeMode(PreferencesLinks& c, int index)
{
    if (index >= 0 && index <= 1)
        c.cfg.SnoozeMode = int16_t(index);
}

const QStringList& DayItems()
{
    static const QStringList items = {
        QStringLiteral("M - Monday"),    QStringLiteral("T - Tuesday"), QStringLiteral("W - Wednesday"),
        QStringLiteral("R - Thursday"),  QStringLiteral("F - Friday"),  QStringLiteral("S - Saturday"),
        QStringLiteral("U - Sunday"),    QStringLiteral("D - Weekday"), QStringLiteral("N - Weekend"),
        QStringLiteral("E - Every Day"),
    };
    return items;
}

const QStringList& SnoozeMinuteItems()
{
    static const QStringList items = {
        QStringLiteral("5"),  QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("20"), QStringLiteral("25"),
        QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("45"), QStringLiteral("60"),
    };
    return items;
}

const std::array<PreferenceDoc, 4>& preferenceDocs()
{
    static const std::array<PreferenceDoc, 4> docs = {{
        {"Documentation", "tonvikpro.txt"},
        {"Readme", "readme.txt"},
        {"Skins", "skins.txt"},
        {"Credits", "credits.txt"},
    }};
    return docs;
}

QString OpenDoc(const QString& fileName)
{
    QString missing = QStringLiteral("Could not open file!");
    QString path = FindNoCase(ProgramDir() + fileName);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return missing;
    QString text;
    if (!ReadTextFile(path, text, MaxDocBytes))
        return missing;
    return text;
}

QString SkinInfoText(const QString& skinInfo)
{
    QString s = skinInfo;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(u'\r', u'\n');
    return s;
}

QString VersionText()
{
    return QStringLiteral("Version " TONVIK_VERSION);
}

bool PickStartFile(PreferencesLinks& c, QString& file)
{
    FileQuestion q{QStringLiteral("Open Media file"), PlaylistOps::MediaFilter(), 1, c.cfg.Path, QString()};
    if (!c.dialogs.openFile(q) || q.fileName.isEmpty())
        return false;
    c.win.letEventsRun();
    file = q.fileName;
    return true;
}

QString PickFolder(PreferencesLinks& c, const QString& title, const QString& startDir)
{
    return c.dialogs.browseDir(title, startDir);
}

} // namespace tonvik
