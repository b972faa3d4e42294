/*
 * Recognises classic skins, finds them in folders, and readies one for use as a folder of bitmaps.
 * An archive is read into memory, checked, and written flat into the user's cache; a skin that is
 * already a folder is checked and used in place. Previews take the main bitmap straight from the
 * archive or file, so they leave the cache alone. Both ways pass the same size check before a
 * bitmap is decoded.
 */
#include "skin/ClassicSkin.h"

#include "common/Paths.h"
#include "common/ProgramDirs.h"
#include "skin/WszArchive.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <cstdlib>

namespace tonvik {

namespace {

bool isBitmapName(const QString& lowerName)
{
    return lowerName.endsWith(u".bmp") || lowerName.endsWith(u".png");
}

// A name the unpacked folder may hold: plain, without folders or hidden files.
bool plainName(const QString& lowerName)
{
    // One to 64 characters, beginning with a letter, digit or underscore, so "..", ".hidden" and
    // "a/b" all fail. The name must already be in lower case.
    static const QRegularExpression kPlain(QStringLiteral("^[a-z0-9_][a-z0-9_. -]{0,63}$"));
    return kPlain.match(lowerName).hasMatch();
}

// False with a message when the picture's header says it is larger than a
// classic skin can use (a 30000 x 30000 header would be 3.6 GB decoded).
bool sizeAllowed(QIODevice& device, const QString& name, QString* error)
{
    // The header's own figures too: a reader that gives up on a header it
    // finds absurd says nothing of its size.
    QSize s;
    // Peeking leaves the device's position alone, so the reader below still starts at the header.
    // In a BMP, width and height are little-endian numbers at bytes 18 and 22; the height is
    // negative when rows run from the top down, hence the absolute values.
    const QByteArray head = device.peek(26);
    if (head.size() == 26 && head.startsWith("BM")) {
        auto le32 = [&head](int at) {
            return qint32(quint32(uchar(head[at])) | quint32(uchar(head[at + 1])) << 8 |
                          quint32(uchar(head[at + 2])) << 16 | quint32(uchar(head[at + 3])) << 24);
        };
        s = QSize(std::abs(le32(18)), std::abs(le32(22)));
    }
    QImageReader reader(&device);
    reader.setDecideFormatFromContent(true);
    // The larger figure of the two sources counts for each side. If neither gives a size, the
    // picture passes: this tests size, not whether the file can be decoded.
    s = s.expandedTo(reader.size());
    if (s.width() > ClassicSkin::kMaxSide || s.height() > ClassicSkin::kMaxSide) {
        *error = QStringLiteral("%1 is %2 x %3 pixels, larger than %4 x %4")
                     .arg(name)
                     .arg(s.width())
                     .arg(s.height())
                     .arg(ClassicSkin::kMaxSide);
        return false;
    }
    return true;
}

// The entry holding the skin's main.bmp: the one nearest the archive's top
// (skins are often zipped inside a folder of their own). -1 for none.
int mainEntry(const std::vector<WszArchive::Entry>& entries)
{
    int best = -1;
    qsizetype depth = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const QString& name = entries[i].name;
        if (getFileName(name).compare(u"main.bmp", Qt::CaseInsensitive) != 0)
            continue;
        // Depth is the number of slashes: "main.bmp" has 0 and wins over "skin/main.bmp" with 1.
        // At equal depth the earlier entry stays.
        const qsizetype d = name.count(u'/');
        if (best < 0 || d < depth) {
            best = int(i);
            depth = d;
        }
    }
    return best;
}

QString refused(const QString& path, const QString& why)
{
    return QStringLiteral("This classic skin cannot be used: %1.\n%2").arg(why, path);
}

bool writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    // Flushing brings out errors that buffering would hide until the file closes, such as a full
    // disk.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size() && f.flush();
}

