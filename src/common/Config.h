#pragma once
// The stored settings, one program-wide variable per key. Read once at start,
// written back at exit (Path at once, by the file dialogs).
#include "common/MediaKinds.h"

#include <QString>
#include <cstdint>

namespace tonvik {

// Where the settings live in the store: program name and section.
inline const QString SettingsApp = QStringLiteral("tonvikprodx");
inline const QString SettingsSection = QStringLiteral("config");

struct Config {
    QString Path;
    int16_t WinOnTop = 0;
    int16_t WinSnap = 0;
    int16_t WinSavePos = 0;
    int16_t Auto = 0;
    int16_t Snooze = 0;
    int16_t SnoozeMode = 0;
    QString SnoozeTime = QStringLiteral("23:59");
    int16_t SnoozeHide = 0;
    int16_t ExitMode = 0;
    int16_t StartMd = 0;
    int16_t StartMin = 0;
    int16_t StartMute = 0;
    QString StartFile;
    QString Skin;
    QString SkinPath;
    QString SkinImport;
    int16_t TimeFmt = 0;
    QString VisPLPath;
    int16_t ClearPLFirst = 0;
    int16_t AutoPlay = 0;
    QString ValidExt = DefaultMediaExtensions();
    int16_t PBOverlap = 0;
    int16_t ScrollName = 0;
    int16_t UseTagCover = 0;
    int16_t FriendlyNames = 1;
    int32_t X = 0;
    int32_t Y = 0;
    int16_t LastTrack = 0;
    QString LastCover;

    bool friendly() const { return FriendlyNames > 0; }
};

} // namespace tonvik
