#pragma once
#include <QString>
#include <QStringList>

namespace tonvik {
struct Core;

// Editing the playlist and reading and writing playlist files.
class PlaylistOps {
public:
    explicit PlaylistOps(Core& c) : c(c) {}
    // The "Open Media file" question's filter pairs.
    static const QString& MediaFilter();
    // The "Open Media file" question; true when a file was chosen (AddPath,
    // AddName and AddTitle are then set).
    bool SelectFile();
    void PlAdd();
    void AddFromDir();
    void PlRemoveEntry(int index);
    void PlDelete();
    void PlMoveEntry(int delta);
    void PlClear();
    void PlShowCount();
    void PlRead(const QString& file);
    // False when the file could not be written (the old one stays): the reason
    // goes to `why`, or to the user when no `why` is given.
    bool WritePL(const QString& file, QString* why = nullptr);
    void PlLoad();
    void PlSave();
    void DropFiles(const QStringList& localPaths);
    void DoubleClick(int index);

private:
    void addFolder(const QString& dir);
    void appendCapped(const QStringList& names, const QStringList& paths, qsizetype from = 0);

    Core& c;
    int m_filterIndex = 1; // the open dialog's filter, remembered for the run
};

} // namespace tonvik
