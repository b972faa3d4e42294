/*
 * Checks what starting a track does to the engine, the playback state, the playlist entry and the
 * face. The fakes answer at once and log each engine call in order, and ticks are made by hand, so
 * no real time passes. A test sets up how the fake engine will behave, starts a track, then
 * compares the log and the labels. The log grows through a test, so it is cleared wherever an
 * earlier start could satisfy a later check. Track numbers count from 1 and playlist rows from 0:
 * track 2 is row 1.
 */
#include "playback/PlaybackFixture.h"

#include "common/NumberText.h"
#include "playlist/PlaylistFile.h"

using namespace tonvik;
using tonvik::testing::PlaybackFixture;

namespace {

// An MPEG file whose only content that matters is its ID3v1 tag.
QByteArray mp3WithTitle(const QByteArray& title, char fill = ' ')
{
    // The ID3v1 layout: 3 + 30 + 30 + 30 + 4 + 30 + 1 = 128 bytes. leftJustified() pads but does
    // not cut, so a title over 30 bytes would shift the fields after it.
    QByteArray tag = "TAG" + title.leftJustified(30, fill) + QByteArray(30, ' ') + QByteArray(30, ' ') +
                     QByteArray(4, ' ') + QByteArray(30, ' ') + QByteArray(1, char(12));
    // The tag has to be the last 128 bytes of the file, where ID3v1 is looked for.
    return QByteArray(1000, '\0') + tag;
}

} // namespace

using TrackStart = PlaybackFixture;

TEST_F(TrackStart, StartRendersPositionsRatesAndRunsThenShowsTheTrack)
{
    add("one.wav");
    QString two = add("two.wav");
    c.playback().setRate(0.8f);
    play(2);

    ASSERT_NE(eng(), nullptr);
    // Position and rate are set before the engine runs, so no sound is heard from the wrong place
    // or at the wrong speed. The engine's rate is the slider's value plus 0.5: 0.8 gives 1.3, and
    // the fixture's 0.5 gives the normal 1.
    EXPECT_EQ(calls(), QStringList({"create", "open:" + two, "SetPosition:0",
                                    QStringLiteral("SetRate:%1").arg(double(0.5f + 0.8f)), "play"}));
    EXPECT_EQ(eng()->durationReads, 1);
    EXPECT_EQ(c.playback().state().songLength, 100);
    EXPECT_TRUE(c.playback().state().playing);
    EXPECT_FALSE(c.playback().state().paused);
    EXPECT_EQ(c.playback().state().output, PlaybackState::Output::Engine);
    EXPECT_TRUE(c.playback().monitorRunning());
    EXPECT_EQ(t.label(Label::Title), "two");
    EXPECT_EQ(c.playback().state().songName, "two");
    EXPECT_EQ(t.label(Label::Track), " 2");
    // 100 s is one minute and forty seconds.
    EXPECT_EQ(t.label(Label::Length), "1:40");
    EXPECT_EQ(t.label(Label::Status), "Media");
    EXPECT_EQ(c.pl().selected(), 1);
    EXPECT_TRUE(t.knob(Slider::Position).visible);
    EXPECT_EQ(t.slider(Slider::Position), 0);

    for (double p : {1.0, 2.0, 3.0})
        tickAt(p);
    EXPECT_EQ(eng()->durationReads, 1) << "the length is read once, before Run";
}

TEST_F(TrackStart, LengthLabelRoundsHalvesToEven)
{
    add("a.wav");
    // 62.5 goes down to 62 and 63.5 up to 64, the even neighbour each time, while 59.6 carries
    // into the minute. Minutes are not split into hours: 3725 s shows as 62:05.
    for (auto [len, text] : {std::pair{62.5, "1:02"}, {63.5, "1:04"}, {59.6, "1:00"}, {3725.0, "62:05"}}) {
        t.engines.duration = len;
        play(1);
        EXPECT_EQ(t.label(Label::Length), text) << len;
    }
}

TEST_F(TrackStart, SliderWithoutTravelStaysHidden)
{
    // The knob needs room to move; with a track width of 0 there is none.
    t.track(Slider::Position).trackW = 0;
    add("a.wav");
    play(1);
    EXPECT_FALSE(t.knob(Slider::Position).visible);
}

