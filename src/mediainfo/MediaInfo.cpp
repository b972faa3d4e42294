#include "mediainfo/MediaInfo.h"

#include "common/Paths.h"
#include "common/NumberText.h"
#include "mediainfo/TagText.h"

#include <QFile>

namespace tonvik {

void MediaInfo::GetMP3Info(const QString& path)
{
    m_song = path;
    IDTag = IDTagT{};
    m_idTagPath.clear();
    if (path.isEmpty() || !FileExists(path))
        return;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return; // locked or unreadable: as if missing
    const Mp3Read r = ReadMp3Info(f);
    f.close();
    if (!r.read)
        return;
    emit audioFacts(r.bitRate, r.freq, r.mode);
    if (r.hasTag) {
        IDTag = r.tag;
        m_idTagPath = path;
    }
}

void MediaInfo::ReadTags(bool withCover)
{
    m_tagsPath = m_song;
    m_tags = ReadTrackTags(m_tagsPath, withCover);
}

void MediaInfo::ShowTagFacts()
{
    if (!hasTags() || !m_tags.audio.known())
        return;
    const FactTexts t = AudioFactTexts(m_tags.audio);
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

QString MediaInfo::BestTitle() const
{
    const QString v1 = hasIdTag() ? TagFieldText(IDTag.Title) : QString();
    return !v1.isEmpty() || !hasTags() ? v1 : m_tags.fields.title;
}

QString MediaInfo::BestArtist() const
{
    return hasIdTag() || !hasTags() ? IDTag.Artist : m_tags.fields.artist;
}

QString MediaInfo::BestAlbum() const
{
    return hasIdTag() || !hasTags() ? IDTag.Album : m_tags.fields.album;
}

TagBoxes MediaInfo::InfoBoxes() const
{
    if (hasIdTag())
        return TagBoxesFromIDTag(IDTag, m_song);
    if (hasTags())
        return BoxesFromFields(m_tags.fields, m_song);
    // No tag of this file: never the boxes of the MPEG file played before.
    return TagBoxesFromIDTag(IDTagT{}, m_song);
}

void MediaInfo::Saved(const QString& path, const QByteArray& record)
{
    if (ProbeTagWrite(path) == TagWrite::Updated) {
        IDTag = TagFromRecord(record);
        m_idTagPath = path;
    }
    if (m_tagsPath == path)
        ReadTags(!m_tags.cover.isEmpty());
}

} // namespace tonvik
