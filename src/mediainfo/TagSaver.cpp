#include "mediainfo/TagSaver.h"

#include <QFile>
#include <QFileInfo>

#include <mutex>
#include <thread>

namespace tonvik {

struct TagSaver::Run {
    SaveControl control;
    Done done;
    std::mutex m; // guards what follows
    TagSaver* owner = nullptr;
    QString copy;
    bool givenUp = false, committed = false;
};

TagSaver::~TagSaver()
{
    if (m_run) {
        std::lock_guard lock(m_run->m);
        m_run->owner = nullptr;
        m_run->control.cancel = true;
    }
}

void TagSaver::start(TagSaveJob job, Done done)
{
    auto run = std::make_shared<Run>();
    run->done = std::move(done);
    run->owner = this;
    const auto limit = m_limit ? *m_limit : saveTimeLimit(QFileInfo(job.path).size());
    job.deadline = std::chrono::steady_clock::now() + limit;
    Run* r = run.get();
    run->control.copyMade = [r](const QString& path) {
        std::lock_guard lock(r->m);
        r->copy = path;
    };
    run->control.commit = [r] {
        std::lock_guard lock(r->m);
        if (r->givenUp || r->control.cancel)
            return false;
        r->committed = true;
        return true;
    };
    m_run = run;

    // The watch gives the worker's own deadline a moment to end the save
    // cleanly; it acts only for a worker that never comes back.
    m_watch.setSingleShot(true);
    connect(&m_watch, &QTimer::timeout, this, &TagSaver::giveUp, Qt::UniqueConnection);
    m_watch.start(int(limit.count()) + 2000);

    std::thread([run, job] {
        const TagSaveReport rep = writeTrackTags(job, run->control);
        std::lock_guard lock(run->m);
        if (TagSaver* owner = run->owner)
            QMetaObject::invokeMethod(
                owner, [owner, run, rep] { owner->report(run, rep); }, Qt::QueuedConnection);
    }).detach();
}

void TagSaver::report(const std::shared_ptr<Run>& run, const TagSaveReport& r)
{
    if (run != m_run)
        return; // given up on before: the user has been told
    m_watch.stop();
    m_run.reset();
    if (run->done)
        run->done(r);
    emit finished();
}

void TagSaver::giveUp()
{
    const std::shared_ptr<Run> run = m_run;
    if (!run)
        return;
    {
        std::lock_guard lock(run->m);
        if (run->committed) {
            m_watch.start(1000); // writing the file itself: that runs to its end
            return;
        }
        run->givenUp = true;
        run->control.cancel = true;
        if (!run->copy.isEmpty())
            QFile::remove(run->copy);
    }
    m_run.reset();
    TagSaveReport r;
    r.result = TagWrite::Failed;
    r.message = tooSlowMessage();
    if (run->done)
        run->done(r);
    emit finished();
}

} // namespace tonvik
