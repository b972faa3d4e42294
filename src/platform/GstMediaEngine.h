#pragma once
#include "platform/MediaEngine.h"

namespace tonvik {

// GStreamer playbin, one pipeline per track. Headless (TONVIK_HEADLESS set):
// fakesink sync=true for audio and video.
class GstEngineFactory : public MediaEngineFactory {
public:
    std::unique_ptr<MediaEngine> create() override;
};

} // namespace tonvik
