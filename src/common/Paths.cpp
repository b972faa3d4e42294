/*
 * Takes path texts apart, finds files on disk without regard to case, walks folder trees and picks
 * cover pictures. Names pass through encodeFileName on the way to the system and through
 * decodeFileName on the way back. Folder texts keep their trailing "/", so a folder and a name are
 * joined by plain concatenation. The cover search for a tag goes through findPicture to
 * findNoCase, which lists the folder when the exact spelling is missing. A folder that cannot be
 * opened counts as empty.
 */
#include "common/Paths.h"

#include "common/FileNames.h"
#include "common/NumberText.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace tonvik {

QString addSlash(const QString& path)
{
    // An empty path has to stay empty: with a slash added it would name the root folder.
    if (path.isEmpty() || path.endsWith(u'/'))
        return path;
    return path + u'/';
}

QString getDir(const QString& path)
{
    // Together with getFileName this splits a path without loss. A bare name gives "", which
    // listNames takes as the current folder.
    int i = int(path.lastIndexOf(u'/'));
    return i < 0 ? QString() : path.left(i + 1);
}

QString getFileName(const QString& path)
{
    int i = int(path.lastIndexOf(u'/'));
    return i < 0 ? path : path.mid(i + 1);
}

QString fileSuffix(const QString& name)
{
    int i = int(name.lastIndexOf(u'.'));
    return i < 0 ? name : name.mid(i + 1);
}

QString withoutSuffix(const QString& name)
{
    int i = int(name.lastIndexOf(u'.'));
    return i < 0 ? name : name.left(i);
}

bool isPicture(const QString& path)
{
    // Asked once per entry of a playlist being read: no copies.
    return path.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive) ||
           path.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive) ||
           path.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive);
}

bool isInternetAddress(const QString& path)
{
    return path.startsWith(QLatin1String("http:"), Qt::CaseInsensitive) ||
           path.startsWith(QLatin1String("https:"), Qt::CaseInsensitive);
}

QString fromWindowsPath(const QString& path)
{
    QString p = path;
    p.replace(u'\\', u'/');
    return p;
}

