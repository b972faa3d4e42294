#pragma once
// A whole player wired to fakes, with a temporary program folder, for tests
// that drive the logic without any window.
#include "app/Player.h"
#include "common/ProgramDirs.h"
#include "fakes/Fakes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace tonvik::fakes {

struct TestPlayer {
    static constexpr int RenderMs = 40; // what a track render takes on the fake clock
    QTemporaryDir dir; // the program folder
    FakeSettingsStore settings;
    FakeDialogs dialogs;
    FakeScreen screen;
    FakeClock clock;
    FakeEngineFactory engines;
    StreamVolume volume;
    FakeLauncher launcher;
    FakeTray tray;
    FakeSleepInhibitor inhibitor;
    std::unique_ptr<Player> player;

    TestPlayer()
    {
        SetProgramDir(dir.path());
        Services s{&settings, &dialogs, &screen, &clock, &engines, &volume, &launcher, &tray};
        s.inhibitor = &inhibitor;
        player = std::make_unique<Player>(s);
        player->core.Timer2.stop(); // tests step the clock themselves
        engines.onRender = [this] { clock.advance(RenderMs); };
    }
    Core& core() { return player->core; }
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
};

} // namespace tonvik::fakes
