#include "app/PlayerPort.h"

#include "app/CommandLine.h"
#include "app/Commands.h"
#include "cover/CoverArt.h"
#include "playlist/Playlist.h"
#include "face/FaceBinder.h"
#include "app/Lifecycle.h"
#include "common/FileNames.h"
#include "common/Paths.h"
#include "common/NumberText.h"
#include "mediainfo/MediaInfo.h"
#include "mediainfo/Mp3Info.h"
#include "mediainfo/TagFile.h"
#include "platform/LocalPeer.h"
#include "playback/Playback.h"
#include "skin/Sliders.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QUrl>

namespace tonvik {

PlayerPort::PlayerPort(const Parts& parts) : m_parts(parts)
{
    // What the media controls show changes when playback, the playlist or the
    // cover says so; each second's time tick lets a jump be told as a seek.
    const Playback* pb = &m_parts.controls.playback;
    for (auto sig : {&Playback::trackChanging, &Playback::stopped, &Playback::stateChanged, &Playback::levelsReset})
        connect(pb, sig, this, &MprisPort::changed);
    connect(pb, &Playback::trackOpening, this, [this] {
        ++m_starts;
        emit changed();
    });
    connect(pb, &Playback::songRenamed, this, &MprisPort::changed);
    connect(pb, &Playback::trackStarted, this, &MprisPort::changed);
    connect(pb, &Playback::timeShown, this, &MprisPort::changed);
    connect(pb, &Playback::rateChanged, this, &MprisPort::changed);
    connect(pb, &Playback::volumeChanged, this, &MprisPort::changed);
    connect(pb, &Playback::volumeFollowed, this, &MprisPort::changed);
    const Playlist* pl = &m_parts.pl;
    connect(pl, &Playlist::rowsInserted, this, &MprisPort::changed);
    connect(pl, &Playlist::rowsRemoved, this, &MprisPort::changed);
    connect(pl, &Playlist::modelReset, this, &MprisPort::changed);
    connect(pl, &Playlist::dataChanged, this, &MprisPort::changed);
    connect(&m_parts.cover, &CoverArt::nowPlayingChanged, this, &MprisPort::changed);
}

MprisState PlayerPort::state() const
{
    const PlaybackState& st = m_parts.controls.playback.state();
    MprisState s;
    s.status = !st.playing ? MprisState::Status::Stopped
               : st.paused ? MprisState::Status::Paused
                           : MprisState::Status::Playing;
    s.repeat = st.repeat;
    s.shuffle = st.shuffle;
    s.rate = 0.5 + double(st.rateValue);
    s.volume = double(st.volume);
    s.count = m_parts.pl.count();
    if (st.current < 1 || st.current > s.count)
        return s;
    s.track = st.current;
    s.starts = m_starts;
    // A track that opens is at its start, not where the last one stood.
    s.position = st.playing && !m_parts.controls.playback.opening() ? st.elapsed : 0;
    s.length = st.playing ? st.songLength : 0;
    const QString path = st.playing ? st.songPath : m_parts.pl.path(st.current - 1);
    s.title = st.playing ? st.songName : m_parts.pl.name(st.current - 1);
    if (isInternetAddress(path))
        s.url = path;
    else if (!path.isEmpty())
        s.url = fileUrl(path);
    // The ID3v1 record belongs to the MPEG file started last; other formats
    // have theirs read when they start.
    const QString ext = fileSuffix(getFileName(path)).toUpper();
    const bool mpeg = ext == u"MP3" || ext == u"MP2" || ext == u"MPA";
    if (st.playing && (mpeg || m_parts.mediainfo.tags().read)) {
        const MediaInfo& info = m_parts.mediainfo;
        s.artist = tagFieldText(info.bestArtist());
        s.album = tagFieldText(info.bestAlbum());
        // The list may show "Artist - Title"; the media controls have a field for each.
        if (!info.bestTitle().isEmpty())
            s.title = info.bestTitle();
        if (info.tags().read)
            s.albumArtist = info.tags().albumArtist;
        const TagBoxes boxes = info.infoBoxes();
        s.trackNumber = qMax(0, boxes.track.section(u'/', 0, 0).trimmed().toInt());
        // "Unknown" is the ID3v1 list's word for none.
        if (boxes.genre.compare(genreNames().value(0), Qt::CaseInsensitive) != 0 && (boxes.rich || boxes.genrePos > 0))
            s.genre = boxes.genre.trimmed();
    }
    if (st.playing)
        s.artUrl = artUrl();
    return s;
}

PlayerPort::~PlayerPort()
{
    if (!m_artFile.isEmpty())
        QFile::remove(m_artFile);
}

QString PlayerPort::artUrl() const
{
    // The "no cover" picture is no cover of the music: a desktop shows its own.
    if (!m_parts.cover.showsCover())
        return {};
    const QString cover = m_parts.cover.lastCover();
    if (isCoverPicture(cover))
        return fileUrl(cover);
    // The cover is the song's own picture: a media control wants an image
    // file, never the song. A new name for each song, so no control keeps
    // showing the picture it cached for the last one.
    if (cover != m_artFor) {
        if (!m_artFile.isEmpty())
            QFile::remove(m_artFile);
        m_artFor = cover;
        m_artFile.clear();
        const QString dir = privateRuntimeDir();
        const QImage img = QImage::fromData(readTrackTags(cover, true).cover);
        const QString file =
            dir +
            QStringLiteral("/tonvikpro-cover-%1-%2.png").arg(QCoreApplication::applicationPid()).arg(++m_artCount);
        if (!dir.isEmpty() && !img.isNull() && img.save(file, "PNG"))
            m_artFile = file;
    }
    return m_artFile.isEmpty() ? QString() : fileUrl(m_artFile);
}

void PlayerPort::remote(Remote r)
{
    runRemote(m_parts.controls.commands, m_parts.controls.playback, r);
}

void PlayerPort::seekTo(double seconds)
{
    m_parts.controls.playback.playFrom(roundToInt32(seconds));
}

void PlayerPort::setRate(double rate)
{
    // The speed knob's value, as a drag on it gives.
    const float v = float(qBound(0.0, rate - 0.5, 1.0));
    m_parts.binder.applySlider(+Slider::Rate, v);
}

void PlayerPort::setVolume(double volume)
{
    const float v = float(qBound(0.0, volume, 1.0));
    m_parts.sliders.setSlider(+Slider::Volume, v);
    m_parts.binder.applySlider(+Slider::Volume, v);
}

void PlayerPort::setRepeat(bool on)
{
    if (on != m_parts.controls.playback.state().repeat)
        m_parts.controls.commands.run(Command::ToggleRepeat);
}

void PlayerPort::setShuffle(bool on)
{
    if (on != m_parts.controls.playback.state().shuffle)
        m_parts.controls.commands.run(Command::ToggleShuffle);
}

void PlayerPort::open(const QString& path)
{
    openAndPlayPaths(m_parts.controls.playlist, m_parts.controls.playback, {path});
}

void PlayerPort::raise()
{
    m_parts.controls.lifecycle.bringBack();
}

void PlayerPort::quit()
{
    m_parts.controls.commands.run(Command::Close);
}

} // namespace tonvik
