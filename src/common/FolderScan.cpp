#include "common/FolderScan.h"

#include "common/Paths.h"

#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

namespace tonvik {

FolderScan::FolderScan(QObject* parent) : QObject(parent) {}

FolderScan::~FolderScan()
{
    // The worker holds nothing of this object: it ends at its next entry.
    cancel();
}

void FolderScan::start(const QString& root, const QString& extList, bool friendly, qsizetype batchSize)
{
    cancel();
    m_watcher = std::make_unique<QFutureWatcher<ScanBatch>>();
    QFutureWatcher<ScanBatch>* w = m_watcher.get();
    connect(w, &QFutureWatcherBase::resultsReadyAt, this, [this, w](int begin, int end) {
        // A receiver may cancel, or start another walk, from its batch.
        for (int i = begin; i < end && m_watcher.get() == w; ++i) {
            const ScanBatch b = w->resultAt(i);
            emit batchReady(b.names, b.paths);
        }
    });
    connect(w, &QFutureWatcherBase::finished, this, [this, w] {
        if (m_watcher.get() != w)
            return;
        m_watcher.release()->deleteLater();
        emit finished();
    });
    w->setFuture(QtConcurrent::run([root, extList, friendly, batchSize](QPromise<ScanBatch>& promise) {
        QStringList names, paths;
        qsizetype handed = 0;
        auto handOn = [&] {
            if (names.size() > handed)
                promise.addResult(ScanBatch{names.mid(handed), paths.mid(handed)});
            handed = names.size();
        };
        scanDir(root, names, paths, extList, friendly, [&] {
            if (names.size() - handed >= batchSize)
                handOn();
            return !promise.isCanceled();
        });
        if (!promise.isCanceled())
            handOn();
    }));
}

void FolderScan::cancel()
{
    if (!m_watcher)
        return;
    m_watcher->disconnect(this);
    m_watcher->cancel();
    // Not deleted at once: this may run inside one of its signals.
    m_watcher.release()->deleteLater();
}

} // namespace tonvik
