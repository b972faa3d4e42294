#pragma once
// Fakes of the outside services: they record what was asked of them and give
// scripted answers.
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/GaplessChain.h"
#include "platform/Launcher.h"
#include "platform/MediaEngine.h"
#include "platform/Screen.h"
#include "platform/SinkLevels.h"
#include "platform/SleepInhibitor.h"
#include "platform/SettingsStore.h"
#include "platform/Tray.h"
#include "platform/WakeTimer.h"
#include "platform/WaveVolume.h"
#include "platform/WindowSystem.h"

#include <QMap>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace tonvik::fakes {

// Keeps settings in one map under a joined lower-case key, so lookups ignore case.
class FakeSettingsStore : public SettingsStore {
public:
    QString read(const QString& app, const QString& section, const QString& key, const QString& def) override
    {
        return values.value(fold(app, section, key), def);
    }
    void write(const QString& app, const QString& section, const QString& key, const QString& text) override
    {
        values[fold(app, section, key)] = text;
        // Only the key is noted, without its application or section; writing it twice lists it
        // twice.
        writes.append(key);
    }
    // Counts the call and reports success; the error text is left untouched.
    bool save(QString*) override
    {
        ++saves;
        return true;
    }
    // The helpers has(), get() and set() work in one fixed application and section. set() bypasses
    // the write list, so a test can prepare values without disturbing what it later checks.
    bool has(const QString& key) const { return values.contains(fold("tonvikprodx", "config", key)); }
    QString get(const QString& key) const { return values.value(fold("tonvikprodx", "config", key)); }
    void set(const QString& key, const QString& v) { values[fold("tonvikprodx", "config", key)] = v; }

    QMap<QString, QString> values;
    QStringList writes; // keys in the order written
    int saves = 0;

private:
    static QString fold(const QString& a, const QString& s, const QString& k)
    {
        // For example "App", "Config" and "Key" become "app/config/key".
        return (a + u'/' + s + u'/' + k).toLower();
    }
};

// Scripted answers: each question pops the next answer; none left = cancel.
class FakeDialogs : public Dialogs {
public:
    struct Answer {
        bool ok;
        QString fileName;
        int filterIndex = 0; // 0 keeps the asked index
    };
    bool openFile(FileQuestion& q) override { return answer(q, "open"); }
    bool saveFile(FileQuestion& q) override { return answer(q, "save"); }
    QString browseDir(const QString& title, const QString&) override
    {
        asked.push_back({"dir", title, {}, 0, {}, {}, owner()});
        if (dirAnswers.empty())
            return {};
        QString d = dirAnswers.front();
        dirAnswers.pop_front();
        return d;
    }
    void message(const QString& text, const QString& title) override
    {
        messages.append(text);
        messageTitles.append(title);
        messageOwners.push_back(owner());
        if (whileMessage)
            whileMessage(); // what happens while the box waits for OK
    }
    std::function<void()> whileMessage;
    bool askYesNo(const QString& text, const QString&) override
    {
        questions.append(text);
        return yes;
    }
    QStringList questions;
    bool yes = false;

    struct Asked {
        QString kind, title, filter;
        int filterIndex;
        QString startDir, fileName;
        QWidget* owner; // the window the question stands over, nullptr for the main one
    };
    std::vector<Asked> asked;
    std::deque<Answer> answers;
    std::deque<QString> dirAnswers;
    QStringList messages, messageTitles;
    std::vector<QWidget*> messageOwners;

private:
    bool answer(FileQuestion& q, const char* kind)
    {
        // Recorded before the answer is applied, so the entry shows what the caller asked and not
        // what it got.
        asked.push_back({kind, q.title, q.filter, q.filterIndex, q.startDir, q.fileName, owner()});
        if (answers.empty())
            return false;
        Answer a = answers.front();
        answers.pop_front();
        // An accepted answer replaces the name even with an empty one. A cancel leaves the name
        // alone unless the answer carries one, which tests whether a caller ignores it.
        if (!a.fileName.isEmpty() || a.ok)
            q.fileName = a.fileName;
        if (a.filterIndex > 0)
            q.filterIndex = a.filterIndex;
        return a.ok;
    }
};

// The work area is 40 pixels lower than the screen, as if a panel stood at the bottom. 15 twips
// per pixel is 1440 twips per inch at 96 dots per inch.
class FakeScreen : public Screen {
public:
    QSize size() const override { return screenSize; }
    QRect workArea() const override { return work; }
    int twipsPerPixelX() const override { return twips; }
    int twipsPerPixelY() const override { return twips; }
    QSize screenSize{1920, 1080};
    QRect work{0, 0, 1920, 1040};
    int twips = 15;
};

