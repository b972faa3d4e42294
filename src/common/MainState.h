#pragma once
// The main window's run-time state shared by playback, the clock, the skin
// code and the other windows.
#include <QString>
#include <QStringList>
#include <cstdint>

namespace tonvik {

struct MainState {
    int16_t TwipX = 15, TwipY = 15;
    int16_t TNum = 1;
    QString SongPath, SongName;
    double SongLen = 0, Elapsed = 0, Remain = 0;
    int32_t TimeDisp = 0;
    bool TimeFlag = false;
    QString Dev; // "DX", "Delay" or ""
    bool Stereo = false, Playing = false, Paused = false, Intro = false, STP = false;
    bool Repeat = false, Shuffle = false, Random = false, Mute = false;
    int32_t RptA = 0, RptB = 0;
    bool InternetFile = false;
    int16_t HFlag = 0, Small = 0;
    QString LastCover, PLCover;
    int16_t ScrollStart = 1;
    int16_t SlideFlag = 0;
    int16_t LastIndex = 0;
    QString AddName, AddPath, AddTitle;

    // Audio controls.
    float Balance = 0.5f;
    int16_t SavedVolume = 0; // percent at the moment of muting

    // Clock and on/off list.
    QString DowS;
    QStringList AutoList;
    int16_t SnoozeCount = 0;

    // Windows other Parts look at.
    bool PrefsVisible = false;
};

} // namespace tonvik
