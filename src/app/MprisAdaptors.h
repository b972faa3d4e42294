/*
 * Translates bus properties and calls into calls on the Mpris object and its port. Getters read a
 * fresh state from the port at each call, so the adaptors hold no copy that could go stale. Simple
 * commands go straight to the port, while volume, rate and position setters pass through the
 * queues of Mpris. Changes are announced by Mpris and not by the setters' return, so a new
 * property that can change also needs an entry there.
 */
#pragma once
// The two MPRIS2 interfaces as Qt D-Bus adaptors of the Mpris object.
#include "app/Mpris.h"

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QStringList>

namespace tonvik {

// Describes the application itself: what it is called, what it can open, and how to raise or quit
// it.
class MprisRoot : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ canQuit)
    Q_PROPERTY(bool CanRaise READ canRaise)
    Q_PROPERTY(bool HasTrackList READ hasTrackList)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes)
public:
    // The owner is also the QObject parent, which attaches the adaptor to the exported object and
    // deletes it with it.
    explicit MprisRoot(Mpris* owner) : QDBusAbstractAdaptor(owner), m_mpris(owner) {}
    bool canQuit() const { return true; }
    bool canRaise() const { return true; }
    // Tells clients not to look for the optional TrackList interface.
    bool hasTrackList() const { return false; }
    QString identity() const { return QStringLiteral("Tonvik Pro"); }
    // The base name of the desktop file, without its .desktop ending, as MPRIS expects.
    QString desktopEntry() const { return QStringLiteral("tonvikpro"); }
    QStringList supportedUriSchemes() const;
    QStringList supportedMimeTypes() const;

    // The slots are the interface's D-Bus methods: their names are the protocol's.
    // NOLINTBEGIN(readability-identifier-naming)
public slots:
    void Raise();
    void Quit();
    // NOLINTEND(readability-identifier-naming)

private:
    Mpris* m_mpris;
};

// Controls and describes playback. Times on this interface are in microseconds, while the port
// works in seconds.
class MprisPlayer : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(QString LoopStatus READ loopStatus WRITE setLoopStatus)
    Q_PROPERTY(double Rate READ rate WRITE setRate)
    Q_PROPERTY(bool Shuffle READ shuffle WRITE setShuffle)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(double MinimumRate READ minimumRate)
    Q_PROPERTY(double MaximumRate READ maximumRate)
    Q_PROPERTY(bool CanGoNext READ canGoNext)
    Q_PROPERTY(bool CanGoPrevious READ canGoPrevious)
    Q_PROPERTY(bool CanPlay READ canPlay)
    Q_PROPERTY(bool CanPause READ canPause)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanControl READ canControl)
public:
    explicit MprisPlayer(Mpris* owner) : QDBusAbstractAdaptor(owner), m_mpris(owner) {}
    QString playbackStatus() const;
    QString loopStatus() const;
    void setLoopStatus(const QString& s);
    // Shows the port's rate, so a queued one is visible only after applyQueued() has run.
    double rate() const { return m_mpris->port().state().rate; }
    void setRate(double r);
    bool shuffle() const { return m_mpris->port().state().shuffle; }
    void setShuffle(bool on);
    QVariantMap metadata() const { return m_mpris->metadata(); }
    double volume() const { return m_mpris->port().state().volume; }
    void setVolume(double v);
    qlonglong position() const;
    // These limits are also the bounds that setRate() applies, so clients are told the range that
    // is really used.
    double minimumRate() const { return 0.5; }
    double maximumRate() const { return 1.5; }
    // The same rule as in playerProps(); change both together, or a client reading the property
    // would see something other than what was announced.
    bool canGoNext() const { return m_mpris->port().state().count > 0; }
    bool canGoPrevious() const { return m_mpris->port().state().count > 0; }
    bool canPlay() const { return m_mpris->port().state().count > 0; }
    bool canPause() const { return m_mpris->port().state().count > 0; }
    bool canSeek() const { return m_mpris->port().state().canSeek(); }
    bool canControl() const { return true; }

    // The D-Bus methods and signal: their names are the protocol's.
    // NOLINTBEGIN(readability-identifier-naming)
public slots:
    // These commands are not queued, so they can overtake a volume, rate or position still waiting
    // in the same turn.
    void Next() { m_mpris->port().remote(Remote::Next); }
    void Previous() { m_mpris->port().remote(Remote::Previous); }
    void Pause() { m_mpris->port().remote(Remote::Pause); }
    void PlayPause() { m_mpris->port().remote(Remote::PlayPause); }
    void Stop() { m_mpris->port().remote(Remote::Stop); }
    void Play() { m_mpris->port().remote(Remote::Play); }
    // The offset is relative and may be negative; SetPosition takes an absolute position instead.
    void Seek(qlonglong offset);
    void SetPosition(const QDBusObjectPath& track, qlonglong position);
    void OpenUri(const QString& uri);

signals:
    // Emitted by Mpris, which decides what counts as a seek; ordinary playback does not raise it.
    void Seeked(qlonglong position);

    // NOLINTEND(readability-identifier-naming)

private:
    Mpris* m_mpris;
};

} // namespace tonvik
