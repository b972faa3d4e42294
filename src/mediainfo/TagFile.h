#pragma once
// The tags of every format TagLib knows (ID3v2, APE, Vorbis comments of
// OGG/Opus/FLAC, MP4 atoms, WMA): the common fields, the audio properties and
// the front cover, and writing the fields back into the tags a file already has.
// The player's own ID3v1 reader and writer stay in Mp3Info.h; nothing here
// reads or writes an ID3v1 tag.
#include <QByteArray>
#include <QString>

namespace tonvik {

struct TagFields {
    QString title, artist, album, comment, genre;
    unsigned year = 0, track = 0;
    bool operator==(const TagFields&) const = default;
};

struct AudioFacts {
    int kbps = 0;       // 0 when unknown
    int sampleRate = 0; // Hz; 0 when unknown (tracker modules, broken files)
    int channels = 0;
    bool known() const { return sampleRate > 0; }
};

struct TrackTags {
    bool read = false; // TagLib knows the format and could parse the file
    TagFields fields;  // ID3v2 before APE for MPEG files; ID3v1 left out
    AudioFacts audio;
    QByteArray cover;     // the encoded front cover (else the first picture), "" for none
    bool ownTags = false; // has a tag that SaveTrackTags updates
    bool mpeg = false;    // MPEG audio: the one format whose own tag ID3v1 is
};

// Reads a local file; an address, a missing file or an unknown format gives
// read == false. The cover bytes are copied only when asked for.
TrackTags readTrackTags(const QString& path, bool withCover);

enum class TagSave {
    Saved,  // every tag the file has was updated
    NoTags, // the file has no tag of its own to update: nothing was written
    Failed, // TagLib could not open or write the file
};

// Writes the fields into the file's existing ID3v2 tag (MPEG), its Vorbis
// comment (OGG, Opus, FLAC; a FLAC's ID3v2 too) or its MP4 tag. Creates no tag.
// An empty genre leaves the genre as it was.
TagSave saveTrackTags(const QString& path, const TagFields& fields);

} // namespace tonvik
