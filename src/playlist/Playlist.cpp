/*
 * Holds the playlist as a Qt list model: names, paths and tags lie in three parallel lists, where
 * one index means the same entry. Changes to the rows run between Qt's begin and end calls or its
 * layout signals, so that attached views keep in step. The selected row is a separate number, -1
 * for none, and setSelected() signals its changes.
 */
#include "playlist/Playlist.h"

#include <QMimeData>

namespace tonvik {

void Playlist::append(const QString& name, const QString& path)
{
    insert(count(), name, path);
}

void Playlist::appendMany(const QStringList& names, const QStringList& paths)
{
    appendMany(names, paths, {});
}

void Playlist::appendMany(const QStringList& names, const QStringList& paths, const QList<EntryTags>& tags)
{
    // The shorter list sets the row count, and missing tags are filled with defaults: 3 names, 2
    // paths and 1 tag give 2 rows, the second with empty tags.
    qsizetype n = qMin(names.size(), paths.size());
    if (n == 0)
        return;
    beginInsertRows(QModelIndex(), count(), count() + int(n) - 1);
    m_names.append(names.mid(0, n));
    m_paths.append(paths.mid(0, n));
    m_tags.append(tags.mid(0, n));
    m_tags.resize(m_names.size());
    endInsertRows();
}

void Playlist::insert(int i, const QString& name, const QString& path)
{
    i = qBound(0, i, count());
    beginInsertRows(QModelIndex(), i, i);
    m_names.insert(i, name);
    m_paths.insert(i, path);
    m_tags.insert(i, EntryTags{});
    endInsertRows();
}

void Playlist::removeAt(int i)
{
    if (i < 0 || i >= count())
        return;
    beginRemoveRows(QModelIndex(), i, i);
    m_names.removeAt(i);
    m_paths.removeAt(i);
    m_tags.removeAt(i);
    endRemoveRows();
    // Checked after the removal, against the smaller count: an emptied list gives -1, no
    // selection.
    if (m_selected >= count())
        setSelected(count() - 1);
}

void Playlist::move(int from, int to)
{
    if (from < 0 || from >= count() || to < 0 || to >= count() || from == to)
        return;
    // Qt wants the row to insert before, counted ahead of the move: 1 to 3 passes 4, while 3 to 1
    // passes 1.
    beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to);
    m_names.move(from, to);
    m_paths.move(from, to);
    m_tags.move(from, to);
    endMoveRows();
}

void Playlist::reorder(const QList<int>& order)
{
    const int n = count();
    if (order.size() != n)
        return;
    // The inverse of order, which names the old row for each new one: {2, 0, 1} gives {1, 2, 0},
    // so old row 0 ends up at row 1. A repeated or out-of-range row returns before the model is
    // touched.
    QList<int> newIndexOf(n, -1);
    for (int k = 0; k < n; ++k) {
        const int old = order[k];
        if (old < 0 || old >= n || newIndexOf[old] >= 0)
            return; // not a permutation
        newIndexOf[old] = k;
    }
    emit layoutAboutToBeChanged();
    QStringList names, paths;
    QList<EntryTags> tags;
    names.reserve(n);
    paths.reserve(n);
    tags.reserve(n);
    for (int old : order) {
        names.append(m_names[old]);
        paths.append(m_paths[old]);
        tags.append(m_tags[old]);
    }
    m_names = std::move(names);
    m_paths = std::move(paths);
    m_tags = std::move(tags);
    // Persistent indexes are moved along, so those a view holds still point at the same entries.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    for (const QModelIndex& i : before)
        after.append(index(newIndexOf[i.row()]));
    changePersistentIndexList(before, after);
    emit layoutChanged();
    emit reordered(order);
    if (m_selected >= 0) {
        const int sel = newIndexOf[m_selected];
        // Cleared first, so setSelected() signals even when the entry kept its row number.
        m_selected = -1;
        setSelected(sel);
    }
}

Qt::ItemFlags Playlist::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractListModel::flags(index);
    // Only the invalid root index takes drops, so a row lands between rows and not on one.
    return index.isValid() ? f | Qt::ItemIsDragEnabled : f | Qt::ItemIsDropEnabled;
}

QStringList Playlist::mimeTypes() const
{
    return {QLatin1String(kRowMime)};
}

QMimeData* Playlist::mimeData(const QModelIndexList& indexes) const
{
    if (indexes.isEmpty() || !indexes.first().isValid())
        return nullptr;
    auto* data = new QMimeData;
    // The data is a single row number in decimal text; further indexes are ignored.
    data->setData(QLatin1String(kRowMime), QByteArray::number(indexes.first().row()));
    return data;
}

void Playlist::clear()
{
    beginResetModel();
    m_names.clear();
    m_paths.clear();
    m_tags.clear();
    endResetModel();
    setSelected(-1);
}

void Playlist::setName(int i, const QString& name)
{
    if (i < 0 || i >= count() || m_names[i] == name)
        return;
    m_names[i] = name;
    emit dataChanged(index(i), index(i), {Qt::DisplayRole});
}

void Playlist::setPath(int i, const QString& path)
{
    if (i < 0 || i >= count())
        return;
    if (m_paths[i] != path)
        m_tags[i] = {}; // another file's tags
    m_paths[i] = path;
}

void Playlist::setSelected(int i)
{
    if (i < -1 || i >= count())
        i = -1;
    if (m_selected == i)
        return;
    m_selected = i;
    emit selectedChanged(i);
}

int Playlist::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a row, and the rows of a flat list have no children.
    return parent.isValid() ? 0 : count();
}

QVariant Playlist::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    if (role == Qt::DisplayRole)
        return m_names[index.row()];
    if (role == Qt::ToolTipRole)
        return m_paths[index.row()];
    return {};
}

} // namespace tonvik
