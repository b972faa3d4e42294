#pragma once
// Reads the tags of added files on a worker thread, a batch at a time, and
// hands each batch back to the thread that asked, in the order asked; the
// list shows the titles as they come and the window stays live however many
// files are added.
#include "mediainfo/EntryTagRead.h"

#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <deque>
#include <memory>

namespace tonvik {

struct TitleJob {
    int row; // where the entry was when asked: a hint, the list may have changed since
    QString path;
    bool names = true; // the title renames an entry that shows its file name (else it is only kept)
};

struct TitleBatch {
    QList<TitleJob> jobs;
    QList<EntryTagRead> tags; // in step with jobs
};

class TitleReader : public QObject {
    Q_OBJECT
public:
    explicit TitleReader(QObject* parent = nullptr);
    ~TitleReader() override;

    // Queued after what waits; the reads start at once when none run.
    void read(const QList<TitleJob>& jobs);
    // Drops what waits and what runs: no batch arrives after this.
    void cancel();
    bool busy() const { return m_watcher != nullptr || !m_queue.empty(); }

signals:
    void batchRead(const TitleBatch& batch);
    void idle(); // everything asked has been read

private:
    void next();

    std::deque<TitleJob> m_queue;
    std::unique_ptr<QFutureWatcher<TitleBatch>> m_watcher;
    std::shared_ptr<std::atomic<bool>> m_cancel;
};

} // namespace tonvik
