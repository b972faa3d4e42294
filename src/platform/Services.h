#pragma once
// Every outside effect of the player goes through one of these; the main
// window is handed them at start-up and tests hand it fakes.

namespace tonvik {

class SettingsStore;
class Dialogs;
class Screen;
class Clock;
class MediaEngineFactory;
class WaveVolume;
class Launcher;
class Tray;
class SleepInhibitor;
class WindowSystem;
class ProgramDirs;
class SinkLevels;
class WakeTimer;
class SoundFilter;

struct Services {
    SettingsStore* settings = nullptr;
    Dialogs* dialogs = nullptr;
    Screen* screen = nullptr;
    Clock* clock = nullptr;
    MediaEngineFactory* engines = nullptr;
    WaveVolume* volume = nullptr;
    Launcher* launcher = nullptr;
    Tray* tray = nullptr;
    SleepInhibitor* inhibitor = nullptr; // keeps the machine awake for an alarm
    WindowSystem* windows = nullptr;     // task bar, topmost band, moves
    const ProgramDirs* dirs = nullptr;   // the program folder and where written files go
    SinkLevels* sink = nullptr;          // an alarm raises a muted desktop (may be missing)
    WakeTimer* wake = nullptr;           // wakes the machine for an alarm (may be missing)
    SoundFilter* sound = nullptr;        // ReplayGain and equalizer of the engine's sound (may be missing)
};

} // namespace tonvik
