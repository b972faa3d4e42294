#include "app/Settings.h"

#include "app/Player.h"
#include "common/NumberText.h"
#include "platform/Dialogs.h"
#include "platform/SettingsStore.h"
#include "platform/Tray.h"
#include "platform/WindowSystem.h"
#include "playlist/TrackNumber.h"

#include <variant>

namespace tonvik {

namespace {

using Field = std::variant<int16_t Config::*, QString Config::*>;

struct Key {
    const char* name;
    Field field;
};

// In the order start-up reads them.
const Key kReadOrder[] = {
    {"Path", &Config::path},
    {"WinOnTop", &Config::winOnTop},
    {"WinSnap", &Config::winSnap},
    {"WinSavePos", &Config::winSavePos},
    {"Auto", &Config::autoOnOff},
    {"Snooze", &Config::snooze},
    {"SnoozeMode", &Config::snoozeMode},
    {"SnoozeTime", &Config::snoozeTime},
    {"SnoozeHide", &Config::snoozeHide},
    {"ExitMode", &Config::exitMode},
    {"StartMd", &Config::startMd},
    {"StartMin", &Config::startMin},
    {"StartMute", &Config::startMute},
    {"StartFile", &Config::startFile},
    {"Skin", &Config::skin},
    {"SkinPath", &Config::skinPath},
    {"SkinImport", &Config::skinImport},
    {"TimeFmt", &Config::timeFmt},
    {"VisPLPath", &Config::visPlPath},
    {"ClearPLFirst", &Config::clearPlFirst},
    {"AutoPlay", &Config::autoPlay},
    {"ValidExt", &Config::validExt},
    {"PBOverlap", &Config::pbOverlap},
    {"ScrollName", &Config::scrollName},
    {"UseTagCover", &Config::useTagCover},
    {"FriendlyNames", &Config::friendlyNames},
    {"AlarmFade", &Config::alarmFade},
    {"AlarmLate", &Config::alarmLate},
    {"AlarmUnmute", &Config::alarmUnmute},
    {"AlarmFloor", &Config::alarmFloor},
};

// In the order shut-down writes them.
const char* const kSaveOrder[] = {
    "Skin",          "SkinPath",  "SkinImport", "WinOnTop",    "WinSnap",    "WinSavePos",
    "Auto",          "Snooze",    "SnoozeMode", "SnoozeTime",  "SnoozeHide", "ExitMode",
    "StartMd",       "StartMin",  "StartMute",  "StartFile",   "TimeFmt",    "VisPLPath",
    "ClearPLFirst",  "AutoPlay",  "ValidExt",   "PBOverlap",   "ScrollName", "UseTagCover",
    "FriendlyNames", "AlarmFade", "AlarmLate",  "AlarmUnmute", "AlarmFloor",
};

const Key& keyNamed(const char* name)
{
    for (const Key& k : kReadOrder)
        if (qstrcmp(k.name, name) == 0)
            return k;
    Q_UNREACHABLE();
}

QString read(Player& c, const QString& key, const QString& def)
{
    return c.svc.settings->read(kSettingsApp, kSettingsSection, key, def);
}

// The store has no question for it: a missing key is the only one that
// answers each default with itself.
bool stored(Player& c, const QString& key)
{
    return read(c, key, QStringLiteral("0")) != u"0" || read(c, key, QStringLiteral("1")) != u"1";
}

void write(Player& c, const QString& key, const QString& text)
{
    c.svc.settings->write(kSettingsApp, kSettingsSection, key, text);
}

} // namespace

void loadSettings(Player& c)
{
    const Config defaults;
    for (const Key& k : kReadOrder) {
        QString name = QLatin1String(k.name);
        if (auto num = std::get_if<int16_t Config::*>(&k.field)) {
            QString def = QString::number(defaults.*(*num));
            c.cfg.*(*num) = roundToInt16(leadingNumber(read(c, name, def)));
        } else {
            auto text = std::get<QString Config::*>(k.field);
            c.cfg.*text = read(c, name, defaults.*text);
        }
    }
    // Every earlier version wrote its short default back at exit.
    if (isOldDefaultExtensions(c.cfg.validExt))
        c.cfg.validExt = defaults.validExt;
    // A first start has no place of its own: the skin decides, or it opens centred.
    c.face.unplaced = !stored(c, QStringLiteral("X")) || !stored(c, QStringLiteral("Y"));
    int32_t left = c.face.winPos.x() * c.twips.x();
    int32_t top = c.face.winPos.y() * c.twips.y();
    c.cfg.x = roundToInt32(leadingNumber(read(c, QStringLiteral("X"), QString::number(left))));
    c.cfg.y = roundToInt32(leadingNumber(read(c, QStringLiteral("Y"), QString::number(top))));
    c.face.winPos = QPoint(c.cfg.x / c.twips.x(), c.cfg.y / c.twips.y());
    c.face.notify(Face::Part::Window);
}

void saveSettings(Player& c)
{
    for (const char* name : kSaveOrder) {
        const Key& k = keyNamed(name);
        QString text;
        if (auto num = std::get_if<int16_t Config::*>(&k.field))
            text = QString::number(c.cfg.*(*num));
        else
            text = c.cfg.*std::get<QString Config::*>(k.field);
        write(c, QLatin1String(name), text);
    }
    // Where the desktop places the windows (Wayland) the place is not known:
    // the last one known, from an X11 session, stays in the store.
    if (c.cfg.winSavePos == 1 && !c.svc.windows->desktopPlaces()) {
        c.cfg.x = c.face.winPos.x() * c.twips.x();
        c.cfg.y = c.face.winPos.y() * c.twips.y();
        write(c, QStringLiteral("X"), QString::number(qint64(float(c.cfg.x))));
        write(c, QStringLiteral("Y"), QString::number(qint64(float(c.cfg.y))));
    }
}

void saveLastState(Player& c)
{
    c.cfg.lastCover = c.cover.lastCover();
    // An entry that exists, so the next start resumes on something real.
    c.cfg.lastTrack = entryToPlay(c.playback.state().current, c.pl.count());
    write(c, QStringLiteral("LastCover"), c.cfg.lastCover);
    write(c, QStringLiteral("LastTrack"), QString::number(c.cfg.lastTrack));
}

void saveStoreNow(Player& c)
{
    QString why;
    if (!c.svc.settings->save(&why))
        c.svc.dialogs->message(QStringLiteral("The settings could not be saved:\n\n") + why);
}

} // namespace tonvik
