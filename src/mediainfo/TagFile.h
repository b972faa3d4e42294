#pragma once
// The tags of every format TagLib knows (ID3v2, APE, Vorbis comments of
// OGG/Opus/FLAC, MP4 atoms, RIFF INFO, WMA): the common fields, the audio
// properties and the front cover, and writing the fields the user changed back
// into a file's own tags. The player's own ID3v1 reader and writer stay in
// Mp3Info.h; nothing here reads or writes an ID3v1 tag.
#include <QByteArray>
#include <QString>

#include <optional>

namespace TagLib { // NOLINT(readability-identifier-naming): TagLib's own
class File;
class IOStream;
} // namespace TagLib

namespace tonvik {

struct TagFields {
    QString title, artist, album, comment, genre;
    unsigned year = 0, track = 0;
    QString date;      // as the tag has it: "2021-05-03", "2021"
    QString trackText; // as the tag has it: "3/12", "3"
    bool operator==(const TagFields&) const = default;
};

struct AudioFacts {
    int kbps = 0;       // 0 when unknown
    int sampleRate = 0; // Hz; 0 when unknown (tracker modules, broken files)
    int channels = 0;
    int lengthMs = 0;
    bool known() const { return sampleRate > 0; }
};

// The kinds of file whose own tags the player writes.
enum class TagKind { None, Mpeg, Flac, Ogg, Mp4, Wav, Other };

struct TrackTags {
    bool read = false; // TagLib knows the format and could parse the file
    TagFields fields;  // ID3v2 before APE for MPEG files; ID3v1 left out
    AudioFacts audio;
    QString albumArtist;  // "" for none
    QByteArray cover;     // the encoded front cover (else the first picture), "" for none
    bool ownTags = false; // has a tag of its own richer than ID3v1
    bool mpeg = false;    // MPEG audio: the one format whose own tag ID3v1 is
    TagKind kind = TagKind::None;
};

// Reads a local file; an address, a missing file or an unknown format gives
// read == false. The cover bytes are copied only when asked for.
TrackTags readTrackTags(const QString& path, bool withCover);
// The same through a stream (the save's checked reads of a copy).
TrackTags readTrackTags(TagLib::IOStream& stream, bool withCover);

// What the user changed in the Track Info boxes; a field left out stays as
// the file has it. Texts as typed: a date, "3" or "3/12", a free genre.
struct TagEdits {
    std::optional<QString> title, artist, album, comment, date, track, genre;
    bool any() const { return title || artist || album || comment || date || track || genre; }
};

enum class TagSave {
    Saved,       // the file's own tags took the edits
    NotWritable, // a kind of file whose tags the player does not write
    Failed,      // TagLib refused the save
    Damaged,     // the file's own layout would have TagLib write where it must not
    TagDamaged,  // the file's tag claims more room than the file has
};

// Opens the stream as a TagLib file, applies the edits to its own tags (the
// ones it has; a FLAC, WAV or MP4 without any gets its usual one) and saves.
// Everything else in the tags stays: other frames, pictures, the track
// total when only the number changes, the ID3v2 version.
TagSave saveTagEdits(TagLib::IOStream& stream, const TagEdits& edits);

// The track text after an edit: "4" into "3/12" gives "4/12"; "" for none.
QString editedTrack(const QString& old, const QString& typed);

} // namespace tonvik
