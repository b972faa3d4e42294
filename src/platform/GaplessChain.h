#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <mutex>
#include <optional>

namespace tonvik {

// The streams that follow the open one without a gap, between the player
// (UI thread) and the pipeline's about-to-finish (a streaming thread).
// About-to-finish comes about a second before the end of what is decoded, so
// a short stream taken there is read to its own end, and asks for the one
// after it, before the player has heard it start. A plan is therefore made
// for the last stream taken that the player knows of; one made before the
// player was told of a later take belongs to the stream before and is never
// given to the pipeline.
class GaplessChain {
public:
    struct Taken {
        QString path;
        QByteArray uri;
    };

    // UI thread: what follows the last stream taken that the player was told
    // of (the open stream before any); an empty path for nothing.
    void plan(const QString& path, const QByteArray& uri);
    // Streaming thread, at about-to-finish: the stream to go on with, or
    // nothing when no plan belongs to the stream now finishing or `usable`
    // says no to it (a file gone since the plan).
    std::optional<Taken> take(const std::function<bool(const QString&)>& usable = {});
    // UI thread: the path of each take the player has not been told of, once
    // and in order; the next plan belongs to the stream it took.
    std::optional<QString> tellTaken();
    // UI thread, at a stream start: the path of the oldest stream taken and
    // not heard yet; nothing when this start is no switch.
    std::optional<QString> started();
    // A stream was taken and is not heard yet.
    bool switching() const;
    // An open or a stop: every plan and take is dropped.
    void forget();

private:
    mutable std::mutex m_lock;
    QString m_path;
    QByteArray m_uri;
    int m_base = 0;  // how many takes the player had been told of at the plan
    int m_taken = 0; // takes since the last forget
    int m_told = 0;
    QStringList m_untold;  // taken, in order, the player not told yet
    QStringList m_unheard; // taken, in order, their start still to come
};

} // namespace tonvik