namespace {

bool isHiddenName(const QString& name)
{
    return name.startsWith(u'.');
}

bool isPlainFile(const QByteArray& localPath)
{
    // stat follows links: a link to a plain file counts as one, and a link whose target is gone
    // does not.
    struct stat st;
    return ::stat(localPath.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isDirectory(const QByteArray& localPath)
{
    struct stat st;
    return ::stat(localPath.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Names of a folder's entries (without "." and ".."), in the listing's order.
std::vector<QString> listNames(const QString& dir)
{
    std::vector<QString> out;
    // opendir fails on an empty name, so the current folder is spelled out.
    QByteArray d = encodeFileName(dir.isEmpty() ? QStringLiteral(".") : dir);
    DIR* h = ::opendir(d.constData());
    if (!h)
        return out;
    while (dirent* e = ::readdir(h)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
            continue;
        out.push_back(decodeFileName(e->d_name));
    }
    ::closedir(h);
    return out;
}

} // namespace

bool isRegularFile(const QString& path)
{
    return !path.isEmpty() && isPlainFile(encodeFileName(path));
}

bool pathExists(const QString& path)
{
    struct stat st;
    return !path.isEmpty() && ::stat(encodeFileName(path).constData(), &st) == 0;
}

bool dirExists(const QString& path)
{
    return !path.isEmpty() && isDirectory(encodeFileName(path));
}

bool fileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    QString dir = getDir(path);
    QString pattern = getFileName(path);
    if (pattern.isEmpty()) {
        // A folder with a trailing separator: true when it holds a plain file.
        for (const QString& n : listNames(dir))
            if (!isHiddenName(n) && isPlainFile(encodeFileName(dir + n)))
                return true;
        return false;
    }
    // Without wildcards one stat is enough and no listing is read. Hidden names are refused here;
    // isRegularFile is the test that accepts them.
    if (!pattern.contains(u'*') && !pattern.contains(u'?'))
        return !isHiddenName(pattern) && isPlainFile(encodeFileName(path));
    // Only "*" and "?" are wildcards; brackets and the rest are part of the name.
    QString re = QStringLiteral("\\A");
    // Each other character is escaped, so "a[1]*" becomes "\Aa\[1\].*\z" and the brackets match
    // themselves.
    for (QChar ch : pattern)
        re += ch == u'*' ? QStringLiteral(".*") : ch == u'?' ? QStringLiteral(".") : QRegularExpression::escape(ch);
    // The anchors make the pattern cover the whole name, and the dot option lets a wildcard match
    // a line end, which a file name may contain.
    const QRegularExpression rx(re + QStringLiteral("\\z"), QRegularExpression::CaseInsensitiveOption |
                                                                QRegularExpression::DotMatchesEverythingOption);
    // The name tests come before isPlainFile, so the disk is asked only about names that match.
    for (const QString& n : listNames(dir))
        if (!isHiddenName(n) && rx.match(n).hasMatch() && isPlainFile(encodeFileName(dir + n)))
            return true;
    return false;
}

QString addressName(const QString& text)
{
    if (!text.contains(u'%'))
        return text;
    const QByteArray bytes = QByteArray::fromPercentEncoding(text.toUtf8());
    // Stateless makes a UTF-8 sequence cut off at the end an error at once, instead of being held
    // for a next call. "a%20b" becomes "a b"; "%FF" is no UTF-8 and "%00" gives a NUL, so both
    // texts come back unchanged.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8.decode(bytes);
    if (utf8.hasError() || decoded.contains(QChar(0)))
        return text;
    return decoded;
}

QString findNoCase(const QString& path)
{
    if (path.isEmpty())
        return QString();
    // For a pattern fileExists answers about any match, and returning the pattern would hand out a
    // name that may not exist. Such a path goes on to the listing, where "*" and "?" are compared
    // as ordinary characters.
    if (fileExists(path) && !path.contains(u'*') && !path.contains(u'?'))
        return path;
    QString dir = getDir(path);
    QString want = getFileName(path);
    if (want.isEmpty() || isHiddenName(want))
        return QString();
    std::vector<QString> names = listNames(dir);
    // Sorted so that the choice between "A.jpg" and "a.JPG" does not depend on the order in which
    // the folder lists them.
    std::sort(names.begin(), names.end());
    for (const QString& n : names)
        if (n.compare(want, Qt::CaseInsensitive) == 0 && isPlainFile(encodeFileName(dir + n)))
            return dir + n;
    return QString();
}

QString findPicture(const QString& base)
{
    QString b = trimBlanks(base);
    if (b.isEmpty())
        return QString();
    QString result;
    // Runs from the weakest kind to the strongest without stopping early: a later find replaces an
    // earlier one, so .JPG wins.
    for (const char* ext : {".BMP", ".GIF", ".JPG"}) {
        QString found = findNoCase(b + QLatin1String(ext));
        if (!found.isEmpty())
            result = found;
    }
    return result;
}

QString displayName(const QString& path, bool friendly)
{
    QString s = path;
    const int n = int(s.size());
    // Positions are 1-based, and end is the one after the name's last character.
    int start = 1, end = n + 1;
    for (int i = 1; i <= n; ++i) {
        QChar c = path[i - 1];
        if (friendly) {
            if (c == u'_') {
                s[i - 1] = u' ';
            } else if (c == u'.') {
                // A dot among the last five characters is taken as the start of the suffix, an
                // earlier one as a word gap: "my_song.v2.mp3" shows as "my song v2".
                if (i > n - 5)
                    end = i;
                else
                    s[i - 1] = u' ';
            }
        }
        if (c == u'/')
            start = i + 1;
    }
    // A dot near the end that lies before the last separator would end the name
    // before it starts: then the name runs to the end of the text.
    if (end < start)
        end = n + 1;
    QString name = s.mid(start - 1, end - start);
    // Drops a two-digit track number: "01-Title" loses three characters and "01 - Title" four, the
    // blank left over going in the final trim. A name that starts with no number, or with 00,
    // keeps its beginning.
    if (friendly && leadingNumber(name) > 0) {
        if (midText(name, 3, 1) == u"-")
            name = name.mid(3);
        if (midText(name, 3, 2) == u" -")
            name = name.mid(4);
    }
    return trimBlanks(shownFileName(name));
}

namespace {

struct DirEntry {
    QString name;
    unsigned char type; // DT_REG, DT_DIR, or something to stat
};

// Passes on the type readdir reports, which spares scanDir a stat for each plain file. Sorting
// here gives the scan its order within a folder.
std::vector<DirEntry> listEntries(const QString& dir)
{
    std::vector<DirEntry> out;
    DIR* h = ::opendir(encodeFileName(dir).constData());
    if (!h)
        return out;
    while (dirent* e = ::readdir(h)) {
        if (e->d_name[0] == '.') // hidden, ".", ".."
            continue;
        out.push_back({decodeFileName(e->d_name), e->d_type});
    }
    ::closedir(h);
    std::sort(out.begin(), out.end(),
              [](const DirEntry& a, const DirEntry& b) { return a.name.compare(b.name, Qt::CaseInsensitive) < 0; });
    return out;
}

// Identifies a folder whatever path or link led to it. Both fields are needed, since inode numbers
// repeat across file systems.
struct FolderId {
    dev_t dev;
    ino_t ino;
    bool operator==(const FolderId& o) const { return dev == o.dev && ino == o.ino; }
};
struct FolderIdHash {
    size_t operator()(const FolderId& f) const { return std::hash<ino_t>()(f.ino) ^ (std::hash<dev_t>()(f.dev) << 1); }
};

} // namespace

// Works in two passes: the first walks the tree and keeps the plain files of each folder, the
// second filters them and appends to both lists. A stop during the first pass therefore appends
// nothing; one during the second leaves names and paths equally long.
void scanDir(const QString& root, QStringList& names, QStringList& paths, const QString& extList, bool friendly,
             const std::function<bool()>& keepGoing)
{
    QString top = addSlash(root);
    if (top.isEmpty())
        return;
    std::vector<QString> folders{top};
    std::unordered_set<FolderId, FolderIdHash> seen;
    struct stat st;
    // The top folder is recorded too, so a link leading back to it is not walked again.
    if (::stat(encodeFileName(top).constData(), &st) == 0)
        seen.insert({st.st_dev, st.st_ino});
    std::vector<std::vector<QString>> files; // plain files of each folder, in listing order
    for (size_t idx = 0; idx < folders.size(); ++idx) {
        const QString dir = folders[idx]; // a copy: the list grows below
        std::vector<QString> plain;
        for (DirEntry& e : listEntries(dir)) {
            unsigned char type = e.type;
            bool needStat = type != DT_REG; // folders need their identity, links their target
            if (needStat) {
                // A failed stat, as for a link without a target, drops the entry without ending
                // the scan.
                if (::stat(encodeFileName(dir + e.name).constData(), &st) != 0)
                    type = DT_UNKNOWN;
                else
                    type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
            }
            // st belongs to this entry here, because everything not reported as DT_REG has just
            // gone through stat. The folder limit is tested before the insert, so nothing more is
            // recorded once it is reached.
            if (type == DT_DIR) {
                // Each real folder once, so a link loop cannot make the scan endless.
                if (folders.size() < size_t(kMaxScanFolders) && seen.insert({st.st_dev, st.st_ino}).second)
                    folders.push_back(dir + e.name + u'/');
            } else if (type == DT_REG) {
                plain.push_back(std::move(e.name));
            }
            if (keepGoing && !keepGoing())
                return;
        }
        // Pushed even when empty, because the second pass pairs files[idx] with folders[idx].
        files.push_back(std::move(plain));
    }
    const QString exts = extList.toUpper();
    for (size_t idx = 0; idx < folders.size(); ++idx) {
        for (const QString& name : files[idx]) {
            // The suffix only has to occur somewhere in the list: "mp" passes where "mp3" is
            // listed. A name without a dot is tested whole.
            if (exts.contains(fileSuffix(name), Qt::CaseInsensitive)) {
                names.append(displayName(withoutSuffix(name), friendly));
                paths.append(folders[idx] + name);
            }
            if (keepGoing && !keepGoing())
                return;
        }
    }
}

QString tagCoverFile(const QString& dir, const QString& artist, const QString& album)
{
    if (dir.isEmpty())
        return {};
    const QString d = addSlash(dir);
    QString result;
    if (!album.isEmpty())
        result = findPicture(d + album);
    // Later finds replace earlier ones, so the artist forms outrank the album alone. With no album
    // they still run and look for names such as "Artist-.jpg".
    if (!artist.isEmpty()) {
        QString hyphen = findPicture(d + artist + u'-' + album);
        if (!hyphen.isEmpty())
            result = hyphen;
        QString spaced = findPicture(d + artist + QStringLiteral(" - ") + album);
        if (!spaced.isEmpty())
            result = spaced;
    }
    return result;
}

QString folderCoverFile(const QString& dir)
{
    if (dir.isEmpty())
        return {};
    const QString d = addSlash(dir);
    // One listing, not a probe per name and case.
    std::vector<QString> names = listNames(d);
    std::sort(names.begin(), names.end());
    // The base name outranks the kind: "folder.webp" is taken before "cover.jpg". Between
    // spellings that differ only in case, the sorted order decides.
    for (const char* base : {"folder", "cover", "front", "album"})
        for (const char* ext : {".jpg", ".jpeg", ".png", ".webp"})
            for (const QString& n : names)
                if (n.compare(QLatin1String(base) + QLatin1String(ext), Qt::CaseInsensitive) == 0 &&
                    isPlainFile(encodeFileName(d + n)))
                    return d + n;
    return {};
}

bool isCoverPicture(const QString& path)
{
    return isPicture(path) || path.endsWith(QLatin1String(".jpeg"), Qt::CaseInsensitive) ||
           path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) ||
           path.endsWith(QLatin1String(".webp"), Qt::CaseInsensitive);
}

bool isDrivePath(const QString& path)
{
    // The length is tested before the characters are read. An address such as "http:" does not
    // pass, since its second character is no colon.
    return path.size() >= 2 && path[1] == u':' && path[0].isLetter();
}

bool isAbsolutePath(const QString& path)
{
    return path.startsWith(u'/') || isDrivePath(path);
}

} // namespace tonvik
