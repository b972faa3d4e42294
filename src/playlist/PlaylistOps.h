#pragma once
#include "common/ConfigOwner.h"
#include "common/FolderScan.h"
#include "common/SafeFile.h"
#include "playlist/EntryTags.h"
#include "playlist/PlaylistSort.h"
#include "playlist/TitleReader.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

namespace tonvik {
class CoverArt;
class Dialogs;
class Playlist;
class SettingsStore;

// The entry that the next add adds: a file, a folder or a playlist file.
struct PendingAdd {
    QString name, path, title;
};

// Editing the playlist and reading and writing playlist files.
//
// Adds run in the order they are asked for: a file or a playlist file at once,
// a folder on a worker thread whose files reach the list in batches (the count
// grows as they come). What is asked while a folder is added waits its turn,
// and whenAdded() runs what the caller did after the add.
class PlaylistOps : public QObject {
    Q_OBJECT
public:
    PlaylistOps(Playlist& pl, ConfigOwner& config, SettingsStore& settings, Dialogs& dialogs, CoverArt& cover);
    // The "Open Media file" question's filter pairs.
    static const QString& mediaFilter();
    // The "Open Media file" question; true when a file was chosen (the
    // pending add is then set).
    bool selectFile();
    void setAdd(const QString& path, const QString& name, const QString& title) { m_add = {name, path, title}; }
    const PendingAdd& pending() const { return m_add; }
    void add();
    void addFromDir();
    // True while a folder add runs or adds wait behind it.
    bool adding() const { return m_scan.running() || !m_queue.empty(); }
    // True while the tags of added files are still being read.
    bool readingTitles() const { return m_titles.busy(); }
    // Runs `then` once every add asked for so far has finished; at once when
    // none runs.
    void whenAdded(std::function<void()> then);
    // Escape: stops the folder add that runs and drops the adds waiting behind
    // it. What reached the list stays; what was to run after the adds runs now.
    void cancelAdd();
    // At shut-down: the adds stop, and what was to run after them does not.
    void dropAdds() { stopAdding(false); }
    void removeEntry(int index);
    void deleteSelected();
    void moveEntry(int delta);
    // An entry dragged to another place; it stays selected there.
    void moveEntryTo(int from, int to);
    // The file's tags were rewritten: its entries' tags are read again (their
    // names are the tag save's to give).
    void tagsChanged(const QString& path);
    // A sort by what the tags give waits for the reads of the entries' tags.
    void sort(SortKey key);
    void reverse();
    void clear();
    void showCount();
    // Reads a playlist file into the list (after the adds that run).
    void read(const QString& file);
    // False when the file could not be written (the old one stays): the reason
    // goes to `why`, or to the user when no `why` is given.
    bool write(const QString& file, QString* why = nullptr, FileAccess access = FileAccess::Readable);
    void load();
    void save();
    void dropFiles(const QStringList& localPaths);
    void doubleClick(int index);

signals:
    void listNamed(const QString& name); // the playlist's title
    void countChanged(int count);
    void cleared();                 // the next track is the first again
    void entryAdded();              // one entry was added
    void playRequested(int16_t n);  // play entry n (1-based)
    void entriesLeftOut(int count); // a full list could not take them
    void addFinished();             // a folder add ended and nothing waits behind it
    void titlesRead();              // the adds are over and every entry shows what its tags say

private:
    // Counts the entries a full list leaves out over one request of the
    // user's, however many files and batches it reads (a folder add running
    // on included), and tells them once.
    class LeftOutReport {
    public:
        explicit LeftOutReport(PlaylistOps& ops) : m_ops(ops) { ++m_ops.m_reports; }
        ~LeftOutReport();
        LeftOutReport(const LeftOutReport&) = delete;
        LeftOutReport& operator=(const LeftOutReport&) = delete;

    private:
        PlaylistOps& m_ops;
    };
    void tellLeftOut();
    // One add, or what runs after the adds before it.
    struct Step {
        enum class Kind : uint8_t { Entry, Folder, List, Then } kind;
        PendingAdd add;
        std::function<void()> then;
    };
    void ask(Step step);
    void run(Step& step);
    void runWaiting();
    // Stops the folder add; the waiting adds go, and the waiting Thens too
    // unless `keepThens`.
    void stopAdding(bool keepThens);
    void addEntry(const PendingAdd& entry);
    void addFolder(const QString& dir);
    void takeBatch(const QStringList& names, const QStringList& paths);
    void readNow(const QString& file);
    // The tags of the entries from `first` on are read in the background.
    void readTitlesFrom(int first);
    void takeTitles(const TitleBatch& batch);
    void titlesIdle();
    void tellTitlesRead(); // once the adds and the reads they asked for are over
    void appendCapped(const QStringList& names, const QStringList& paths, qsizetype from = 0,
                      const QList<EntryTags>& tags = {});
    // Writes the Path setting at once, as the file dialogs do.
    void storePath(const QString& dir);

    Playlist& m_pl;
    ConfigOwner& m_config;
    const Config& m_cfg;
    SettingsStore& m_settings;
    Dialogs& m_dialogs;
    CoverArt& m_cover;
    PendingAdd m_add;
    FolderScan m_scan;
    TitleReader m_titles;
    std::optional<SortKey> m_sortWaiting; // asked while tags were being read
    QElapsedTimer m_titlesAsked;          // since the first read after the last titlesRead()
    std::deque<Step> m_queue;             // asked while a folder add runs
    int m_filterIndex = 1;                // the open dialog's filter, remembered for the run
    int m_reports = 0;                    // LeftOutReports open
    qsizetype m_leftOut = 0;
};

} // namespace tonvik
