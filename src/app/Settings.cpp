/*
 * Moves the player's settings between the store and Config. One table ties each key's name to a
 * Config field, and its field type decides whether the text is converted to a number. Loading
 * walks that table, then works out the window's place; saving walks a second list of names and
 * looks each up in the first. Writes go to the store one by one, and saveStoreNow is the step that
 * saves it and reports a failure.
 */
#include "app/Settings.h"

#include "common/ConfigOwner.h"
#include "common/NumberText.h"
#include "common/Twips.h"
#include "cover/CoverArt.h"
#include "platform/Dialogs.h"
#include "platform/SettingsStore.h"
#include "platform/WindowSystem.h"
#include "skin/Face.h"

#include <variant>

namespace tonvik {

namespace {

using Field = std::variant<int16_t Config::*, QString Config::*>;

// The field is a pointer to a member, not a value, so one table serves the defaults, the loading
// and the saving.
struct Key {
    const char* name;
    Field field;
};

// In the order start-up reads them.
const Key kReadOrder[] = {
    {"Path", &Config::path},
    {"WinOnTop", &Config::winOnTop},
    {"WinSnap", &Config::winSnap},
    {"WinSavePos", &Config::saveWindowPosition},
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
    {"ClearPLFirst", &Config::clearPlaylistFirst},
    {"AutoPlay", &Config::autoPlay},
    {"ValidExt", &Config::validExtensions},
    {"PBOverlap", &Config::playbackOverlap},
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

// A name in kSaveOrder must also stand in kReadOrder: a miss runs into Q_UNREACHABLE, which is
// undefined behaviour. A new setting therefore needs a row in both tables to be kept.
const Key& keyNamed(const char* name)
{
    for (const Key& k : kReadOrder)
        if (qstrcmp(k.name, name) == 0)
            return k;
    Q_UNREACHABLE();
}

QString read(SettingsStore& store, const QString& key, const QString& def)
{
    return store.read(kSettingsApp, kSettingsSection, key, def);
}

// The store has no question for it: a missing key is the only one that
// answers each default with itself.
bool stored(SettingsStore& store, const QString& key)
{
    // A key holding "0" passes the first test as if missing, but answers "0" to the default "1"
    // and so counts as stored. A missing key answers "0" and then "1", and both tests fail.
    return read(store, key, QStringLiteral("0")) != u"0" || read(store, key, QStringLiteral("1")) != u"1";
}

void write(SettingsStore& store, const QString& key, const QString& text)
{
    store.write(kSettingsApp, kSettingsSection, key, text);
}

} // namespace

void loadSettings(ConfigOwner& config, SettingsStore& store, Face& face, const Twips& twips)
{
    // A fresh Config supplies the default for every key the store lacks.
    const Config defaults;
    for (const Key& k : kReadOrder) {
        QString name = QLatin1String(k.name);
        if (auto num = std::get_if<int16_t Config::*>(&k.field)) {
            QString def = QString::number(defaults.*(*num));
            // The default goes through text and back like a stored value, so both take the same
            // path into the 16-bit field.
            config.set(*num, roundToInt16(leadingNumber(read(store, name, def))));
        } else {
            auto text = std::get<QString Config::*>(k.field);
            config.set(text, read(store, name, defaults.*text));
        }
    }
    // Every earlier version wrote its short default back at exit.
    if (isOldDefaultExtensions(config.values().validExtensions))
        config.set(&Config::validExtensions, defaults.validExtensions);
    // A first start has no place of its own: the skin decides, or it opens centred.
    face.unplaced = !stored(store, QStringLiteral("X")) || !stored(store, QStringLiteral("Y"));
    // The store keeps twips while the face keeps pixels. At 15 twips to the pixel, 100 becomes
    // 1500 as the default for X and divides back to 100 below.
    int32_t left = face.winPos.x() * twips.x();
    int32_t top = face.winPos.y() * twips.y();
    config.set(&Config::x, roundToInt32(leadingNumber(read(store, QStringLiteral("X"), QString::number(left)))));
    config.set(&Config::y, roundToInt32(leadingNumber(read(store, QStringLiteral("Y"), QString::number(top)))));
    face.winPos = QPoint(config.values().x / twips.x(), config.values().y / twips.y());
    // Told last, when winPos and unplaced both hold their final values.
    face.notify(Face::Part::Window);
}

void saveSettings(ConfigOwner& config, SettingsStore& store, const Face& face, const Twips& twips,
                  const WindowSystem& windows)
{
    const Config& cfg = config.values();
    // "Path" is in the read table but not in this list, so it is loaded and never written back
    // here.
    for (const char* name : kSaveOrder) {
        const Key& k = keyNamed(name);
        QString text;
        if (auto num = std::get_if<int16_t Config::*>(&k.field))
            text = QString::number(cfg.*(*num));
        else
            text = cfg.*std::get<QString Config::*>(k.field);
        write(store, QLatin1String(name), text);
    }
    // Where the desktop places the windows (Wayland) the place is not known:
    // the last one known, from an X11 session, stays in the store.
    if (cfg.saveWindowPosition == 1 && !windows.desktopPlaces()) {
        config.set(&Config::x, face.winPos.x() * twips.x());
        config.set(&Config::y, face.winPos.y() * twips.y());
        // cfg refers to the live values, so this is the x set just above. A float holds whole
        // numbers exactly up to 16777216; past that the written place is rounded, 16777217
        // becoming 16777216.
        write(store, QStringLiteral("X"), QString::number(qint64(float(cfg.x))));
        write(store, QStringLiteral("Y"), QString::number(qint64(float(cfg.y))));
    }
}

// Both values go into the config first and are written from there, so memory and store agree.
void saveLastState(ConfigOwner& config, SettingsStore& store, const CoverArt& cover, int16_t lastTrack)
{
    config.set(&Config::lastCover, cover.lastCover());
    config.set(&Config::lastTrack, lastTrack);
    write(store, QStringLiteral("LastCover"), config.values().lastCover);
    write(store, QStringLiteral("LastTrack"), QString::number(config.values().lastTrack));
}

void saveStoreNow(SettingsStore& store, Dialogs& dialogs)
{
    QString why;
    // A failure is shown to the user but not returned, so the caller goes on either way.
    if (!store.save(&why))
        dialogs.message(QStringLiteral("The settings could not be saved:\n\n") + why);
}

} // namespace tonvik
