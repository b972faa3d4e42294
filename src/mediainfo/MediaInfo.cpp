/*
 * Holds two sets of tags, ID3v1 and those of other formats, each with the path it was read from. A
 * set counts only while its path equals m_song, so changing the song disowns the old tags without
 * clearing them. readTags() reads whatever m_song names, so the song has to be set first. The
 * getters choose field by field, and saved() takes over what a save reports.
 */
#include "mediainfo/MediaInfo.h"

#include "common/Paths.h"
#include "common/NumberText.h"
#include "mediainfo/TagText.h"

#include <QFile>

namespace tonvik {

void MediaInfo::getMP3Info(const QString& path)
{
    m_song = path;
    // Cleared before the tests below, so each early return leaves the song without an ID3v1 tag.
    m_idTag = IDTag{};
    m_idTagPath.clear();
    if (path.isEmpty() || !fileExists(path))
        return;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return; // locked or unreadable: as if missing
    const Mp3Read r = readMp3Info(f);
    f.close();
    if (!r.read)
        return;
    // Sent whenever the read succeeded, with or without an ID3v1 tag.
    emit audioFacts(r.bitRate, r.freq, r.mode);
    if (r.hasTag) {
        m_idTag = r.tag;
        m_idTagPath = path;
    }
}

void MediaInfo::readTags(bool withCover)
{
    m_tagsPath = m_song;
    m_tags = readTrackTags(m_tagsPath, withCover);
}

void MediaInfo::showTagFacts()
{
    if (!hasTags() || !m_tags.audio.known())
        return;
    const FactTexts t = audioFactTexts(m_tags.audio);
    emit audioFacts(t.bitRate, t.freq, t.mode);
}

bool MediaInfo::hasIdTag() const
{
    return !m_idTagPath.isEmpty() && m_idTagPath == m_song;
}
bool MediaInfo::hasTags() const
{
    return m_tags.read && m_tagsPath == m_song;
}

namespace {
// The texts of a tag richer than ID3v1 take the boxes whole.
bool isRich(const TrackTags& t)
{
    return t.ownTags || t.kind == TagKind::Flac || t.kind == TagKind::Ogg || t.kind == TagKind::Mp4 ||
           t.kind == TagKind::Wav;
}
} // namespace

QString MediaInfo::bestTitle() const
{
    // Each field falls back alone: with a title but an empty artist in the other tags, the title
    // comes from here and the artist from ID3v1.
    if (hasTags() && !m_tags.fields.title.isEmpty())
        return m_tags.fields.title;
    return hasIdTag() ? tagFieldText(m_idTag.title) : QString();
}

QString MediaInfo::bestArtist() const
{
    if (hasTags() && !m_tags.fields.artist.isEmpty())
        return m_tags.fields.artist;
    return hasIdTag() ? m_idTag.artist : QString();
}

QString MediaInfo::bestAlbum() const
{
    if (hasTags() && !m_tags.fields.album.isEmpty())
        return m_tags.fields.album;
    return hasIdTag() ? m_idTag.album : QString();
}

TagBoxes MediaInfo::infoBoxes() const
{
    if (hasTags() && isRich(m_tags)) {
        TagBoxes b = boxesFromFields(m_tags.fields, m_song);
        if (hasIdTag()) {
            // What the richer tag leaves empty, the ID3v1 tag may still say.
            const TagBoxes v1 = tagBoxesFromIdTag(m_idTag, m_song);
            // The pairs hold pointers, so the assignment writes into b itself; a box that already
            // has text stays.
            for (auto [rich, old] : {std::pair{&b.title, &v1.title},
                                     {&b.artist, &v1.artist},
                                     {&b.album, &v1.album},
                                     {&b.comment, &v1.comment},
                                     {&b.year, &v1.year}})
                if (rich->isEmpty())
                    *rich = *old;
        }
        return b;
    }
    if (hasIdTag())
        return tagBoxesFromIdTag(m_idTag, m_song);
    // No tag of this file: never the boxes of the MPEG file played before.
    return tagBoxesFromIdTag(IDTag{}, m_song);
}

void MediaInfo::saved(const QString& path, const TagSaveReport& report)
{
    if (report.hasId3v1) {
        m_idTag = tagFromRecord(report.record);
        m_idTagPath = path;
    }
    // The saved path need not be the one m_tags was read from; tags of another file stay as they
    // are.
    if (m_tagsPath == path) {
        const QByteArray cover = m_tags.cover; // a save leaves the pictures as they were
        m_tags = report.after;
        m_tags.cover = cover;
    }
}

} // namespace tonvik
