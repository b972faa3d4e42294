#pragma once
// Runs tag saves on a worker thread, one file at a time, with a time limit,
// and hands the report back on the thread that asked. A save that outlives
// its limit is given up: its hidden copy is removed, the user is told, and
// the worker, when it comes back, changes nothing.
#include "mediainfo/TrackTagWrite.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace tonvik {

class TagSaver : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(const TagSaveReport&)>;
    ~TagSaver() override;

    bool busy() const { return bool(m_run); }
    // `job.deadline` is set here from the time limit.
    void start(TagSaveJob job, Done done);
    // Tests shorten the limit; nullopt: by the file's size.
    void setTimeLimit(std::optional<std::chrono::milliseconds> limit) { m_limit = limit; }

signals:
    void finished();

private:
    struct Run;
    void report(const std::shared_ptr<Run>& run, const TagSaveReport& r);
    void giveUp();
    std::shared_ptr<Run> m_run;
    QTimer m_watch;
    std::optional<std::chrono::milliseconds> m_limit;
};

} // namespace tonvik
