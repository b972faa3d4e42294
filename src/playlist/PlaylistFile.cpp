#include "playlist/PlaylistFile.h"

#include "common/FileNames.h"
#include "common/NulName.h"
#include "common/NumberText.h"
#include "common/Paths.h"
#include "common/TextCodec.h"

#include <QHash>

namespace tonvik {

PlaylistFormat playlistFormat(const QString& file)
{
    const QString ext = fileSuffix(getFileName(file)).toUpper();
    if (ext == u"M3U" || ext == u"M3U8")
        return PlaylistFormat::M3U;
    if (ext == u"PLS")
        return PlaylistFormat::PLS;
    return PlaylistFormat::None;
}

void resolveEntry(const QString& entry, const QString& playlistDir, bool friendly, QString& name, QString& path,
                  bool wantName)
{
    if (isInternetAddress(entry)) {
        name = addressName(entry);
        path = entry;
        return;
    }
    // Lists made on Windows separate with "\".
    const QString e = fromWindowsPath(entry);
    if (wantName) {
        name = displayName(getFileName(e), friendly);
        if (isPicture(e))
            name += QStringLiteral(" (picture)");
    }
    if (e.lastIndexOf(u'/') >= 1 && isDrivePath(e))
        path = entry; // kept as written, so saving gives back the same line
    else if (e.startsWith(u'/'))
        path = e;
    else
        path = playlistDir + e;
}

namespace {

// Calls f(line) for every line of the text; CR LF, LF and a lone CR end a
// line. Stops when f returns false.
template <typename F> void forEachLine(const QString& text, F&& f)
{
    const QChar* d = text.constData();
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && d[i] != u'\r' && d[i] != u'\n')
            continue;
        if (i == n && start == n)
            break;
        if (!f(QStringView(d + start, i - start)))
            return;
        if (i < n && d[i] == u'\r' && i + 1 < n && d[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
}

// A line that was not valid UTF-8 comes with its bytes kept. A title is
// text: read as Windows-1252, as every text file's foreign lines are.
QString lineText(QStringView s)
{
    return hasRawBytes(s) ? decodeText(encodeFileName(s)) : s.toString();
}

QStringView trimmedBlanks(QStringView s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && s[a] == u' ')
        ++a;
    while (b > a && s[b - 1] == u' ')
        --b;
    return s.mid(a, b - a);
}

} // namespace

namespace {

// "#EXTINF:seconds[ attributes],Title": the text after the first comma
// outside quotes ("" when there is none) and the seconds (-1 when unknown).
EntryTags extinf(QStringView line)
{
    EntryTags t;
    if (!line.startsWith(QLatin1String("#EXTINF:"), Qt::CaseInsensitive))
        return t;
    bool quoted = false;
    qsizetype end = line.size();
    for (qsizetype i = 8; i < line.size(); ++i) {
        if (line[i] == u'"') {
            quoted = !quoted;
        } else if (line[i] == u',' && !quoted) {
            t.title = lineText(trimmedBlanks(line.mid(i + 1)));
            end = i;
            break;
        }
    }
    QStringView head = line.mid(8, end - 8);
    const qsizetype blank = head.indexOf(u' ');
    bool ok = false;
    const int seconds = head.left(blank < 0 ? head.size() : blank).trimmed().toInt(&ok);
    if (ok && seconds >= 0)
        t.seconds = seconds;
    return t;
}

// "File3=x" or "Title3=x": the number text between the key and "=".
QString plsNumber(QStringView line, qsizetype keyLength, qsizetype eq)
{
    return line.mid(keyLength, eq - keyLength).trimmed().toString();
}

} // namespace

void parsePlaylist(const QString& text, PlaylistFormat format, const QString& playlistFile, bool friendly, int room,
                   QStringList& names, QStringList& paths, int* skipped, QList<EntryTags>* tags)
{
    int past = 0;
    if (!skipped)
        skipped = &past;
    *skipped = 0;
    if (format == PlaylistFormat::None)
        return;
    const QString dir = addSlash(getDir(playlistFile));
    const qsizetype first = names.size();
    int added = 0;
    QString name, path;
    EntryTags pending;        // M3U: from the last #EXTINF line, for the next entry
    QStringList entryNumbers; // PLS: the number of each entry's File line
    QHash<QString, QString> plsTitles;
    auto add = [&](QStringView entry, const EntryTags& given) {
        const QString& title = given.title;
        // A track line's title is the name: the file's own name is not needed.
        resolveEntry(entry.toString(), dir, friendly, name, path, title.isEmpty());
        // A name with bytes that are not UTF-8 is the file of that name on
        // a disk from an older system; else a list made on Windows, in its
        // Windows-1252.
        if (hasRawBytes(entry) && !pathExists(path))
            resolveEntry(lineText(entry), dir, friendly, name, path, title.isEmpty());
        if (!title.isEmpty())
            name = isPicture(path) ? title + QStringLiteral(" (picture)") : title;
        names.append(name);
        paths.append(path);
        if (tags)
            tags->append(given);
        ++added;
    };
    // A blank entry would become the playlist's own folder, and so would one
    // cut at a NUL; an endless one cannot be a file.
    auto usable = [](QStringView entry) { return !entry.isEmpty() && entry.size() <= kMaxEntryText && !hasNul(entry); };
    forEachLine(text, [&](QStringView line) {
        if (format == PlaylistFormat::M3U) {
            if (line.startsWith(u'#')) {
                // Comments, the extended header and track lines; a track line
                // names the entry that follows it.
                if (line.startsWith(QLatin1String("#EXTINF:"), Qt::CaseInsensitive))
                    pending = extinf(line);
                return true;
            }
            const QStringView entry = trimmedBlanks(line);
            if (!usable(entry))
                return true;
            if (added >= room)
                ++*skipped;
            else
                add(entry, pending);
            pending = {};
            return true;
        }
        QStringView t = trimmedBlanks(line);
        qsizetype eq = t.indexOf(u'=');
        if (eq < 0)
            return true;
        if (t.startsWith(QLatin1String("Title"))) {
            // Titles are read to the end: they often follow their File line.
            const QString title = lineText(trimmedBlanks(t.mid(eq + 1)));
            if (!title.isEmpty() && title.size() <= kMaxEntryText)
                plsTitles.insert(plsNumber(t, 5, eq), title);
            return true;
        }
        const QStringView entry = trimmedBlanks(t.mid(eq + 1));
        if (!t.startsWith(QLatin1String("File")) || !usable(entry))
            return true;
        if (added >= room) {
            ++*skipped;
            return true;
        }
        add(entry, {});
        entryNumbers.append(plsNumber(t, 4, eq));
        return true;
    });
    for (qsizetype i = 0; i < entryNumbers.size(); ++i) {
        auto it = plsTitles.constFind(entryNumbers[i]);
        if (it == plsTitles.constEnd())
            continue;
        names[first + i] = isPicture(paths[first + i]) ? *it + QStringLiteral(" (picture)") : *it;
        if (tags)
            (*tags)[tags->size() - entryNumbers.size() + i].title = *it;
    }
}

namespace {

// The shown name without what the reader adds back.
QString extinfName(const QString& name, const QString& path)
{
    const QString picture = QStringLiteral(" (picture)");
    QString n = isPicture(path) && name.endsWith(picture) ? name.chopped(picture.size()) : name;
    n.replace(u'\r', u' ').replace(u'\n', u' ');
    return n;
}

} // namespace

QByteArray playlistText(const QStringList& paths, const QString& playlistFile, const QStringList& names,
                        const QList<EntryTags>& tags)
{
    const QString dir = getDir(playlistFile);
    QByteArray out;
    const bool extended = names.size() == paths.size() && tags.size() == paths.size();
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString& e = paths[i];
        // A line end inside a path would split it into two bogus entries.
        if (e.isEmpty() || e.contains(QLatin1String("**")) || e.contains(u'\r') || e.contains(u'\n'))
            continue;
        if (extended && !tags[i].title.isEmpty()) {
            if (!out.startsWith("#EXTM3U"))
                out.prepend("#EXTM3U\r\n");
            out += "#EXTINF:" + QByteArray::number(qMax(tags[i].seconds, -1)) + ',' + extinfName(names[i], e).toUtf8() +
                   "\r\n";
        }
        out += encodeFileName(e.startsWith(dir) ? QStringView(e).mid(dir.size()) : QStringView(e));
        out += "\r\n";
    }
    return out;
}

} // namespace tonvik
