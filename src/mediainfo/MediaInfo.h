#pragma once

namespace tonvik {
struct Core;

// The MPEG header labels and the ID3v1 tag of the track that starts.
class MediaInfo {
public:
    explicit MediaInfo(Core& c) : c(c) {}
    void GetMP3Info();
    void ClearInf();

private:
    Core& c;
};

} // namespace tonvik
