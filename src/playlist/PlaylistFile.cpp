#include "playlist/PlaylistFile.h"

#include "common/Paths.h"
#include "common/VbText.h"

namespace tonvik {

PlFormat PlaylistFormat(const QString& file)
{
    const QString ext = GetExt(GetFileName(file)).toUpper();
    if (ext == u"M3U" || ext == u"M3U8")
        return PlFormat::M3U;
    if (ext == u"PLS")
        return PlFormat::PLS;
    return PlFormat::None;
}

void ResolveEntry(const QString& entry, const QString& playlistDir, bool friendly, QString& name,
                  QString& path)
{
    if (IsInternetAddress(entry)) {
        name = entry;
        path = entry;
        return;
    }
    // Lists made on Windows separate with "\".
    const QString e = FromWindowsPath(entry);
    const QString d = AddSlash(GetDir(e));
    name = DisplayName(GetFileName(e), friendly);
    if (IsPicture(e))
        name += QStringLiteral(" (picture)");
    if (d.size() > 1 && d[1] == u':')
        path = entry; // a drive path: kept as written, so saving gives back the same line
    else if (d.startsWith(u'/'))
        path = e;
    else
        path = playlistDir + e;
}

namespace {

// Calls f(line) for every line of the text; CR LF, LF and a lone CR end a
// line. Stops when f returns false.
template <typename F>
void forEachLine(const QString& text, F&& f)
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

void ParsePlaylist(const QString& text, PlFormat format, const QString& playlistFile, bool friendly,
                   int room, QStringList& names, QStringList& paths)
{
    if (format == PlFormat::None || room <= 0)
        return;
    const QString dir = AddSlash(GetDir(playlistFile));
    int added = 0;
    QString name, path;
    forEachLine(text, [&](QStringView line) {
        QStringView entry;
        if (format == PlFormat::M3U) {
            if (line.startsWith(u'#'))
                return true; // comments, the extended header and track lines
            entry = trimmedBlanks(line);
        } else {
            QStringView t = trimmedBlanks(line);
            qsizetype eq = t.indexOf(u'=');
            if (!t.startsWith(QLatin1String("File")) || eq < 0)
                return true;
            entry = trimmedBlanks(t.mid(eq + 1));
        }
        // A blank line would become the playlist's own folder; an endless one
        // cannot be a file.
        if (entry.isEmpty() || entry.size() > MaxEntryText)
            return true;
        ResolveEntry(entry.toString(), dir, friendly, name, path);
        names.append(name);
        paths.append(path);
        return ++added < room;
    });
}

QByteArray PlaylistText(const QStringList& paths, const QString& playlistFile)
{
    const QString dir = GetDir(playlistFile);
    QByteArray out;
    for (const QString& e : paths) {
        // A line end inside a path would split it into two bogus entries.
        if (e.isEmpty() || e.contains(QLatin1String("**")) || e.contains(u'\r') || e.contains(u'\n'))
            continue;
        out += (e.startsWith(dir) ? e.mid(dir.size()) : e).toUtf8();
        out += "\r\n";
    }
    return out;
}

} // namespace tonvik