TEST(TrackStartKinds, ExtensionDecidesHowAnEntryIsPlayed)
{
    using enum PlaybackState::Output;
    struct Case {
        const char* file;
        bool engine;
        PlaybackState::Output output;
        bool playing;
    } cases[] = {
        {"a.mp3", true, Engine, true},  {"a.MP2", true, Engine, true},  {"a.Mpa", true, Engine, true},
        {"a.wav", true, Engine, true},  {"a.mid", true, Engine, true},  {"noext", true, Engine, true},
        {"p.bmp", false, Timed, true},  {"p.GIF", false, Timed, true},  {"p.jpg", false, Timed, true},
        {"t.txt", false, Timed, false}, {"t.DOC", false, Timed, false}, {"t.bat", false, Timed, false},
        {"t.com", false, Timed, false}, {"t.exe", false, Timed, false}, {"t.LNK", false, Timed, false},
    };
    // Each case gets a new player, so the log and the flags come from that entry alone. Extensions
    // match in any case and a file without one goes to the engine. Pictures and text files share
    // the Timed output, but only pictures count as playing and run the monitor.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file);
        fakes::TestPlayer t;
        Player& c = t.p();
        c.pl().append(k.file, t.write(k.file, "data"));
        c.playback().play();
        EXPECT_EQ(c.playback().streamOpen(), k.engine);
        EXPECT_EQ(t.engines.log.calls.contains("create"), k.engine);
        EXPECT_EQ(c.playback().state().output, k.output);
        EXPECT_EQ(c.playback().state().playing, k.playing);
        EXPECT_EQ(c.playback().monitorRunning(), k.playing);
    }
}

TEST_F(TrackStart, PictureShowsFiveSecondsWithoutAnEngine)
{
    add("cover.jpg");
    play(1);
    EXPECT_FALSE(pb.streamOpen());
    // A picture has no length of its own, so it gets a fixed five seconds.
    EXPECT_EQ(c.playback().state().songLength, 5);
    EXPECT_EQ(c.playback().state().elapsed, 0);
    EXPECT_EQ(t.label(Label::Length), "0:05");
    EXPECT_TRUE(c.playback().state().playing);
    EXPECT_EQ(c.pl().selected(), 0);
}

TEST_F(TrackStart, NotPlayedEntryAfterATrackStopsTheSoundAndStaysPut)
{
    add("a.wav");
    add("notes.txt");
    add("c.wav");
    t.engines.duration = 10;
    play(1);
    pb.nextTrack();
    EXPECT_FALSE(pb.streamOpen());
    EXPECT_TRUE(calls().contains("Stop"));
    EXPECT_FALSE(c.playback().monitorRunning());
    // Starting a text entry leaves the playing flag alone: it is still true here from the first
    // track, and false in the test of kinds, where nothing played before.
    EXPECT_TRUE(c.playback().state().playing) << "the lights stay as they were";
    EXPECT_EQ(c.playback().state().current, 2);

    // A slider release or skin load turns the monitor on again: it must not
    // count the text entry as if it were a picture and move on.
    calls().clear();
    // Ticks made by hand go on although the monitor is off, as they would if something turned it
    // on again.
    ticks(1000);
    EXPECT_EQ(c.playback().state().current, 2);
    EXPECT_FALSE(calls().contains("create"));
}

TEST_F(TrackStart, AddressInAnyCaseGoesToTheEngineWithoutLengthOrSeek)
{
    c.pl().append("radio", "hTTp://example.invalid/live.mp3");
    play(1);
    EXPECT_TRUE(c.playback().state().internetFile);
    // Unlike a file, an address gets no SetPosition and no SetRate before it runs.
    EXPECT_EQ(calls(), QStringList({"create", "open:hTTp://example.invalid/live.mp3", "play"}));
    EXPECT_EQ(c.playback().state().songLength, 0);
    EXPECT_EQ(t.label(Label::Length), "0:00");
    EXPECT_TRUE(c.playback().state().playing);

    // A mark that no code writes, so the check below proves the tick wrote the label anew.
    c.face().setLabel(Label::Time, "x");
    // 500 s is 8 minutes and 20 seconds. The song length stays 0, so a position past it must not
    // be taken for the end.
    tickAt(500);
    pb.forward();
    EXPECT_EQ(t.label(Label::Time), "8:20") << "an address's time counts up";
    EXPECT_EQ(c.playback().state().songLength, 0) << "with no end to reach";
    EXPECT_FALSE(calls().join(',').contains("SetPosition"));
    EXPECT_EQ(c.playback().state().current, 1);

    // With no length to compare with, the engine's own report is what ends an address.
    eng()->ended = true; // the stream dropped
    pb.monitorTick();
    EXPECT_FALSE(c.playback().state().playing);
    EXPECT_FALSE(pb.streamOpen());
}

