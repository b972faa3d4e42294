#pragma once
// A folder tree's walk (scanDir) on a worker thread. The files come back to
// the thread that started it in batches, in the order scanDir lists them, so a
// window stays live however large the tree is.
#include <QFutureWatcher>
#include <QObject>
#include <QStringList>

#include <memory>

namespace tonvik {

struct ScanBatch {
    QStringList names, paths;
};

class FolderScan : public QObject {
    Q_OBJECT
public:
    explicit FolderScan(QObject* parent = nullptr);
    ~FolderScan() override;

    // Walks `root` for files whose extension is in extList (scanDir's rule);
    // at most batchSize files in a batch. A walk still running is cancelled.
    void start(const QString& root, const QString& extList, bool friendly, qsizetype batchSize);
    // Stops the walk: no batch and no finished() arrive after this.
    void cancel();
    bool running() const { return m_watcher != nullptr; }

signals:
    void batchReady(const QStringList& names, const QStringList& paths);
    void finished(); // the whole tree is walked and every batch handed on

private:
    // One watcher per walk, so nothing of a cancelled walk can reach the next.
    std::unique_ptr<QFutureWatcher<ScanBatch>> m_watcher;
};

} // namespace tonvik
