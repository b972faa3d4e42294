#pragma once
// The stored settings, one field per key. Read once at start, written back at
// exit (Path at once, by the file dialogs); ConfigOwner holds the one copy.
#include "common/MediaKinds.h"

#include <QString>
#include <cstdint>

namespace tonvik {

// Where the settings live in the store: program name and section.
inline const QString kSettingsApp = QStringLiteral("tonvikprodx");
inline const QString kSettingsSection = QStringLiteral("config");

struct Config {
    QString path;
    int16_t winOnTop = 0;
    int16_t winSnap = 0;
    int16_t saveWindowPosition = 0;
    int16_t autoOnOff = 0;
    int16_t snooze = 0;
    int16_t snoozeMode = 0;
    QString snoozeTime = QStringLiteral("23:59");
    int16_t snoozeHide = 0;
    int16_t exitMode = 0;
    int16_t startMd = 0;
    int16_t startMin = 0;
    int16_t startMute = 0;
    QString startFile;
    QString skin;
    QString skinPath;
    QString skinImport;
    int16_t timeFmt = 0;
    QString visPlPath;
    int16_t clearPlaylistFirst = 0;
    int16_t autoPlay = 0;
    QString validExtensions = defaultMediaExtensions();
    int16_t playbackOverlap = 0;
    int16_t scrollName = 0;
    int16_t useTagCover = 0;
    int16_t friendlyNames = 1;
    int32_t x = 0;
    int32_t y = 0;
    int16_t lastTrack = 0;
    QString lastCover;
    // The alarm: fade length in seconds (0..600), how late a missed on time
    // may still sound in minutes, raising a muted desktop and to what percent.
    int16_t alarmFade = 30;
    int16_t alarmLate = 120;
    int16_t alarmUnmute = 1;
    int16_t alarmFloor = 50;

    bool friendly() const { return friendlyNames > 0; }
};

} // namespace tonvik
