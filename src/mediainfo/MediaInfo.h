#pragma once
#include "mediainfo/Mp3Info.h"
#include "mediainfo/TagFile.h"

namespace tonvik {
struct Core;

// The MPEG header labels and the ID3v1 tag of the track that starts, and the
// tag writer of the Track Info window.
class MediaInfo {
public:
    explicit MediaInfo(Core& c) : c(c) {}
    void GetMP3Info();
    void ClearInf();
    // Labels 10-12 and displays 4 and 5 go blank together.
    void ClearAudioFacts();

    // The tags of other formats of the track that starts (ID3v2, Vorbis, MP4...),
    // read once; the cover bytes only when covers are looked up.
    void ReadTags(bool withCover);
    const TrackTags& tags() const { return m_tags; }
    // The file's other tags say something to find a cover by (an album or an
    // embedded picture); an untagged WAV leaves the cover as it is.
    bool TagsNameACover() const { return hasTags() && (!m_tags.fields.album.isEmpty() || !m_tags.cover.isEmpty()); }
    // Labels 10-12 and displays 4 and 5 from the file's audio properties, for
    // formats without an MPEG header to read.
    void ShowTagFacts();
    // The best tag's fields: ID3v1 where the playing file has one, else the others.
    QString BestTitle() const;
    QString BestArtist() const;
    QString BestAlbum() const;
    // The Track Info boxes for the playing file.
    TagBoxes InfoBoxes() const;

    struct SaveOutcome {
        TagWrite result = TagWrite::TooShort;
        bool releasedPlayer = false; // the file was the player's: the window's refresh goes off
        bool resumed = false;        // playback started again: the refresh comes back on
    };
    // Writes the boxes as a tag into boxes.fileName and tells the user how it
    // went. The player's own file is released for the write and, when it was
    // playing, started again at the same position.
    SaveOutcome SaveIDTag(const TagBoxes& boxes);

private:
    bool hasIdTag() const;
    bool hasTags() const;
    Core& c;
    TrackTags m_tags;
    QString m_tagsPath;  // the file m_tags belongs to
    QString m_idTagPath; // the file whose ID3v1 tag IDTag holds, "" for none
};

} // namespace tonvik
