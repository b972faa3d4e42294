#include "playlist/PlaylistOps.h"

#include "common/ConfigOwner.h"
#include "common/MediaKinds.h"
#include "common/Paths.h"
#include "common/SafeFile.h"
#include "common/TextCodec.h"
#include "common/NumberText.h"
#include "cover/CoverArt.h"
#include "platform/Dialogs.h"
#include "platform/SettingsStore.h"
#include "playlist/Playlist.h"
#include "playlist/PlaylistFile.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTimer>

#include <climits>
#include <utility>

namespace tonvik {

namespace {

// QT_LOGGING_RULES="tonvik.titles.info=true" tells when the titles are all shown.
Q_LOGGING_CATEGORY(lcTitles, "tonvik.titles", QtWarningMsg)

const QString kLoadFilter = QStringLiteral("MP3 Playlists (*.M3U)|*.M3U|Playlists (*.PLS)|*.PLS");
const QString kSaveFilter = QStringLiteral("MP3 Playlists (*.M3U)|*.M3U");

// Scanned entries reach the list in batches, so a long folder scan shows its
// progress without one model update per file.
constexpr qsizetype kScanBatch = 256;

// A read-only file in the sense of the file's own write permission: renaming a
// new file over it (as a safe save does) would otherwise succeed, even as root.
bool isReadOnlyFile(const QString& file)
{
    QFileInfo fi(file);
    return fi.exists() && (!fi.isWritable() || !(fi.permissions() & QFileDevice::WriteOwner));
}

} // namespace

PlaylistOps::PlaylistOps(Playlist& pl, ConfigOwner& config, SettingsStore& settings, Dialogs& dialogs, CoverArt& cover)
    : m_pl(pl), m_config(config), m_cfg(config.values()), m_settings(settings), m_dialogs(dialogs), m_cover(cover)
{
    connect(&m_scan, &FolderScan::batchReady, this, &PlaylistOps::takeBatch);
    connect(&m_scan, &FolderScan::finished, this, [this] {
        showCount();
        runWaiting();
    });
    connect(&m_titles, &TitleReader::batchRead, this, &PlaylistOps::takeTitles);
    connect(&m_titles, &TitleReader::idle, this, &PlaylistOps::titlesIdle);
}

const QString& PlaylistOps::mediaFilter()
{
    // Every playable kind first, so one choice shows them all.
    static const QString kFilter =
        allMediaFilter() +
        QStringLiteral(
            "|MPEG Audio Files|*.MP?|ActiveMovie Files|*.MP?;*.MPEG;*.DAT;*.WAV;*.AU;*.MID;*.RMI;*.AIF?;*.MOV;*.QT;"
            "*.AVI;*.M1V;*.RA;*.RAM;*.RM;*.RMM|Music Modules|*.MOD;*.MTM;*FAR;*.669;*.OKT;*.STM;*.S3M;*.NST;*.WOW;"
            "*.XM|Bitmaps|*.BMP;*.GIF;*.JPG|Playlists|*.M3U;*.PLS|All Files|*.*");
    return kFilter;
}

bool PlaylistOps::selectFile()
{
    m_add.name.clear();
    FileQuestion q{QStringLiteral("Open Media file"), mediaFilter(), m_filterIndex, m_cfg.path, QString()};
    bool ok = m_dialogs.openFile(q);
    if (q.filterIndex >= 1)
        m_filterIndex = q.filterIndex;
    if (!ok || q.fileName.isEmpty())
        return false;
    m_add.path = q.fileName;
    m_add.name = getFileName(q.fileName);
    m_add.title = displayName(m_add.name, m_cfg.friendly());
    storePath(getDir(q.fileName));
    return true;
}

PlaylistOps::LeftOutReport::~LeftOutReport()
{
    --m_ops.m_reports;
    m_ops.tellLeftOut();
}

void PlaylistOps::tellLeftOut()
{
    // A folder add that runs on is part of the request that asked for it.
    if (m_reports > 0 || adding() || m_leftOut == 0)
        return;
    const int n = int(qMin<qsizetype>(std::exchange(m_leftOut, 0), INT_MAX));
    emit entriesLeftOut(n);
    // After the request has run: an on time that read a preset list plays first.
    Dialogs& dialogs = m_dialogs;
    QTimer::singleShot(0, this, [&dialogs, n] {
        dialogs.message(QStringLiteral("The playlist holds at most %1 entries: %2 more were left out.")
                            .arg(Playlist::kMaxEntries)
                            .arg(n));
    });
}

void PlaylistOps::appendCapped(const QStringList& names, const QStringList& paths, qsizetype from,
                               const QList<EntryTags>& tags)
{
    const qsizetype offered = qMin(names.size(), paths.size()) - from;
    const qsizetype n = qMin(offered, qsizetype(Playlist::kMaxEntries - m_pl.count()));
    if (n > 0) {
        const int first = m_pl.count();
        m_pl.appendMany(names.mid(from, n), paths.mid(from, n), tags.mid(from, n));
        readTitlesFrom(first);
    }
    m_leftOut += offered - qMax<qsizetype>(n, 0);
}

void PlaylistOps::ask(Step step)
{
    if (adding()) {
        m_queue.push_back(std::move(step));
        return;
    }
    run(step);
}

void PlaylistOps::run(Step& step)
{
    switch (step.kind) {
    case Step::Kind::Entry: addEntry(step.add); break;
    case Step::Kind::Folder: addFolder(step.add.path); break;
    case Step::Kind::List: readNow(step.add.path); break;
    case Step::Kind::Then: step.then(); break;
    }
}

void PlaylistOps::runWaiting()
{
    while (!m_scan.running() && !m_queue.empty()) {
        Step step = std::move(m_queue.front());
        m_queue.pop_front();
        run(step);
    }
    if (!adding()) {
        tellLeftOut();
        emit addFinished();
        tellTitlesRead();
    }
}

void PlaylistOps::whenAdded(std::function<void()> then)
{
    ask({Step::Kind::Then, {}, std::move(then)});
}

void PlaylistOps::stopAdding(bool keepThens)
{
    m_scan.cancel();
    std::erase_if(m_queue, [keepThens](const Step& s) { return !keepThens || s.kind != Step::Kind::Then; });
}

void PlaylistOps::cancelAdd()
{
    if (!adding())
        return;
    stopAdding(true);
    showCount();
    runWaiting();
}

void PlaylistOps::addFolder(const QString& dir)
{
    m_scan.start(dir, m_cfg.validExtensions, m_cfg.friendly(), kScanBatch);
}

void PlaylistOps::takeBatch(const QStringList& names, const QStringList& paths)
{
    appendCapped(names, paths); // a full list counts what it leaves out
    showCount();
}

void PlaylistOps::addEntry(const PendingAdd& entry)
{
    const QString& add = entry.path;
    if (!entry.name.isEmpty()) {
        const QString ext = fileSuffix(add).toUpper();
        if (ext == u"PLS" || ext == u"M3U" || ext == u"M3U8") {
            readNow(add);
        } else if (dirExists(add)) {
            addFolder(add);
            return; // the count shows as the files come
        } else if (m_pl.count() < Playlist::kMaxEntries) {
            // A path that does not exist is added too; playing it marks it missing.
            QString title = entry.title;
            if (isPicture(add))
                title += QStringLiteral(" (picture)");
            m_pl.append(title, add);
            readTitlesFrom(m_pl.count() - 1);
            emit entryAdded();
        } else {
            ++m_leftOut;
        }
    }
    showCount();
}

void PlaylistOps::add()
{
    LeftOutReport report(*this);
    ask({Step::Kind::Entry, m_add, {}});
}

void PlaylistOps::addFromDir()
{
    LeftOutReport report(*this);
    QString dir = m_dialogs.browseDir(QStringLiteral("Select Directory containing Media Files:"));
    if (dir.isEmpty())
        return;
    ask({Step::Kind::Folder, {dir, dir, QString()}, {}});
}

void PlaylistOps::dropFiles(const QStringList& localPaths)
{
    LeftOutReport report(*this);
    for (const QString& p : localPaths) {
        if (p.isEmpty())
            continue;
        m_add.name = p;
        m_add.path = p;
        m_add.title = displayName(p, m_cfg.friendly());
        add();
    }
}

void PlaylistOps::removeEntry(int index)
{
    if (index >= 0 && index < m_pl.count()) {
        m_pl.removeAt(index);
        m_pl.setSelected(qMin(index, m_pl.count() - 1));
    }
    showCount();
}

void PlaylistOps::deleteSelected()
{
    removeEntry(m_pl.selected());
}

void PlaylistOps::moveEntry(int delta)
{
    const int a = m_pl.selected();
    const int b = a + delta;
    if (a < 0 || b < 0 || b >= m_pl.count() || a == b)
        return;
    // Swap a and b; for neighbours the second move is empty.
    m_pl.move(a, b);
    m_pl.move(a < b ? b - 1 : b + 1, a);
    m_pl.setSelected(b);
}

void PlaylistOps::clear()
{
    // An empty list is asked for: nothing of an earlier add may follow it.
    const bool wasAdding = adding();
    stopAdding(false);
    m_titles.cancel();
    m_sortWaiting.reset();
    m_titlesAsked.invalidate();
    m_pl.clear();
    emit cleared();
    m_cover.clearPictures(); // the main window's and Now Playing's
    emit listNamed(QStringLiteral("untitled"));
    showCount();
    m_cover.setPlCover(QString());
    if (wasAdding) {
        tellLeftOut();
        emit addFinished();
    }
}

void PlaylistOps::showCount()
{
    emit countChanged(m_pl.count());
}

void PlaylistOps::moveEntryTo(int from, int to)
{
    if (from < 0 || from >= m_pl.count() || to < 0 || to >= m_pl.count())
        return;
    m_pl.move(from, to);
    m_pl.setSelected(to);
}

void PlaylistOps::sort(SortKey key)
{
    if (key == SortKey::Artist || key == SortKey::Album) {
        // Entries named by a playlist file had no read yet.
        QList<TitleJob> unread;
        for (int i = 0; i < m_pl.count(); ++i)
            if (!m_pl.tags(i).read && hasEntryTags(m_pl.path(i)))
                unread.append({i, m_pl.path(i), false}); // a sort renames nothing
        if (!unread.isEmpty() && !m_titles.busy())
            m_titles.read(unread);
    }
    if (key != SortKey::FileName && key != SortKey::Path && m_titles.busy()) {
        m_sortWaiting = key;
        return;
    }
    m_pl.reorder(sortedOrder(m_pl, key));
}

void PlaylistOps::tagsChanged(const QString& path)
{
    QList<TitleJob> jobs;
    for (int i = 0; i < m_pl.count(); ++i) {
        if (m_pl.path(i) != path)
            continue;
        EntryTags t = m_pl.tags(i);
        t.read = false;
        t.title.clear();
        m_pl.setTags(i, t);
        jobs.append({i, path, false});
    }
    if (!jobs.isEmpty())
        m_titles.read(jobs);
}

void PlaylistOps::readTitlesFrom(int first)
{
    QList<TitleJob> jobs;
    for (int i = first; i < m_pl.count(); ++i)
        if (m_pl.tags(i).title.isEmpty() && hasEntryTags(m_pl.path(i)))
            jobs.append({i, m_pl.path(i)});
    if (jobs.isEmpty())
        return;
    if (!m_titlesAsked.isValid())
        m_titlesAsked.start();
    m_titles.read(jobs);
}

void PlaylistOps::takeTitles(const TitleBatch& batch)
{
    // The list may have changed under the reads: a row that no longer holds
    // its file is found by path, and every unread row of that path takes it.
    QHash<QString, QList<int>> rowsOf;
    auto rowsFor = [&](const QString& path) {
        if (rowsOf.isEmpty())
            for (int i = 0; i < m_pl.count(); ++i)
                if (!m_pl.tags(i).read)
                    rowsOf[m_pl.path(i)].append(i);
        return rowsOf.value(path);
    };
    const bool friendly = m_cfg.friendly();
    for (qsizetype k = 0; k < batch.jobs.size(); ++k) {
        const TitleJob& job = batch.jobs[k];
        const EntryTagRead& r = batch.tags[k];
        const bool hint = job.row < m_pl.count() && m_pl.path(job.row) == job.path && !m_pl.tags(job.row).read;
        for (int row : hint ? QList<int>{job.row} : rowsFor(job.path)) {
            if (m_pl.tags(row).read)
                continue;
            EntryTags t = m_pl.tags(row);
            t.read = true;
            t.artist = r.artist;
            t.album = r.album;
            if (r.seconds >= 0)
                t.seconds = r.seconds;
            // A title the playlist file gave stays the entry's name.
            if (t.title.isEmpty() && !r.title.isEmpty()) {
                t.title = r.title;
                if (job.names)
                    m_pl.setName(row, taggedName(r.title, r.artist, friendly));
            }
            m_pl.setTags(row, t);
        }
    }
}

void PlaylistOps::titlesIdle()
{
    if (const std::optional<SortKey> key = std::exchange(m_sortWaiting, std::nullopt))
        sort(*key);
    tellTitlesRead();
}

void PlaylistOps::tellTitlesRead()
{
    // The reads may catch up with a folder walk between two of its batches.
    if (!m_titlesAsked.isValid() || adding() || m_titles.busy())
        return;
    qCInfo(lcTitles, "every title read: %d entries, %lld ms after the first was asked", m_pl.count(),
           m_titlesAsked.elapsed());
    m_titlesAsked.invalidate();
    emit titlesRead();
}

void PlaylistOps::reverse()
{
    m_pl.reorder(reversedOrder(m_pl));
}

void PlaylistOps::doubleClick(int index)
{
    if (index < 0 || index >= m_pl.count())
        return;
    emit playRequested(int16_t(index + 1));
}

void PlaylistOps::read(const QString& file)
{
    LeftOutReport report(*this);
    ask({Step::Kind::List, {file, file, QString()}, {}});
}

void PlaylistOps::readNow(const QString& file)
{
    emit listNamed(displayName(file, m_cfg.friendly()));
    if (!getFileName(file).contains(u'.')) {
        showCount();
        return;
    }
    m_cover.setPlCover(findPicture(withoutSuffix(file)));
    const PlaylistFormat format = playlistFormat(file);
    QString text;
    // Only plain files: a pipe or device under a playlist's name would never end.
    bool whole = true;
    if (format != PlaylistFormat::None && isRegularFile(file) && readPathsFile(file, text, kMaxPlaylistBytes, &whole)) {
        // A file cut at the size limit ends in a partial line: leave it out.
        if (!whole)
            text.truncate(qMax(text.lastIndexOf(u'\n'), text.lastIndexOf(u'\r')) + 1);
        QStringList names, paths;
        QList<EntryTags> tags;
        int skipped = 0;
        parsePlaylist(text, format, file, m_cfg.friendly(), Playlist::kMaxEntries - m_pl.count(), names, paths,
                      &skipped, &tags);
        appendCapped(names, paths, 0, tags);
        m_leftOut += skipped;
    }
    showCount();
}

bool PlaylistOps::write(const QString& file, QString* why, FileAccess access)
{
    // Written to a new file that replaces the old one only when complete, so a
    // failed save leaves the old playlist whole.
    QString reason;
    bool ok = false;
    if (file.isEmpty())
        reason = QStringLiteral("no file name");
    else if (isReadOnlyFile(file))
        reason = QStringLiteral("the file is read-only");
    else
        ok = saveWholeFile(file, playlistText(m_pl.paths(), file, m_pl.names(), m_pl.allTags()), &reason, access);
    if (ok)
        return true;
    if (why)
        *why = saveFailureText(file, reason);
    else
        m_dialogs.message(QStringLiteral("Unable to write Playlist! Is the file read-only?\n\n") +
                          saveFailureText(file, reason));
    return false;
}

void PlaylistOps::load()
{
    FileQuestion q{QStringLiteral("Load Playlist"), kLoadFilter, 1, m_cfg.path, QString()};
    if (!m_dialogs.openFile(q) || q.fileName.isEmpty())
        return;
    QString file = q.fileName;
    // A name typed without an extension would make a file no player takes for a playlist.
    if (!getFileName(file).contains(u'.'))
        file += QStringLiteral(".m3u");
    storePath(getDir(file));
    if (m_cfg.clearPlaylistFirst == 1)
        clear();
    read(file);
    if (m_cfg.autoPlay == 1)
        whenAdded([this] { emit playRequested(1); });
}

void PlaylistOps::save()
{
    FileQuestion q{QStringLiteral("Save Playlist"), kSaveFilter, 1, m_cfg.path, QString()};
    if (!m_dialogs.saveFile(q) || q.fileName.isEmpty())
        return;
    QString file = q.fileName;
    // A name typed without an extension would make a file no player takes for a playlist.
    if (!getFileName(file).contains(u'.'))
        file += QStringLiteral(".m3u");
    storePath(getDir(file));
    write(file);
    emit listNamed(displayName(file, m_cfg.friendly()));
}

void PlaylistOps::storePath(const QString& dir)
{
    m_config.set(&Config::path, dir);
    m_settings.write(kSettingsApp, kSettingsSection, QStringLiteral("Path"), dir);
    QString why;
    if (!m_settings.save(&why))
        m_dialogs.message(QStringLiteral("The settings could not be saved:\n\n") + why);
}

} // namespace tonvik