// Everything is read and checked before the cache is touched, so a refusal for the archive's
// content leaves the skin unpacked earlier in place. The returned folder ends in a slash and lasts
// until the next archive is unpacked.
QString unpack(const QString& path, QString* error)
{
    WszArchive archive;
    if (!archive.open(path)) {
        *error = refused(path, archive.error());
        return QString();
    }
    const auto& entries = archive.entries();
    const int main = mainEntry(entries);
    if (main < 0) {
        *error = refused(path, QStringLiteral("it holds no main.bmp"));
        return QString();
    }
    const QString prefix = getDir(entries[size_t(main)].name);
    // The pointers lead into the archive's entries, so the archive must stay open and unchanged
    // until the files are written.
    std::vector<std::pair<QString, const QByteArray*>> files;
    for (const WszArchive::Entry& e : entries) {
        // Only files beside the chosen main.bmp are taken, compared without regard to case; those
        // in sub-folders are left out.
        if (getDir(e.name).compare(prefix, Qt::CaseInsensitive) != 0)
            continue;
        const QString name = getFileName(e.name).toLower();
        if (!plainName(name))
            continue;
        if (isBitmapName(name)) {
            QBuffer buffer;
            buffer.setData(e.data);
            buffer.open(QIODevice::ReadOnly);
            QString why;
            if (!sizeAllowed(buffer, name, &why)) {
                *error = refused(path, why);
                return QString();
            }
        }
        // Names differing only in case become the same here; the later entry then overwrites the
        // earlier one.
        files.emplace_back(name, &e.data);
    }

    // One folder per archive content; the folders of other archives are
    // removed, so the cache holds one skin.
    const QString root = ClassicSkin::cacheFolder();
    // The folder's name is made from the path and the number of entries. The zero byte between
    // them keeps path "a1" with 2 entries apart from path "a" with 12.
    const QString id = QString::fromLatin1(
        QCryptographicHash::hash(path.toUtf8() + '\0' + QByteArray::number(entries.size()), QCryptographicHash::Sha1)
            .toHex()
            .left(16));
    QDir rootDir(root);
    if (!rootDir.mkpath(QStringLiteral("."))) {
        *error = refused(path, QStringLiteral("the cache folder %1 cannot be made").arg(root));
        return QString();
    }
    // This also removes the folder of this same archive, so no files of an earlier unpacking mix
    // with the new ones.
    for (const QString& old : rootDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        QDir(root + old).removeRecursively();
    QString target = root + id + u'/';
    if (!QDir().mkpath(target)) {
        *error = refused(path, QStringLiteral("the cache folder %1 cannot be made").arg(target));
        return QString();
    }
    for (const auto& [name, data] : files) {
        if (!writeFile(target + name, *data)) {
            *error = refused(path, QStringLiteral("%1 cannot be written to the cache folder").arg(name));
            // A half-written skin is removed, not left for a later load.
            QDir(target).removeRecursively();
            return QString();
        }
    }
    return target;
}

} // namespace

bool ClassicSkin::isClassic(const QString& path)
{
    const QString name = getFileName(path);
    return name.endsWith(u".wsz", Qt::CaseInsensitive) || name.compare(u"main.bmp", Qt::CaseInsensitive) == 0;
}

QString ClassicSkin::prepare(const QString& path, QString* error)
{
    // Gives the code below a place to write its message when the caller wants none.
    QString ignored;
    if (!error)
        error = &ignored;
    if (getFileName(path).endsWith(u".wsz", Qt::CaseInsensitive))
        return unpack(path, error);
    // A folder: its bitmaps are checked where they are.
    QString dir = getDir(path);
    const QDir d(dir);
    for (const QString& name : d.entryList(QDir::Files)) {
        if (!isBitmapName(name.toLower()))
            continue;
        QFile f(dir + name);
        // A bitmap that cannot be opened is passed over; only one that is too large refuses the
        // folder.
        if (f.open(QIODevice::ReadOnly) && !sizeAllowed(f, name, error)) {
            *error = refused(path, *error);
            return QString();
        }
    }
    return dir;
}

QImage ClassicSkin::thumbnail(const QString& path, int width)
{
    QByteArray data;
    if (getFileName(path).endsWith(u".wsz", Qt::CaseInsensitive)) {
        WszArchive archive;
        if (!archive.open(path))
            return QImage();
        const int main = mainEntry(archive.entries());
        if (main < 0)
            return QImage();
        data = archive.entries()[size_t(main)].data;
    } else {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly) || f.size() > WszArchive::kMaxUnpackedBytes)
            return QImage();
        data = f.readAll();
    }
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QString why;
    if (!sizeAllowed(buffer, QString(), &why))
        return QImage();
    // The size check's reader has moved the position, so decoding must go back to the start.
    buffer.seek(0);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QImage img = reader.read();
    if (img.isNull() || width < 1)
        return QImage();
    return img.scaledToWidth(width, Qt::FastTransformation);
}

QStringList ClassicSkin::find(const QStringList& folders)
{
    QStringList out;
    for (const QString& folder : folders) {
        if (folder.isEmpty())
            continue;
        const QString base = addSlash(folder);
        const QDir dir(base);
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
            if (name.endsWith(u".wsz", Qt::CaseInsensitive))
                out.append(base + name);
        for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            // The search ignores case and gives the name as it is on disk, or nothing when the
            // folder is no skin.
            const QString main = findNoCase(base + sub + QStringLiteral("/main.bmp"));
            if (!main.isEmpty())
                out.append(main);
        }
    }
    // Repeats are equal paths, as when a folder is listed twice; skins of the same name in
    // different folders all stay. The stable sort keeps those in the order of the folders.
    out.removeDuplicates();
    std::stable_sort(out.begin(), out.end(), [](const QString& a, const QString& b) {
        return displayName(a).compare(displayName(b), Qt::CaseInsensitive) < 0;
    });
    return out;
}

QString ClassicSkin::userFolder()
{
    return ProgramDirs::userDataDir() + QStringLiteral("skins/");
}

QString ClassicSkin::cacheFolder()
{
    QString base = qEnvironmentVariable("XDG_CACHE_HOME");
    // A relative path in the variable is ignored, as if it were unset.
    if (base.isEmpty() || !isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.cache");
    return addSlash(base) + QStringLiteral("tonvikprodx/wsz/");
}

QString ClassicSkin::displayName(const QString& path)
{
    const QString name = getFileName(path);
    // The slash has to go first: "/skins/Blue/" without it ends in "Blue", which is the name
    // shown.
    if (name.compare(u"main.bmp", Qt::CaseInsensitive) == 0)
        return getFileName(getDir(path).chopped(1));
    return withoutSuffix(name);
}

} // namespace tonvik
