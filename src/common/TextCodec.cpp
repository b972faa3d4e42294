/*
 * Turns bytes from files into text and splits text into lines. readTextFile() and readPathsFile()
 * share readFile() and decodeLines(), and differ only in the function given the lines that need
 * their own decision. Decoding goes from cheap to costly: plain ASCII, then the whole buffer as
 * UTF-8, then line by line. No state is kept between calls.
 */
#include "common/TextCodec.h"

#include "common/FileNames.h"

#include <QFile>
#include <QStringDecoder>

namespace tonvik {

namespace {

// Windows-1252 0x80..0x9F; unassigned bytes map to the same C1 code point.
const char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString decodeCp1252(const char* p, qsizetype n)
{
    QString out(n, Qt::Uninitialized);
    QChar* o = out.data();
    for (qsizetype i = 0; i < n; ++i) {
        unsigned char b = static_cast<unsigned char>(p[i]);
        // Only 0x80..0x9F needs the table: 0x80 is entry 0, U+20AC, and 0x9F is entry 31, U+0178.
        // Other bytes equal their code points.
        o[i] = (b >= 0x80 && b <= 0x9F) ? QChar(kCp1252High[b - 0x80]) : QChar(b);
    }
    return out;
}

} // namespace

namespace {

bool isAscii(const char* p, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i)
        if ((unsigned char)p[i] >= 0x80)
            return false;
    return true;
}

// UTF-8 when the bytes are valid UTF-8, else Windows-1252.
QString decodeRun(const char* p, qsizetype n)
{
    if (isAscii(p, n))
        return QString::fromLatin1(p, n);
    QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = dec.decode(QByteArrayView(p, n));
    // hasError() is meaningful only after decode() has run, so the result is held in s until the
    // check.
    return dec.hasError() ? decodeCp1252(p, n) : s;
}

} // namespace

QChar cp1252Char(unsigned char b)
{
    return (b >= 0x80 && b <= 0x9F) ? QChar(kCp1252High[b - 0x80]) : QChar(b);
}

namespace {

QString decodeLines(const QByteArray& bytes, QString (*foreignLine)(const char*, qsizetype))
{
    const char* p = bytes.constData();
    qsizetype n = bytes.size();
    if (n >= 3 && (unsigned char)p[0] == 0xEF && (unsigned char)p[1] == 0xBB && (unsigned char)p[2] == 0xBF) {
        p += 3;
        n -= 3;
    }
    // Pure ASCII reads the same in either encoding, so the decoder is skipped.
    if (isAscii(p, n))
        return QString::fromLatin1(p, n);
    QStringDecoder whole(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = whole.decode(QByteArrayView(p, n));
    if (!whole.hasError())
        return s;
    // Files edited by several programs mix encodings: one foreign line must
    // not turn the UTF-8 of every other line into mojibake. Line ends are
    // ASCII in both encodings, so each line is decided on its own.
    QString out;
    out.reserve(n);
    qsizetype start = 0;
    // i runs up to n itself so that a last line without a line end is decoded too.
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && p[i] != '\r' && p[i] != '\n')
            continue;
        out += foreignLine(p + start, i - start);
        // Line ends are copied as they stand. CR LF counts as two ends with an empty run between
        // them, so the original line ends survive.
        if (i < n)
            out += QChar(p[i]);
        start = i + 1;
    }
    return out;
}

QString keepBytes(const char* p, qsizetype n)
{
    return decodeFileName(QByteArrayView(p, n));
}

} // namespace

QString decodeText(const QByteArray& bytes)
{
    return decodeLines(bytes, decodeRun);
}

QString decodeTextKeepingBytes(const QByteArray& bytes)
{
    return decodeLines(bytes, keepBytes);
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    const QChar* d = text.constData();
    qsizetype n = text.size(), start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (d[i] == u'\r' || d[i] == u'\n') {
            // "a\r\n\nb" gives "a", "" and "b": the CR takes its LF along, and the second LF ends
            // an empty line.
            lines.append(text.mid(start, i - start));
            if (d[i] == u'\r' && i + 1 < n && d[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QByteArray readAtMost(QFile& file, qint64 maxBytes)
{
    // read(n) allocates n bytes before it reads.
    const qint64 left = file.size() - file.pos();
    // With 10 bytes in the file and 4 already read, 6 are asked for. A file that reports no size,
    // as some special files do, is asked for maxBytes instead.
    return file.read(left > 0 && left < maxBytes ? left : maxBytes);
}

namespace {

bool readFile(const QString& path, QByteArray& bytes, qint64 maxBytes, bool* whole)
{
    QFile f;
    if (!openFile(f, path, QIODevice::ReadOnly))
        return false;
    bytes = readAtMost(f, maxBytes);
    if (f.error() != QFileDevice::NoError)
        return false;
    // When the limit stopped the read, one more byte is tried; getting none means the end was
    // reached after all.
    if (whole)
        *whole = f.atEnd() || f.read(1).isEmpty();
    return true;
}

} // namespace

bool readTextFile(const QString& path, QString& text, qint64 maxBytes, bool* whole)
{
    QByteArray bytes;
    if (!readFile(path, bytes, maxBytes, whole))
        return false;
    text = decodeText(bytes);
    return true;
}

bool readPathsFile(const QString& path, QString& text, qint64 maxBytes, bool* whole)
{
    QByteArray bytes;
    if (!readFile(path, bytes, maxBytes, whole))
        return false;
    text = decodeTextKeepingBytes(bytes);
    return true;
}

QByteArray toLatin1Lossy(const QString& s)
{
    QByteArray out(s.size(), '?');
    for (qsizetype i = 0; i < s.size(); ++i) {
        char16_t c = s[i].unicode();
        if (c <= 0xFF)
            out[i] = char(c);
    }
    return out;
}

} // namespace tonvik
