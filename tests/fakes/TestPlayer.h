#pragma once
// A whole player wired to fakes, with a temporary program folder: the front
// door for tests that drive the player without any window (play entry n, tick
// the monitor to a time, press a key, drag a knob, read the face by role).
#include "app/Player.h"
#include "app/PlayerParts.h"
#include "app/Settings.h"
#include "common/Paths.h"
#include "common/ProgramDirs.h"
#include "fakes/Fakes.h"
#include "playback/TagSave.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace tonvik {
// The Track Info window's save, as the window does it, waited for.
inline SaveOutcome saveIdTag(Player& c, const TagBoxes& boxes, std::optional<TagBoxes> shown = std::nullopt)
{
    std::optional<SaveOutcome> out;
    infoLinks(c).save({boxes, std::move(shown)}, [&out](const SaveOutcome& o) { out = o; });
    QElapsedTimer t;
    t.start();
    while (!out && t.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return out.value_or(SaveOutcome{});
}
} // namespace tonvik

namespace tonvik::fakes {

// Until the tag worker has reported (a save started from a window).
inline void waitForSave(Player& c)
{
    QElapsedTimer t;
    t.start();
    while (c.mediainfo().saver().busy() && t.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
}

// A subsystem's own state, for setting up a case directly.
struct StateAccess {
    static PlaybackState& of(Playback& p) { return p.m_state; }
    static ClockState& of(Scheduler& s) { return s.m_state; }
    static IDTag& of(MediaInfo& m) { return m.m_idTag; }
    static QString& lastCover(CoverArt& c) { return c.m_lastCover; }
    static Config& of(ConfigOwner& c) { return c.m_values; }
    static int& startLimitMs(Scheduler& s) { return s.m_alarm.m_startLimitMs; }
    static QTimer& testEnd(Scheduler& s) { return s.m_alarm.m_testEnd; }
};
// The settings as a test sets them up, past their owner.
inline Config& configOf(Player& c)
{
    return StateAccess::of(c.config());
}
inline PlaybackState& stateOf(Playback& p)
{
    return StateAccess::of(p);
}
inline ClockState& stateOf(Scheduler& s)
{
    return StateAccess::of(s);
}
inline IDTag& stateOf(MediaInfo& m)
{
    return StateAccess::of(m);
}

struct TestPlayer {
    static constexpr int kRenderMs = 40; // what a track render takes on the fake clock
    QTemporaryDir dir;                   // the program folder
    ProgramDirs dirs{dir.path()};
    FakeSettingsStore settings;
    FakeDialogs dialogs;
    FakeScreen screen;
    FakeClock clock;
    FakeEngineFactory engines;
    StreamVolume volume;
    FakeLauncher launcher;
    FakeTray tray;
    FakeSleepInhibitor inhibitor;
    FakeWindowSystem windowSystem;
    FakeSinkLevels sink;
    FakeWakeTimer wake;
    std::unique_ptr<Player> player;

    // engineFactory: another engine than the fake (the real one).
    explicit TestPlayer(MediaEngineFactory* engineFactory = nullptr)
    {
        Services s{&settings, &dialogs,  &screen, &clock, engineFactory ? engineFactory : &engines,
                   &volume,   &launcher, &tray};
        s.inhibitor = &inhibitor;
        s.windows = &windowSystem;
        s.dirs = &dirs;
        s.sink = &sink;
        s.wake = &wake;
        player = std::make_unique<Player>(s);
        player->scheduler().stopClock(); // tests step the clock themselves
        engines.onRender = [this] { clock.advance(kRenderMs); };
    }
    Player& p() { return *player; }
    // A new player on another settings store (a real one, for instance).
    void useSettings(SettingsStore& store)
    {
        Services s = player->svc();
        s.settings = &store;
        rebuild(s);
    }
    // A fresh player on the same services.
    void rebuild() { rebuild(Services(player->svc())); }
    void rebuild(const Services& s)
    {
        player.reset();
        player = std::make_unique<Player>(s);
        player->scheduler().stopClock();
    }
    QString path(const QString& name) const { return dir.path() + u'/' + name; }
    // Writes a file into the program folder (folders made as needed).
    QString write(const QString& name, const QByteArray& bytes)
    {
        QString p = path(name);
        QDir().mkpath(p.left(p.lastIndexOf(u'/')));
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return p;
    }
    // Writes a file and appends it to the playlist; returns its path.
    QString add(const QString& file, const QByteArray& bytes = "data")
    {
        QString p = write(file, bytes);
        player->pl().append(withoutSuffix(file), p);
        return p;
    }

    // --- Doing what a user does ---
    void play(int n)
    {
        player->playback().selectTrack(int16_t(n));
        player->playback().play();
    }
    FakeEngine* engine() { return static_cast<FakeEngine*>(player->playback().engine()); }
    // One monitor tick with the engine at the given position.
    void tickAt(double seconds)
    {
        if (FakeEngine* e = engine())
            e->at = seconds;
        player->playback().monitorTick();
    }
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            player->playback().monitorTick();
    }
    void press(QChar key) { player->commands().keyPress(key); }
    // A folder add walks on a worker thread: waits until every add asked for
    // has reached the list.
    bool waitForAdd(int ms = 20000)
    {
        PlaylistOps& ops = player->playlist();
        if (!ops.adding())
            return true;
        QEventLoop loop;
        QObject::connect(&ops, &PlaylistOps::addFinished, &loop, &QEventLoop::quit);
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
        return !ops.adding();
    }
    void command(Command command) { player->commands().run(command); }
    // Drags a knob by a number of pixels along its track and lets go.
    void drag(Slider s, int pixels)
    {
        const int n = +s;
        const bool vertical = player->face().geometry(s).trackH != 0;
        player->sliders().mouseDown(n, QPoint(0, 0));
        player->sliders().mouseMove(n, vertical ? QPoint(0, pixels) : QPoint(pixels, 0));
        player->sliders().mouseUp(n);
    }

    // --- Reading the face by role ---
    const QString& label(Label l) const { return player->face().label(l); }
    bool light(Light l) const { return player->binder().lightOn(l); }
    float slider(Slider s) const { return player->binder().sliderValue(s); }
    const std::vector<DisplayCell>& display(Display d) const { return player->face().at(d).cells; }
    // The elements themselves, for what a skin places (and for setting up a case).
    LabelElement& labelBox(Label l) { return player->face().at(l); }
    LightElement& lightBox(Light l) { return player->face().at(l); }
    DisplayElement& displayBox(Display d) { return player->face().at(d); }
    DisplayFont& displayFont(Display d) { return player->face().font(d); }
    SliderElement& knob(Slider s) { return player->face().at(s); }
    SliderGeometry& track(Slider s) { return player->face().geometry(s); }
    ButtonElement& button(Command c) { return player->face().at(c); }
    const PlaybackState& state() const { return player->playback().state(); }

    // --- What the program's wiring hands the windows and ports ---
    void secondStart(const QStringList& message) { takeSecondStart(controlsOf(*player), message); }
    void loadSettings()
    {
        tonvik::loadSettings(player->config(), *player->svc().settings, player->face(), player->twips());
    }
    void saveSettings()
    {
        tonvik::saveSettings(player->config(), *player->svc().settings, player->face(), player->twips(),
                             *player->svc().windows);
    }
};

} // namespace tonvik::fakes
