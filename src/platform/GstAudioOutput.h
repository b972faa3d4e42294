#pragma once

typedef struct _GstElement GstElement;

namespace tonvik {

// Where an engine's sound and pictures go. Headless (TONVIK_HEADLESS set):
// fakesink sync=true for both. Otherwise the sound goes to the desktop's sound
// server (pulsesink, the player's own named stream) when one answers, else to
// the card; video is left to playbin's own choice. Either may be null.
struct OutputSinks {
    GstElement* audio = nullptr;
    GstElement* video = nullptr;
};
OutputSinks makeOutputSinks();

// True when TONVIK_HEADLESS is set, non-empty and not "0".
bool engineHeadless();

// True when a sound server (PulseAudio, or PipeWire's pulse service) runs for
// this user and takes a connection; asked once per process.
bool soundServerRuns();

} // namespace tonvik
