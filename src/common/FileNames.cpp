/*
 * Carries file names between raw bytes, QString and URLs so that a name read in one form can still
 * open the same file. The decoder splits its input into valid UTF-8 and single stray bytes; the
 * encoder finds those strays again and writes them back. Both URL functions and openFile build on
 * this pair, while shownFileName gives text for display only, which no longer encodes to the
 * original bytes.
 */
#include "common/FileNames.h"

#include "common/TextCodec.h"

#include <QDir>

#include <fcntl.h>
#include <unistd.h>

namespace tonvik {

namespace {

constexpr char16_t kEscapeBase = 0xDC00; // + the byte, 0x80..0xFF

bool isEscape(char16_t c)
{
    // Starts at 0x80 because a lower byte is valid UTF-8 by itself and is never escaped.
    return c >= 0xDC80 && c <= 0xDCFF;
}

bool cont(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at p (RFC 3629: no overlong forms,
// no surrogates, nothing above U+10FFFF), 0 when there is none.
int sequenceLength(const unsigned char* p, qsizetype left)
{
    const unsigned char b = p[0];
    if (b < 0x80)
        return 1;
    // 0xC0 and 0xC1 could only begin overlong forms, so they fall through to 0.
    if (b >= 0xC2 && b <= 0xDF)
        return left >= 2 && cont(p[1]) ? 2 : 0;
    if (b >= 0xE0 && b <= 0xEF) {
        if (left < 3 || !cont(p[1]) || !cont(p[2]))
            return 0;
        // Refusing encoded surrogates keeps escapes unambiguous: the bytes ED B3 A9 would
        // otherwise decode to U+DCE9, the escape of the single byte E9, and encode back as one
        // byte instead of three.
        if ((b == 0xE0 && p[1] < 0xA0) || (b == 0xED && p[1] > 0x9F))
            return 0;
        return 3;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        if (left < 4 || !cont(p[1]) || !cont(p[2]) || !cont(p[3]))
            return 0;
        if ((b == 0xF0 && p[1] < 0x90) || (b == 0xF4 && p[1] > 0x8F))
            return 0;
        return 4;
    }
    return 0;
}

} // namespace

QString decodeFileName(QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    QString out;
    out.reserve(n);
    qsizetype i = 0;
    while (i < n) {
        // In "Caf\xe9 del" the run stops after "Caf": E9 asks for two continuation bytes and finds
        // a space, so it becomes U+DCE9 and decoding resumes at the space.
        qsizetype run = i; // a stretch of valid UTF-8
        while (run < n) {
            const int len = sequenceLength(p + run, n - run);
            if (len == 0)
                break;
            run += len;
        }
        if (run > i)
            out += QString::fromUtf8(reinterpret_cast<const char*>(p + i), run - i);
        if (run < n)
            out += QChar(char16_t(kEscapeBase + p[run]));
        // Steps over the escaped byte; when the run reached the end this gives n + 1, which also
        // ends the loop.
        i = run + 1;
    }
    return out;
}

QByteArray encodeFileName(QStringView name)
{
    if (!hasRawBytes(name))
        return name.toUtf8();
    QByteArray out;
    out.reserve(name.size() * 3);
    qsizetype start = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        // A low surrogate after a high one is half of a real character: U+10080 is D800 DC80 and
        // must stay whole. hasRawBytes and shownFileName apply the same test, and the three have
        // to agree.
        if (!isEscape(name[i].unicode()) || (i > 0 && name[i - 1].isHighSurrogate()))
            continue;
        out += name.mid(start, i - start).toUtf8();
        out += char(name[i].unicode() - kEscapeBase);
        start = i + 1;
    }
    out += name.mid(start).toUtf8();
    return out;
}

bool hasRawBytes(QStringView name)
{
    for (qsizetype i = 0; i < name.size(); ++i)
        if (isEscape(name[i].unicode()) && !(i > 0 && name[i - 1].isHighSurrogate()))
            return true;
    return false;
}

QString shownFileName(const QString& name)
{
    if (!hasRawBytes(name))
        return name;
    QString out = name;
    for (qsizetype i = 0; i < out.size(); ++i)
        if (isEscape(out[i].unicode()) && !(i > 0 && out[i - 1].isHighSurrogate()))
            out[i] = cp1252Char((unsigned char)(out[i].unicode() - kEscapeBase));
    return out;
}

QStringList programArguments(int argc, const char* const* argv)
{
    QStringList out;
    for (int i = 0; i < argc; ++i)
        out << decodeFileName(QByteArrayView(argv[i]));
    return out;
}

QString localPathFromUrl(const QUrl& url)
{
    if (!url.isLocalFile())
        return {};
    if (!url.host().isEmpty())
        return url.toLocalFile(); // a share: "//host/path", as Qt names it
    // The fully encoded path is plain ASCII, so toLatin1 loses nothing, and the percent escapes
    // turn into bytes before any text decoding sees them.
    return decodeFileName(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

QString fileUrl(const QString& path)
{
    // An address any client takes as it is: absolute, without "." or ".."
    // steps, and every character outside the plain ones escaped.
    const QString clean = QDir::cleanPath(QDir::isRelativePath(path) ? QDir::currentPath() + u'/' + path : path);
    // QUrl works on text and cannot turn a lone surrogate back into its byte, so names with raw
    // bytes are percent-encoded by hand below, with "/" left as the separator.
    if (!hasRawBytes(clean))
        return QUrl::fromLocalFile(clean).toString(QUrl::FullyEncoded);
    return QStringLiteral("file://") + QString::fromLatin1(encodeFileName(clean).toPercentEncoding("/"));
}

bool openFile(QFile& file, const QString& path, QIODevice::OpenMode mode)
{
    int flags = O_CLOEXEC;
    // Tested before WriteOnly, whose bit ReadWrite also contains: the other order would truncate a
    // file opened for both.
    if ((mode & QIODevice::ReadWrite) == QIODevice::ReadWrite)
        flags |= O_RDWR | O_CREAT;
    else if (mode & QIODevice::WriteOnly)
        flags |= O_WRONLY | O_CREAT | O_TRUNC;
    else
        flags |= O_RDONLY | O_NONBLOCK; // a pipe under a file's name does not hold the caller
    const int fd = ::open(encodeFileName(path).constData(), flags, 0666);
    if (fd < 0)
        return false;
    // On success the QFile owns the descriptor and closes it; on failure it is still ours to
    // close.
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

} // namespace tonvik