TEST_F(TrackStart, MissingFileIsMarkedOnceAndLeftStopped)
{
    add("a.wav");
    c.pl().append("gone", t.path("gone.wav"));
    t.engines.duration = 83;
    play(1);
    tickAt(12);
    // Makes sure the first song filled the face, or the checks for empty labels below would prove
    // nothing.
    ASSERT_EQ(t.label(Label::Length), "1:23");
    pb.nextTrack();
    EXPECT_EQ(c.pl().name(1), "gone [FILE NOT FOUND]");
    EXPECT_EQ(c.pl().path(1), t.path("gone.wav")) << "the drive may come back";
    // The saved text is built from the paths, so the mark in the name does not get into a playlist
    // file. The paths are absolute because the list lies in another folder.
    EXPECT_EQ(playlistText(c.pl().paths(), "/lists/x.m3u"),
              QByteArray(t.path("a.wav").toUtf8() + "\r\n" + t.path("gone.wav").toUtf8() + "\r\n"));
    EXPECT_EQ(c.playback().state().output, PlaybackState::Output::None);
    EXPECT_FALSE(pb.streamOpen());
    EXPECT_FALSE(c.playback().monitorRunning());
    EXPECT_FALSE(c.playback().state().playing) << "nothing plays, so nothing says it does";
    EXPECT_TRUE(t.light(Light::Stopped)) << "the stop light";
    EXPECT_EQ(t.label(Label::Time), "") << "no frozen time";
    EXPECT_EQ(t.label(Label::Title), "gone [FILE NOT FOUND]") << "the entry that failed, not the last song";
    EXPECT_EQ(t.label(Label::Length), "") << "nor the last song's length";
    EXPECT_EQ(c.playback().state().timeShown, 0) << "nor its time on the display";
    EXPECT_FALSE(t.knob(Slider::Position).visible);

    calls().clear();
    // A second try finds the name already marked and must not add the mark again, nor touch the
    // engine.
    play(2);
    ticks(10);
    EXPECT_EQ(c.pl().name(1), "gone [FILE NOT FOUND]");
    EXPECT_TRUE(calls().isEmpty());
    EXPECT_EQ(c.playback().state().current, 2);

    t.write("gone.wav", "data"); // plugged in again
    play(2);
    // The mark is taken off when a start finds the file again.
    EXPECT_EQ(c.pl().name(1), "gone");
    EXPECT_TRUE(c.playback().state().playing);
}

TEST_F(TrackStart, TagTitleRenamesTheMpegEntryButNotAWav)
{
    add("song.mp3", mp3WithTitle("Tagged Title"));
    add("zeros.mp3", mp3WithTitle("Zero Filled", '\0'));
    add("plain.wav");
    play(1);
    // ID3v1 titles fill a fixed 30 bytes, so the padding has to be cut before the text becomes a
    // name.
    EXPECT_EQ(c.pl().name(0), "Tagged Title"); // the filling blanks are not part of the name
    EXPECT_EQ(t.label(Label::Title), c.pl().name(0));
    pb.nextTrack();
    EXPECT_EQ(c.pl().name(1), "Zero Filled"); // nor zero bytes, which would show as boxes
    pb.nextTrack();
    EXPECT_EQ(c.pl().name(2), "plain");
}

TEST_F(TrackStart, ZeroTrackNumberPlaysTheLastEntry)
{
    add("a.wav");
    QString b = add("b.wav");
    // Number 0 stands for the last entry, here track 2 of two.
    play(0);
    EXPECT_EQ(c.playback().state().current, 2);
    EXPECT_TRUE(calls().contains("open:" + b));

    play(1);
    calls().clear();
    // Stepping back from the first entry leads to the last one too. The log was cleared because it
    // already held an "open" of the same file.
    pb.prevTrack();
    EXPECT_EQ(c.playback().state().current, 2);
    EXPECT_TRUE(calls().contains("open:" + b));
}

TEST_F(TrackStart, PastTheEndStopsAndRewindsToTheFirstEntry)
{
    add("a.wav");
    add("b.wav");
    play(2);
    pb.nextTrack();
    EXPECT_EQ(c.playback().state().current, 1);
    EXPECT_FALSE(c.playback().state().playing);
    EXPECT_FALSE(pb.streamOpen());
    // The one engine is that of track 2: moving on past the end rewinds without starting the first
    // entry.
    EXPECT_EQ(calls().count("create"), 1);
    EXPECT_EQ(c.pl().selected(), 0);
}

TEST_F(TrackStart, EmptyPlaylistDoesNothingNotEvenAStop)
{
    // State and label are set by hand to values that a stop would change, so finding them
    // untouched shows that none took place.
    fakes::stateOf(c.playback()).playing = true;
    c.face().setLabel(Label::Time, "1:23");
    fakes::stateOf(c.playback()).current = 0;
    pb.play();
    pb.nextTrack();
    EXPECT_TRUE(calls().isEmpty());
    EXPECT_TRUE(c.playback().state().playing);
    EXPECT_EQ(t.label(Label::Time), "1:23");
}

