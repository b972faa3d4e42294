#pragma once
#include <QString>

namespace tonvik {

// A quick look at a local file's first bytes, before it is handed to the
// pipeline to follow another without a gap: a file no element of the
// registry can read would break off the stream it was to follow.
class GstFileCheck {
public:
    // False only when the file plainly cannot play: empty, unreadable, or of
    // a type that no demuxer, parser or decoder takes. One small read.
    static bool playable(const QString& path);
};

} // namespace tonvik
