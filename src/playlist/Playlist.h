#pragma once
// The playlist: display names (playlistBox), paths (PlPath) and what the tags
// say of each entry, kept in step by construction; no code outside this class
// can change one without the others.
// The visible list box shows it through the Qt model interface.
#include "playlist/EntryTags.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QStringList>

namespace tonvik {

class Playlist : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int kMaxEntries = 32766;

    using QAbstractListModel::QAbstractListModel;

    int count() const { return int(m_names.size()); }
    bool isEmpty() const { return m_names.isEmpty(); }
    const QString& name(int i) const { return m_names[i]; }
    const QString& path(int i) const { return m_paths[i]; }
    const QStringList& names() const { return m_names; }
    const QStringList& paths() const { return m_paths; }
    const EntryTags& tags(int i) const { return m_tags[i]; }
    const QList<EntryTags>& allTags() const { return m_tags; }

    void append(const QString& name, const QString& path);
    void appendMany(const QStringList& names, const QStringList& paths);
    // `tags` in step with the names (a playlist file's titles and lengths).
    void appendMany(const QStringList& names, const QStringList& paths, const QList<EntryTags>& tags);
    void insert(int i, const QString& name, const QString& path);
    void removeAt(int i);
    void move(int from, int to);
    // Puts the entries in a new order: order[k] is the old index of the entry
    // that becomes entry k (a permutation; anything else changes nothing).
    // The selection stays with its entry.
    void reorder(const QList<int>& order);
    void clear();
    void setName(int i, const QString& name);
    void setPath(int i, const QString& path);
    void setTags(int i, const EntryTags& tags) { m_tags[i] = tags; }

    // The selected entry of the list box, -1 for none.
    int selected() const { return m_selected; }
    void setSelected(int i);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Drags of entries inside the list carry their row.
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    static constexpr const char* kRowMime = "application/x-tonvikpro-playlist-row";

signals:
    void selectedChanged(int index);
    void reordered(const QList<int>& order); // as reorder was given it

private:
    QStringList m_names, m_paths;
    QList<EntryTags> m_tags;
    int m_selected = -1;
};

} // namespace tonvik
