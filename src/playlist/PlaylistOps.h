#pragma once
#include "common/ConfigOwner.h"
#include "common/SafeFile.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace tonvik {
class WindowHooks;
class CoverArt;
class Dialogs;
class Playlist;
class SettingsStore;

// The entry that the next add adds: a file, a folder or a playlist file.
struct PendingAdd {
    QString name, path, title;
};

// Editing the playlist and reading and writing playlist files.
class PlaylistOps : public QObject {
    Q_OBJECT
public:
    PlaylistOps(Playlist& pl, ConfigOwner& config, SettingsStore& settings, Dialogs& dialogs, CoverArt& cover,
                const WindowHooks& win)
        : m_pl(pl),
          m_config(config),
          m_cfg(config.values()),
          m_settings(settings),
          m_dialogs(dialogs),
          m_cover(cover),
          m_win(win)
    {
    }
    // The "Open Media file" question's filter pairs.
    static const QString& mediaFilter();
    // The "Open Media file" question; true when a file was chosen (the
    // pending add is then set).
    bool selectFile();
    void setAdd(const QString& path, const QString& name, const QString& title) { m_add = {name, path, title}; }
    const PendingAdd& pending() const { return m_add; }
    void add();
    void addFromDir();
    void removeEntry(int index);
    void deleteSelected();
    void moveEntry(int delta);
    void clear();
    void showCount();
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

private:
    // Counts the entries a full list leaves out over one request of the
    // user's, however many files and batches it reads, and tells them once.
    class LeftOutReport {
    public:
        explicit LeftOutReport(PlaylistOps& ops) : m_ops(ops) { ++m_ops.m_reports; }
        ~LeftOutReport();
        LeftOutReport(const LeftOutReport&) = delete;
        LeftOutReport& operator=(const LeftOutReport&) = delete;

    private:
        PlaylistOps& m_ops;
    };

    void addFolder(const QString& dir);
    void appendCapped(const QStringList& names, const QStringList& paths, qsizetype from = 0);
    // Writes the Path setting at once, as the file dialogs do.
    void storePath(const QString& dir);

    Playlist& m_pl;
    ConfigOwner& m_config;
    const Config& m_cfg;
    SettingsStore& m_settings;
    Dialogs& m_dialogs;
    CoverArt& m_cover;
    const WindowHooks& m_win;
    PendingAdd m_add;
    int m_filterIndex = 1; // the open dialog's filter, remembered for the run
    int m_reports = 0;     // LeftOutReports open
    qsizetype m_leftOut = 0;
};

} // namespace tonvik
