#pragma once
// The MPEG frame header and the ID3v1 tag as plain data: reading them from a
// file, turning the tag into the Track Info boxes and back, and writing a tag.
// No window and no player state here, so tests and the fuzzer drive it directly.
#include "common/NumberText.h"
#include "mediainfo/IDTag.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

class QIODevice;

namespace tonvik {

// Cells of W characters; the header bits pick one.
inline constexpr const char* kBitRateTable = "144 16  32  48  56  64  80  96  112 128 160 192 224 256 320 ";
inline constexpr const char* kFreqTable = "44 48 32 ?? ";
inline constexpr const char* kModeTable = "stereo  jstereo dualch  mono    ";

// The cell of `table` selected by bits lo..hi of b, blanks trimmed; "" when the
// cell lies beyond the end of the table.
QString getBitsText(uint8_t b, int lo, int hi, int w, const QString& table);

// The 81 genre names; position = genre number + 1, position 0 "Unknown".
const QStringList& genreNames();

// The tag of a file is its last 128 bytes when they begin with "TAG"; any other
// "tag" text near the end (inside an APE footer, in the audio) is none.
// Returns false (and leaves `tag` alone) when `record` is no such tag.
bool parseTagText(const QByteArray& record, IDTag& tag);

struct Mp3Read {
    bool read = false; // false: shorter than 256 bytes or unreadable
    QString bitRate, freq, mode;
    bool hasTag = false;
    IDTag tag; // reset values when there is no tag
};

// Reads the header and the tag from an open device. The header is the first
// frame after a leading ID3v2 tag that is followed by a second good frame,
// searched for over 64 KiB; without one, the first four bytes as they are.
Mp3Read readMp3Info(QIODevice& dev);

// The Track Info window's boxes.
struct TagBoxes {
    QString fileName, title, artist, album, year, track, comment;
    int genrePos = 0;  // position in genreNames(); -1 for none
    QString genre;     // the genre box's text: one of genreNames(), or any text for a richer tag
    bool rich = false; // from a tag richer than ID3v1: whole texts, dates, totals, free genres
};

// What the boxes show for a tag: text up to the first zero byte, blanks trimmed.
// The track number is shown only when the byte before it is zero (ID3v1.1);
// otherwise that byte is the last comment letter and the tag has no track.
TagBoxes tagBoxesFromIdTag(const IDTag& tag, const QString& fileName);

// The 128 bytes of a tag from the boxes: Latin-1, blank-filled, cut to width.
// A track number other than 0 gets the zero byte before it.
QByteArray buildTagRecord(const TagBoxes& boxes);

// The record as the program-wide tag.
IDTag tagFromRecord(const QByteArray& record);

enum class TagWrite { TooShort, CannotWrite, Updated, Added, Failed };

// How a tag save from the Track Info window went.
struct SaveOutcome {
    TagWrite result = TagWrite::TooShort;
    QString message;             // what the user was told, "" for nothing
    bool releasedPlayer = false; // the file was the player's: the window's refresh goes off
    bool resumed = false;        // playback started again: the refresh comes back on
};

// A Track Info save: the boxes, and the boxes as they were shown, so only
// what the user changed is written (without them every box counts).
struct TagSaveRequest {
    TagBoxes boxes;
    std::optional<TagBoxes> shown;
};

// Whether and how a tag write would go, without writing: TooShort for files
// under 256 bytes, CannotWrite when the file cannot be opened for writing or
// is marked read-only, else Updated (the last 128 bytes begin with "TAG") or
// Added.
TagWrite probeTagWrite(const QString& path);

// Why a tag cannot be written to the file, in words for a message; "" when
// nothing stands in the way.
QString tagWriteTrouble(const QString& path);

// Writes the record over a real tag or appends it; nothing else of the file
// changes. A write that fails part-way puts the old bytes back.
TagWrite writeTag(const QString& path, const QByteArray& record);

} // namespace tonvik