TEST_F(TrackStart, EngineCreateFailureIsReportedAndNothingPlays)
{
    add("a.wav");
    t.engines.canCreate = false;
    play(1);
    // A missing engine is told in a dialog, while a file the engine refuses is told in the status
    // label with no dialog.
    EXPECT_EQ(t.dialogs.messages, QStringList({"Cannot create the media player"}));
    EXPECT_FALSE(pb.streamOpen());
    EXPECT_FALSE(c.playback().monitorRunning());
    EXPECT_FALSE(c.playback().state().playing);
}

TEST_F(TrackStart, RenderFailureLeavesNoEngineAndShowsTheReason)
{
    add("a.wav");
    QString bad = add("broken.wav");
    t.engines.duration = 83;
    play(1);
    tickAt(12);
    // The first song must have left a time on the face for the failed start to clear.
    ASSERT_EQ(t.label(Label::Time), "0:12");
    t.engines.renderOk = false;
    pb.nextTrack();
    // The face shows the entry that failed, stopped: no time, length or knob of the last song.
    EXPECT_EQ(t.label(Label::Title), "broken");
    for (int n : {1, 13})
        EXPECT_EQ(c.face().label(n), "") << "label " << n;
    EXPECT_FALSE(t.knob(Slider::Position).visible);
    EXPECT_TRUE(t.light(Light::Stopped)) << "the stop light";
    EXPECT_FALSE(pb.streamOpen());
    EXPECT_FALSE(c.playback().monitorRunning());
    EXPECT_EQ(c.playback().state().current, 2);
    EXPECT_EQ(t.label(Label::Status), "cannot render");
    EXPECT_FALSE(c.playback().state().playing);
    // The first song already logged a "play", so only the calls after the failed open count. The
    // position is checked first, since indexOf() gives -1 for no match and the search would then
    // begin at the top of the log.
    int render = int(calls().indexOf("open:" + bad));
    ASSERT_GE(render, 0);
    EXPECT_FALSE(calls().mid(render + 1).contains("play")) << "never run";
    EXPECT_TRUE(t.dialogs.messages.isEmpty());
}

TEST_F(TrackStart, LongRefusalReasonIsShortenedAtAWord)
{
    add("broken.wav");
    // The box's width and the font decide how much of the reason fits, so the shortening depends
    // on all three settings.
    t.labelBox(Label::Status).rect = QRect(240, 93, 124, 13); // as the default skin places it
    t.labelBox(Label::Status).fontName = "DejaVu Sans";
    t.labelBox(Label::Status).fontSize = 7;
    t.engines.renderOk = false;
    t.engines.renderError = "Could not determine type of stream: this file has no streams we can decode";
    play(1);
    const QString shown = t.label(Label::Status);
    EXPECT_TRUE(shown.startsWith("Could not determine")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    // Without its ellipsis and with a blank added, the label must still begin the full reason.
    // "Could not determine" passes, a cut at "Could not determi" does not.
    EXPECT_TRUE(t.engines.renderError.startsWith(shown.chopped(1) + ' ')) << "cut at a word";
}

TEST_F(TrackStart, TagWriterRestartContinuesAtThePosition)
{
    QString a = add("a.mp3");
    c.playback().setRate(1);
    play(1);
    // Lets go of the file, as is needed before a tag can be written to it.
    pb.releaseEngine();
    calls().clear();
    // Empty until the callback runs, so a call that did not come is told apart from one that said
    // false.
    std::optional<bool> resumed;
    auto told = [&resumed](bool r) { resumed = r; };
    pb.resumeAt(a, 42, told);
    EXPECT_EQ(resumed, true);
    // No "create" this time: the engine that was released opens the file again. The position is
    // set before "play", and a rate slider at 1 gives 1.5.
    EXPECT_EQ(calls(), QStringList({"open:" + a, "SetPosition:42", "SetRate:1.5", "play"}));
    EXPECT_TRUE(c.playback().monitorRunning());

    pb.togglePause();
    calls().clear();
    pb.resumeAt(a, 50, told);
    // The pause comes after the restart, so the track is in place at 50 s but silent.
    EXPECT_EQ(calls().last(), "Pause") << "a paused track stays paused";

    t.engines.renderOk = false;
    pb.resumeAt(a, 50, told);
    // The value was true from the calls before, so false can only come from this one. A refused
    // restart also leaves nothing open and the monitor off.
    EXPECT_EQ(resumed, false);
    EXPECT_FALSE(pb.streamOpen());
    EXPECT_FALSE(c.playback().monitorRunning());
}
