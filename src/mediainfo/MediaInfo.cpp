#include "mediainfo/MediaInfo.h"

#include "app/Core.h"
#include "common/Paths.h"
#include "common/VbText.h"
#include "mediainfo/TagText.h"
#include "mediainfo/TrackTagWrite.h"
#include "platform/Dialogs.h"
#include "platform/MediaEngine.h"
#include "playback/Playback.h"
#include "skin/BitmapText.h"

#include <QFile>

namespace tonvik {

void MediaInfo::GetMP3Info()
{
    c.IDTag = IDTagT{};
    m_idTagPath.clear();
    const QString path = c.st.SongPath;
    if (path.isEmpty() || !FileExists(path))
        return;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return; // locked or unreadable: as if missing
    const Mp3Read r = ReadMp3Info(f);
    f.close();
    if (!r.read)
        return;
    c.face.setLabel(10, r.bitRate);
    c.text->SetDD(4, Val(r.bitRate));
    c.face.setLabel(11, r.freq);
    c.text->SetDD(5, Val(r.freq));
    c.face.setLabel(12, r.mode);
    if (r.hasTag) {
        c.IDTag = r.tag;
        m_idTagPath = path;
    }
}

void MediaInfo::ReadTags(bool withCover)
{
    m_tagsPath = c.st.SongPath;
    m_tags = ReadTrackTags(m_tagsPath, withCover);
}

void MediaInfo::ShowTagFacts()
{
    if (!hasTags() || !m_tags.audio.known())
        return;
    const FactTexts t = AudioFactTexts(m_tags.audio);
    c.face.setLabel(10, t.bitRate);
    c.text->SetDD(4, Val(t.bitRate));
    c.face.setLabel(11, t.freq);
    c.text->SetDD(5, Val(t.freq));
    c.face.setLabel(12, t.mode);
}

bool MediaInfo::hasIdTag() const { return !m_idTagPath.isEmpty() && m_idTagPath == c.st.SongPath; }
bool MediaInfo::hasTags() const { return m_tags.read && m_tagsPath == c.st.SongPath; }

QString MediaInfo::BestTitle() const
{
    const QString v1 = hasIdTag() ? TagFieldText(c.IDTag.Title) : QString();
    return !v1.isEmpty() || !hasTags() ? v1 : m_tags.fields.title;
}

QString MediaInfo::BestArtist() const
{
    return hasIdTag() || !hasTags() ? c.IDTag.Artist : m_tags.fields.artist;
}

QString MediaInfo::BestAlbum() const
{
    return hasIdTag() || !hasTags() ? c.IDTag.Album : m_tags.fields.album;
}

TagBoxes MediaInfo::InfoBoxes() const
{
    if (hasIdTag())
        return TagBoxesFromIDTag(c.IDTag, c.st.SongPath);
    if (hasTags())
        return BoxesFromFields(m_tags.fields, c.st.SongPath);
    // No tag of this file: never the boxes of the MPEG file played before.
    return TagBoxesFromIDTag(IDTagT{}, c.st.SongPath);
}

void MediaInfo::ClearAudioFacts()
{
    for (int n : {10, 11, 12})
        c.face.setLabel(n, QString());
    // The displays show the labels' numbers: 0 draws blank cells.
    c.text->SetDD(4, 0.0);
    c.text->SetDD(5, 0.0);
}

void MediaInfo::ClearInf()
{
    c.face.setLabel(1, QStringLiteral(":"));
    for (int n : {4, 13})
        c.face.setLabel(n, QString());
    ClearAudioFacts();
    c.face.iSlider[1].visible = false;
    c.face.notify(Face::Part::Slider, 1);
}

MediaInfo::SaveOutcome MediaInfo::SaveIDTag(const TagBoxes& boxes)
{
    SaveOutcome out;
    const QString f = boxes.fileName;
    const QString failed = QStringLiteral("Error writing tag (is file in use?)!");

    // Check before anything is released, so a file that cannot take the tag
    // leaves playback alone.
    out.result = f.isEmpty() ? TagWrite::CannotWrite : ProbeTagWrite(f);
    if (out.result == TagWrite::TooShort)
        return out;
    if (out.result == TagWrite::CannotWrite) {
        c.svc.dialogs->message(failed);
        return out;
    }

    const QByteArray record = BuildTagRecord(boxes);
    const bool players = f == c.st.SongPath;
    double position = 0;
    bool wasPlaying = false;
    if (players) {
        if (MediaEngine* e = c.playback->engine())
            position = e->CurrentPosition();
        wasPlaying = c.st.Playing;
        c.playback->CleanUP();
        out.releasedPlayer = true;
    }

    out.result = WriteTrackTags(f, record, boxes);
    const bool written = out.result == TagWrite::Updated || out.result == TagWrite::Added;
    if (players && written) {
        // What the file holds now; a format that got no ID3v1 keeps the record as it was.
        if (ProbeTagWrite(f) == TagWrite::Updated) {
            c.IDTag = TagFromRecord(record);
            m_idTagPath = f;
        }
        if (m_tagsPath == f)
            ReadTags(!m_tags.cover.isEmpty());
    }

    if (players && wasPlaying) {
        if (c.playback->StartEngine(f, position)) {
            c.Timer1.start();
            out.resumed = true;
        } else {
            c.playback->StopIt();
        }
    }

    if (out.result == TagWrite::Updated)
        c.svc.dialogs->message(QStringLiteral("Tag Updated!"));
    else if (out.result == TagWrite::Added)
        c.svc.dialogs->message(QStringLiteral("Tag Added!"));
    else if (out.result == TagWrite::CannotWrite)
        c.svc.dialogs->message(failed);
    return out;
}

} // namespace tonvik
