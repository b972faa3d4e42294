/*
 * Works out new orders for a playlist as lists of old indexes, without changing the playlist. For
 * a sort, the keys are first collected into one list and the comparison reads that list by index,
 * so each key is built once however many comparisons run. For three entries, reversing gives 2, 1,
 * 0.
 */
#include "playlist/PlaylistSort.h"

#include "common/FileNames.h"
#include "common/Paths.h"
#include "playlist/Playlist.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <numeric>

namespace tonvik {

namespace {

QString keyOf(const Playlist& pl, int i, SortKey key)
{
    const QString& path = pl.path(i);
    switch (key) {
    case SortKey::Title: return pl.name(i);
    case SortKey::FileName: return getFileName(path);
    case SortKey::Path: return path;
    case SortKey::Artist: return pl.tags(i).artist.trimmed();
    case SortKey::Album: return pl.tags(i).album.trimmed();
    }
    return {};
}

} // namespace

QList<int> sortedOrder(const Playlist& pl, SortKey key)
{
    const int n = pl.count();
    QStringList keys;
    keys.reserve(n);
    for (int i = 0; i < n; ++i)
        keys.append(keyOf(pl, i, key));
    // The C locale compares code points; its numbers would sort "10" before "2".
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English);
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    QList<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const QString &ka = keys[a], &kb = keys[b];
        // When just one key is empty, the entry that has a key goes first; two empty keys compare
        // equal and keep their order.
        if (ka.isEmpty() != kb.isEmpty())
            return kb.isEmpty();
        return collator.compare(ka, kb) < 0;
    });
    return order;
}

QList<int> reversedOrder(const Playlist& pl)
{
    QList<int> order(pl.count());
    std::iota(order.rbegin(), order.rend(), 0);
    return order;
}

} // namespace tonvik
