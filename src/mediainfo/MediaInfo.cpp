#include "mediainfo/MediaInfo.h"

#include "common/Paths.h"
#include "common/NumberText.h"
#include "mediainfo/TagText.h"

#include <QFile>

namespace tonvik {

void MediaInfo::getMP3Info(const QString& path)
{
    m_song = path;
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

QString MediaInfo::bestTitle() const
{
    const QString v1 = hasIdTag() ? tagFieldText(m_idTag.title) : QString();
    return !v1.isEmpty() || !hasTags() ? v1 : m_tags.fields.title;
}

QString MediaInfo::bestArtist() const
{
    return hasIdTag() || !hasTags() ? m_idTag.artist : m_tags.fields.artist;
}

QString MediaInfo::bestAlbum() const
{
    return hasIdTag() || !hasTags() ? m_idTag.album : m_tags.fields.album;
}

TagBoxes MediaInfo::infoBoxes() const
{
    if (hasIdTag())
        return tagBoxesFromIdTag(m_idTag, m_song);
    if (hasTags())
        return boxesFromFields(m_tags.fields, m_song);
    // No tag of this file: never the boxes of the MPEG file played before.
    return tagBoxesFromIdTag(IDTag{}, m_song);
}

void MediaInfo::saved(const QString& path, const QByteArray& record)
{
    if (probeTagWrite(path) == TagWrite::Updated) {
        m_idTag = tagFromRecord(record);
        m_idTagPath = path;
    }
    if (m_tagsPath == path)
        readTags(!m_tags.cover.isEmpty());
}

} // namespace tonvik