class FakeClock : public Clock {
public:
    QDateTime now() const override { return current; }
    // Setting `current` is time passing; setClock() is the user or the
    // network changing the clock, which the steady count does not see.
    qint64 steadyMs() const override { return m_epoch.msecsTo(current) - m_set; }
    void setClock(const QDateTime& to)
    {
        m_set += current.msecsTo(to);
        current = to;
    }
    // Work that takes time in real life (a track render, a window shown)
    // moves the clock on a little, as on a real machine.
    void advance(int ms) { current = current.addMSecs(ms); }
    QDateTime current{QDate(2000, 3, 1), QTime(12, 0, 0)};

private:
    const QDateTime m_epoch{QDate(2000, 1, 1), QTime(0, 0)};
    qint64 m_set = 0;
};

// Records every call; the position (at) and the length are scripted. An open
// answers at once, unless its path is held: then it stays open until the test
// calls answer() (as a host that takes its time).
class FakeEngine : public MediaEngine {
public:
    struct Log {
        QStringList calls;
    };
    explicit FakeEngine(Log* into, bool renders, double duration) : log(into), renderOk(renders), length(duration) {}
    void open(const QString& p) override
    {
        log->calls << "open:" + p;
        if (m_opening)
            log->calls << "CancelOpen";
        m_opening = true;
        m_path = p;
        next.clear();
        chain.forget();
        // Each open starts afresh, as a new stream does.
        at = 0;
        rate = 1;
        ended = false;
        if (liveRenderOk)
            renderOk = *liveRenderOk;
        if (liveDuration)
            length = *liveDuration;
        if (onRender && *onRender)
            (*onRender)();
        if (durations && durations->contains(p))
            length = durations->value(p);
        if (!(held && held->contains(p)) && m_opening && m_path == p)
            answer();
    }
    bool opening() const override { return m_opening; }
    // Ends the open under way as the engine would: opened, or failed with the
    // reason scripted for it.
    void answer()
    {
        if (!m_opening)
            return;
        m_opening = false;
        const bool ok = renderOk && !(refused && refused->contains(m_path));
        if (ok) {
            emit opened(length);
        } else {
            emit failed(renderError && !renderError->isEmpty() ? *renderError : QStringLiteral("cannot render"));
        }
    }
    double position() override { return at; }
    void setPosition(double s) override
    {
        log->calls << QStringLiteral("SetPosition:%1").arg(s);
        at = s;
    }
    void setRate(double r) override
    {
        log->calls << QStringLiteral("SetRate:%1").arg(r);
        rate = r;
    }
    double duration() override
    {
        ++durationReads;
        return length;
    }
    void play() override
    {
        log->calls << "play";
        running = true;
    }
    void pause() override
    {
        log->calls << "Pause";
        running = false;
    }
    bool playable(const QString& p) const override
    {
        ++playableReads;
        return !(unplayable && unplayable->contains(p));
    }
    void setNext(const QString& p) override
    {
        next = p;
        chain.plan(p, p.toUtf8());
    }
    // About-to-finish, as the real engine takes it: the player hears of the
    // take at once, or when tellTaken is called (the real one tells it later).
    bool takeNext(bool tell = true)
    {
        const std::optional<GaplessChain::Taken> t = chain.take();
        if (!t)
            return false;
        log->calls << "take:" + t->path;
        next.clear();
        if (tell)
            tellTaken();
        return true;
    }
    void tellTaken()
    {
        while (const std::optional<QString> taken = chain.tellTaken())
            emit nextTaken(*taken);
    }
    // The oldest stream taken (or the planned one, taken now) is heard.
    void startNext()
    {
        if (!chain.switching() && !takeNext())
            return;
        tellTaken();
        const QString p = *chain.started();
        log->calls << "next:" + p;
        at = 0;
        if (liveDuration)
            length = *liveDuration;
        if (durations && durations->contains(p))
            length = durations->value(p);
        emit nextStarted();
    }
    void stop() override
    {
        next.clear();
        chain.forget();
        if (std::exchange(m_opening, false))
            log->calls << "CancelOpen";
        log->calls << "Stop";
        running = false;
    }
    void setLevels(double l, double r, bool m) override
    {
        gainL = l;
        gainR = r;
        muted = m;
    }
    // A change "made in the desktop's mixer" is handed over once.
    bool takeOutsideLevel(double& level, bool& m) override
    {
        if (!outside)
            return false;
        level = outside->first;
        m = outside->second;
        outside.reset();
        return true;
    }
    bool finished() override { return ended; }
    QString lastError() const override { return {}; }
    ~FakeEngine() override { log->calls << "Release"; }

