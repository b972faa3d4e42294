#pragma once
#include "mediainfo/Mp3Info.h"

#include <QObject>

namespace tonvik {
namespace fakes {
struct StateAccess; // tests set up a state directly
}

// The MPEG header facts and the ID3v1 tag of the track that starts. It owns
// the tag; the tag writer of the Track Info window replaces it.
class MediaInfo : public QObject {
    Q_OBJECT
    friend struct fakes::StateAccess;

public:
    void GetMP3Info(const QString& path);
    const IDTagT& tag() const { return IDTag; }
    // A tag written into the file that plays.
    void SetTag(const IDTagT& tag) { IDTag = tag; }

signals:
    // The header's text for the bit-rate, frequency and mode labels.
    void mpegInfo(const QString& bitRate, const QString& freq, const QString& mode);

private:
    IDTagT IDTag;
};

} // namespace tonvik
