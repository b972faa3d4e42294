#pragma once
// Small media files the engine tests and benchmarks write for themselves.
#include "platform/MediaEngine.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QThread>

#include <cmath>
#include <cstdint>

namespace tonvik::testmedia {

inline void putLe(QByteArray& b, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b.append(char((v >> (8 * i)) & 0xff));
}

inline void putBe(QByteArray& b, uint32_t v, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        b.append(char((v >> (8 * i)) & 0xff));
}

// 16-bit samples of a 440 Hz tone, interleaved for `channels`.
inline QByteArray tone(double seconds, int rate, int channels)
{
    QByteArray pcm;
    const int frames = int(seconds * rate);
    pcm.reserve(frames * channels * 2);
    for (int i = 0; i < frames; ++i) {
        auto s = int16_t(8000 * std::sin(2 * M_PI * 440.0 * i / rate));
        for (int c = 0; c < channels; ++c)
            putLe(pcm, uint16_t(s), 2);
    }
    return pcm;
}

inline QByteArray wavBytes(double seconds, int rate = 22050, int channels = 2)
{
    QByteArray pcm = tone(seconds, rate, channels);
    QByteArray b("RIFF");
    putLe(b, uint32_t(36 + pcm.size()), 4);
    b += "WAVEfmt ";
    putLe(b, 16, 4);
    putLe(b, 1, 2);
    putLe(b, channels, 2);
    putLe(b, rate, 4);
    putLe(b, rate * channels * 2, 4);
    putLe(b, channels * 2, 2);
    putLe(b, 16, 2);
    b += "data";
    putLe(b, uint32_t(pcm.size()), 4);
    return b + pcm;
}

// Sun audio: big-endian 16-bit linear PCM.
inline QByteArray auBytes(double seconds, int rate = 22050)
{
    QByteArray le = tone(seconds, rate, 1);
    QByteArray b(".snd");
    putBe(b, 24, 4);
    putBe(b, uint32_t(le.size()), 4);
    putBe(b, 3, 4);
    putBe(b, rate, 4);
    putBe(b, 1, 4);
    for (int i = 0; i + 1 < le.size(); i += 2) {
        b.append(le[i + 1]);
        b.append(le[i]);
    }
    return b;
}

// Type-0 MIDI file: `notes` quarter notes at 120 bpm (0.5 s each).
inline QByteArray midiBytes(int notes)
{
    QByteArray ev;
    for (int i = 0; i < notes; ++i) {
        ev += QByteArray::fromHex("00") + char(0x90) + char(60 + i) + char(100);
        ev += QByteArray::fromHex("8360") + char(0x80) + char(60 + i) + char(0); // delta 480
    }
    ev += QByteArray::fromHex("00ff2f00");
    QByteArray b("MThd");
    putBe(b, 6, 4);
    putBe(b, 0, 2);
    putBe(b, 1, 2);
    putBe(b, 480, 2);
    b += "MTrk";
    putBe(b, uint32_t(ev.size()), 4);
    return b + ev;
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline bool haveLame()
{
    return !QStandardPaths::findExecutable(QStringLiteral("lame")).isEmpty();
}

// An MP3 of the WAV through lame; `extra` are more lame options ("-t": no Xing header).
inline bool makeMp3(const QString& wav, const QString& mp3, const QStringList& extra = {})
{
    QProcess p;
    p.start(QStringLiteral("lame"), QStringList{QStringLiteral("--quiet")} + extra + QStringList{wav, mp3});
    return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 &&
           QFile::exists(mp3);
}

// Polls until `done` holds or `ms` have passed.
template <class F> bool waitFor(F done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QThread::msleep(5);
    }
    return true;
}

// Runs events until `done` holds or `ms` have passed.
template <class F> bool waitWithEvents(F done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Opens and waits for the engine's answer: true when it opened, else false
// with its reason in `why`.
inline bool openAndWait(MediaEngine& e, const QString& path, QString* why = nullptr, int ms = 15000)
{
    bool answered = false, ok = false;
    QString reason;
    QObject guard;
    QObject::connect(&e, &MediaEngine::opened, &guard, [&] { answered = ok = true; });
    QObject::connect(&e, &MediaEngine::failed, &guard, [&](const QString& r) {
        answered = true;
        reason = r;
    });
    e.open(path);
    waitWithEvents([&] { return answered; }, ms);
    if (why)
        *why = reason;
    return ok;
}

// True while this process holds `path` open.
inline bool processHoldsOpen(const QString& path)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        if (QFile::symLinkTarget(fds.filePath(fd)) == target)
            return true;
    }
    return false;
}

} // namespace tonvik::testmedia