    Log* log;
    bool renderOk;
    double length;
    // The factory's, read at every open.
    const bool* liveRenderOk = nullptr;
    const double* liveDuration = nullptr;
    const QMap<QString, double>* durations = nullptr; // per path, over `length`
    const std::function<void()>* onRender = nullptr;
    const QStringList* refused = nullptr; // paths that never render
    const QStringList* held = nullptr;    // paths whose open waits for answer()
    const QString* renderError = nullptr;
    int durationReads = 0;
    QString next;                            // what plays on without a gap
    const QStringList* unplayable = nullptr; // files playable() refuses
    mutable int playableReads = 0;
    GaplessChain chain;
    double at = 0, rate = 1, gainL = 1, gainR = 1;
    bool running = false, ended = false, muted = false;
    std::optional<std::pair<double, bool>> outside; // level, mute

private:
    bool m_opening = false;
    QString m_path;
};

class FakeEngineFactory : public MediaEngineFactory {
public:
    std::unique_ptr<MediaEngine> create() override
    {
        log.calls << "create";
        if (!canCreate)
            return nullptr;
        auto e = std::make_unique<FakeEngine>(&log, renderOk, duration);
        e->durations = &durations;
        e->onRender = &onRender;
        e->refused = &refused;
        e->unplayable = &unplayable;
        e->held = &held;
        e->liveRenderOk = &renderOk;
        e->liveDuration = &duration;
        e->renderError = &renderError;
        last = e.get();
        return e;
    }
    FakeEngine::Log log;
    bool canCreate = true, renderOk = true;
    double duration = 100;
    QMap<QString, double> durations; // length of particular paths
    std::function<void()> onRender;  // runs inside every open
    QStringList refused;             // paths the engine refuses
    QStringList unplayable;          // files its quick look refuses
    QStringList held;                // paths whose open answers only when told
    QString renderError;             // the reason given; "" for a short one
    FakeEngine* last = nullptr;      // valid while its owner holds it
};

class FakeLauncher : public Launcher {
public:
    void openDocument(const QString& a) override { opened << a; }
    bool startProgram(const QString& p, const QStringList& args) override
    {
        // Joined into one line for easy comparison; trimming removes the blank left when there are
        // no arguments.
        started << (p + u' ' + args.join(u' ')).trimmed();
        return true;
    }
    QStringList opened, started;
};

class FakeTray : public Tray {
public:
    bool add(const QString& t, const std::vector<TrayMenuEntry>& m) override
    {
        tip = t;
        menu = m;
        shown = true;
        return hasTray;
    }
    void remove() override
    {
        shown = false;
        removed = true;
    }
    void setTip(const QString& t) override { tip = t; }
    bool available() const override { return hasTray; }
    void popupMenu(const QPoint& p) override { popups.push_back(p); }
    QString tip;
    std::vector<TrayMenuEntry> menu;
    std::vector<QPoint> popups;
    bool shown = false, removed = false, hasTray = true;
};

// Records what it was asked to hold; `held` is the reason held now ("" none).
class FakeSleepInhibitor : public SleepInhibitor {
public:
    void hold(const QString& why) override
    {
        // A new reason replaces the old one; holds are not counted, so one release ends them.
        held = why;
        log << "hold " + why;
    }
    void release() override
    {
        held.clear();
        // Logged even if nothing was held, which makes needless releases visible.
        log << "release";
    }
    QString held;
    QStringList log;
};

// Records raises and restores; `raised` is whether the desktop is raised now.
class FakeSinkLevels : public SinkLevels {
public:
    bool raise(double below, double floor) override
    {
        log << QStringLiteral("raise %1 %2").arg(below).arg(floor);
        raised = true;
        return true;
    }
    void restore() override
    {
        if (raised)
            log << "restore";
        raised = false;
    }
    QStringList log;
    bool raised = false;
};

// Records the times armed; `at` is the one armed now (none when disarmed).
class FakeWakeTimer : public WakeTimer {
public:
    bool wakes() const override { return canWake; }
    void arm(const QDateTime& t, int e) override
    {
        at = t;
        entry = e;
        log << t.toString(QStringLiteral("yyyy-MM-dd HH:mm")) + QStringLiteral(" #") + QString::number(e);
    }
    void disarm() override
    {
        at = QDateTime();
        log << "disarm";
    }
    QDateTime at;
    int entry = 0;
    QStringList log;
    bool canWake = true;
};

// Records what was asked of the window system; moves windows itself unless told.
class FakeWindowSystem : public WindowSystem {
public:
    void skipTaskbar(QWindow&) override { ++skipped; }
    void setOnTop(QWindow&, bool on) override { onTop.push_back(on); }
    bool desktopPlaces() const override { return wayland; }
    bool cutsToMask() const override { return !wayland; }
    void startSystemMove(QWindow&) override { ++moves; }
    bool keyboardFree(const QList<quintptr>&) const override { return !otherActive; }
    int skipped = 0, moves = 0;
    bool otherActive = false; // another program's window has the keyboard
    std::vector<bool> onTop;
    bool wayland = false; // the desktop places windows; masks are input regions only
};

} // namespace tonvik::fakes
