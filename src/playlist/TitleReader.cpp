#include "playlist/TitleReader.h"

#include <QtConcurrent/QtConcurrentRun>

namespace tonvik {

namespace {
// Small enough that the first titles show at once, large enough that a big
// add does not rename the list one row at a time.
constexpr qsizetype kBatch = 64;
} // namespace

TitleReader::TitleReader(QObject* parent) : QObject(parent) {}

TitleReader::~TitleReader()
{
    cancel();
}

void TitleReader::read(const QList<TitleJob>& jobs)
{
    m_queue.insert(m_queue.end(), jobs.begin(), jobs.end());
    if (!m_watcher)
        next();
}

void TitleReader::next()
{
    if (m_queue.empty()) {
        emit idle();
        return;
    }
    const qsizetype n = qMin<qsizetype>(kBatch, qsizetype(m_queue.size()));
    QList<TitleJob> jobs(m_queue.begin(), m_queue.begin() + n);
    m_queue.erase(m_queue.begin(), m_queue.begin() + n);
    m_cancel = std::make_shared<std::atomic<bool>>(false);
    m_watcher = std::make_unique<QFutureWatcher<TitleBatch>>();
    QFutureWatcher<TitleBatch>* w = m_watcher.get();
    connect(w, &QFutureWatcherBase::finished, this, [this, w] {
        if (m_watcher.get() != w)
            return;
        const TitleBatch b = w->result();
        m_watcher.release()->deleteLater();
        emit batchRead(b); // a receiver may cancel, or ask for more, from here
        if (!m_watcher)
            next();
    });
    w->setFuture(QtConcurrent::run([jobs = std::move(jobs), cancel = m_cancel] {
        TitleBatch b;
        b.jobs = jobs;
        b.tags.reserve(jobs.size());
        for (const TitleJob& j : jobs)
            b.tags.append(cancel->load() ? EntryTagRead{} : readEntryTags(j.path, kEntryTagReadLimit, cancel.get()));
        return b;
    }));
}

void TitleReader::cancel()
{
    m_queue.clear();
    if (!m_watcher)
        return;
    m_cancel->store(true);
    m_watcher->disconnect(this);
    // Not deleted at once: this may run inside its signal.
    m_watcher.release()->deleteLater();
}

} // namespace tonvik
