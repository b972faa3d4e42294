#pragma once
#include "mediainfo/Mp3Info.h"
#include "mediainfo/TagFile.h"
#include "mediainfo/TagSaver.h"

#include <QObject>

namespace tonvik {
namespace fakes {
struct StateAccess; // tests set up a state directly
}

// The MPEG header facts and the tags of the track that starts: the ID3v1 tag
// and the tags of other formats. It owns them; the tag writer of the Track
// Info window replaces them after a save.
class MediaInfo : public QObject {
    Q_OBJECT
    friend struct fakes::StateAccess;

public:
    // The file that plays now; the tags read belong to it or to none.
    void setSong(const QString& path) { m_song = path; }
    const QString& song() const { return m_song; }
    // Reads the MPEG header and the ID3v1 tag of `path`, which becomes the song.
    void getMP3Info(const QString& path);
    const IDTag& tag() const { return m_idTag; }

    // The tags of other formats of the song (ID3v2, Vorbis, MP4...), read
    // once; the cover bytes only when covers are looked up.
    void readTags(bool withCover);
    const TrackTags& tags() const { return m_tags; }
    // The file's other tags say something to find a cover by (an album or an
    // embedded picture); an untagged WAV leaves the cover as it is.
    bool tagsNameACover() const { return hasTags() && (!m_tags.fields.album.isEmpty() || !m_tags.cover.isEmpty()); }
    // The audio facts from the file's properties, for formats without an MPEG
    // header to read.
    void showTagFacts();
    // The richest tag's fields: the file's own tag (ID3v2, Vorbis, MP4, APE,
    // RIFF) where it has one, ID3v1 for what that leaves empty.
    QString bestTitle() const;
    QString bestArtist() const;
    QString bestAlbum() const;
    // The Track Info boxes for the playing file.
    TagBoxes infoBoxes() const;

    // After a save into `path`: what the file holds now. A format that got no
    // ID3v1 keeps the record as it was.
    void saved(const QString& path, const TagSaveReport& report);
    // The worker that writes tags.
    TagSaver& saver() { return m_saver; }

signals:
    // The text of the bit-rate, frequency and mode labels of the song.
    void audioFacts(const QString& bitRate, const QString& freq, const QString& mode);

private:
    bool hasIdTag() const;
    bool hasTags() const;
    QString m_song;
    IDTag m_idTag;
    TrackTags m_tags;
    QString m_tagsPath;  // the file m_tags belongs to
    QString m_idTagPath; // the file whose ID3v1 tag m_idTag holds, "" for none
    TagSaver m_saver;
};

} // namespace tonvik
