#include "app/PlayerPort.h"

#include "app/CommandLine.h"
#include "app/Commands.h"
#include "app/Player.h"
#include "app/Lifecycle.h"
#include "common/FileNames.h"
#include "common/Paths.h"
#include "common/VbText.h"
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

PlayerPort::PlayerPort(Player& player) : c(player)
{
    // What the media controls show changes when playback, the playlist or the
    // cover says so; each second's time tick lets a jump be told as a seek.
    const Playback* pb = &c.playback;
    for (auto sig : {&Playback::trackChanging, &Playback::stopped, &Playback::stateChanged, &Playback::levelsReset})
        connect(pb, sig, this, &MprisPort::changed);
    connect(pb, &Playback::trackOpening, this, &MprisPort::changed);
    connect(pb, &Playback::trackStarted, this, &MprisPort::changed);
    connect(pb, &Playback::timeShown, this, &MprisPort::changed);
    connect(pb, &Playback::rateChanged, this, &MprisPort::changed);
    connect(pb, &Playback::volumeChanged, this, &MprisPort::changed);
    connect(pb, &Playback::volumeFollowed, this, &MprisPort::changed);
    const Playlist* pl = &c.pl;
    connect(pl, &Playlist::rowsInserted, this, &MprisPort::changed);
    connect(pl, &Playlist::rowsRemoved, this, &MprisPort::changed);
    connect(pl, &Playlist::modelReset, this, &MprisPort::changed);
    connect(pl, &Playlist::dataChanged, this, &MprisPort::changed);
    connect(&c.cover, &CoverArt::nowPlayingChanged, this, &MprisPort::changed);
}

MprisState PlayerPort::state() const
{
    const PlaybackState& st = c.playback.state();
    MprisState s;
    s.status = !st.Playing ? MprisState::Status::Stopped
               : st.Paused ? MprisState::Status::Paused
                           : MprisState::Status::Playing;
    s.repeat = st.Repeat;
    s.shuffle = st.Shuffle;
    s.rate = 0.5 + double(st.RateValue);
    s.volume = double(st.Volume);
    s.count = c.pl.count();
    if (st.TNum < 1 || st.TNum > s.count)
        return s;
    s.track = st.TNum;
    s.position = st.Playing ? st.Elapsed : 0;
    s.length = st.Playing ? st.SongLen : 0;
    const QString path = st.Playing ? st.SongPath : c.pl.path(st.TNum - 1);
    s.title = st.Playing ? st.SongName : c.pl.name(st.TNum - 1);
    if (IsInternetAddress(path))
        s.url = path;
    else if (!path.isEmpty())
        s.url = fileUrl(path);
    // The ID3v1 record belongs to the MPEG file started last; other formats
    // have theirs read when they start.
    const QString ext = GetExt(GetFileName(path)).toUpper();
    const bool mpeg = ext == u"MP3" || ext == u"MP2" || ext == u"MPA";
    if (st.Playing && (mpeg || c.mediainfo.tags().read)) {
        s.artist = TagFieldText(c.mediainfo.BestArtist());
        s.album = TagFieldText(c.mediainfo.BestAlbum());
    }
    if (st.Playing)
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
    const QString cover = c.cover.LastCover();
    if (cover.isEmpty())
        return {};
    if (IsPicture(cover))
        return fileUrl(cover);
    // The cover is the song's own picture: a media control wants an image
    // file, never the song. A new name for each song, so no control keeps
    // showing the picture it cached for the last one.
    if (cover != m_artFor) {
        if (!m_artFile.isEmpty())
            QFile::remove(m_artFile);
        m_artFor = cover;
        m_artFile.clear();
        const QString dir = PrivateRuntimeDir();
        const QImage img = QImage::fromData(ReadTrackTags(cover, true).cover);
        const QString file =
            dir +
            QStringLiteral("/tonvikpro-cover-%1-%2.png").arg(QCoreApplication::applicationPid()).arg(++m_artCount);
        if (!dir.isEmpty() && !img.isNull() && img.save(file, "PNG"))
            m_artFile = file;
    }
    return m_artFile.isEmpty() ? QString() : QUrl::fromLocalFile(m_artFile).toString();
}

void PlayerPort::remote(Remote r)
{
    RunRemote(c, r);
}

void PlayerPort::seekTo(double seconds)
{
    c.playback.PlayFrom(CLng(seconds));
}

void PlayerPort::setRate(double rate)
{
    // The speed knob's value, as a drag on it gives.
    const float v = float(qBound(0.0, rate - 0.5, 1.0));
    c.binder.ApplySlider(+Slider::Rate, v);
}

void PlayerPort::setVolume(double volume)
{
    const float v = float(qBound(0.0, volume, 1.0));
    c.sliders.SetSlider(+Slider::Volume, v);
    c.binder.ApplySlider(+Slider::Volume, v);
}

void PlayerPort::setRepeat(bool on)
{
    if (on != c.playback.state().Repeat)
        c.commands.DoIt(27);
}

void PlayerPort::setShuffle(bool on)
{
    if (on != c.playback.state().Shuffle)
        c.commands.DoIt(28);
}

void PlayerPort::open(const QString& path)
{
    OpenAndPlayPaths(c, {path});
}

void PlayerPort::raise()
{
    c.lifecycle.BringBack();
}

void PlayerPort::quit()
{
    c.commands.DoIt(1);
}

} // namespace tonvik
