/*
 * Reports the player's state to the desktop's media controls and passes their requests on. Each
 * call of state() builds a new snapshot from playback, playlist, tags and cover, and a change of
 * the face is the signal to ask again. Requests go through the player's subsystems and never write
 * the playback state here.
 */
#include "app/CorePort.h"

#include "app/CommandLine.h"
#include "app/Commands.h"
#include "app/Player.h"
#include "app/Lifecycle.h"
#include "common/Paths.h"
#include "common/VbText.h"
#include "mediainfo/MediaInfo.h"
#include "mediainfo/Mp3Info.h"
#include "playback/Playback.h"
#include "skin/Sliders.h"

#include <QUrl>

namespace tonvik {

CorePort::CorePort(Player& c) : c(c)
{
    // Everything the player does shows on the face: its changes are the cue.
    connect(&c.face, &Face::changed, this, &MprisPort::changed);
}

MprisState CorePort::state() const
{
    const PlaybackState& st = c.playback.state();
    MprisState s;
    // Playing is tested first, so a Paused flag without Playing still reads as Stopped.
    s.status = !st.Playing ? MprisState::Status::Stopped
               : st.Paused ? MprisState::Status::Paused
                           : MprisState::Status::Playing;
    s.repeat = st.Repeat;
    s.shuffle = st.Shuffle;
    // A knob value of 0 to 1 becomes a rate of 0.5 to 1.5; setRate does the reverse, so 1.25 sets
    // the knob to 0.75.
    s.rate = 0.5 + double(st.RateValue);
    s.volume = double(st.Volume);
    s.count = c.pl.count();
    // Track numbers count from 1 and the list from 0. Without a valid number the snapshot keeps
    // its modes and count but names no track.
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
        s.url = QUrl::fromLocalFile(path).toString();
    // The ID3v1 record belongs to the MPEG file started last; other formats
    // have theirs read when they start.
    const QString ext = GetExt(GetFileName(path)).toUpper();
    const bool mpeg = ext == u"MP3" || ext == u"MP2" || ext == u"MPA";
    if (st.Playing && (mpeg || c.mediainfo.tags().read)) {
        s.artist = TagFieldText(c.mediainfo.BestArtist());
        s.album = TagFieldText(c.mediainfo.BestAlbum());
    }
    if (st.Playing && !c.cover.LastCover().isEmpty())
        s.artUrl = QUrl::fromLocalFile(c.cover.LastCover()).toString();
    return s;
}

void CorePort::remote(Remote r) { RunRemote(c, r); }

void CorePort::seekTo(double seconds)
{
    c.playback.PlayFrom(CLng(seconds));
}

void CorePort::setRate(double rate)
{
    // The speed knob's value, as a drag on it gives.
    const float v = float(qBound(0.0, rate - 0.5, 1.0));
    c.binder.ApplySlider(+Slider::Rate, v);
}

void CorePort::setVolume(double volume)
{
    const float v = float(qBound(0.0, volume, 1.0));
    c.sliders.SetSlider(+Slider::Volume, v);
    c.binder.ApplySlider(+Slider::Volume, v);
}

void CorePort::setRepeat(bool on)
{
    // Command 27 toggles, so sending it when the state already matches would switch repeat the
    // wrong way.
    if (on != c.playback.state().Repeat)
        c.commands.DoIt(27);
}

void CorePort::setShuffle(bool on)
{
    // Command 28 is a toggle too, hence the same comparison first.
    if (on != c.playback.state().Shuffle)
        c.commands.DoIt(28);
}

void CorePort::open(const QString& path) { OpenAndPlayPaths(c, {path}); }

void CorePort::raise() { c.lifecycle.BringBack(); }

// While a stream opens, DoIt defers this command until the opening has returned.
void CorePort::quit() { c.commands.DoIt(1); }

} // namespace tonvik
