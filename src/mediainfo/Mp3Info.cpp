#include "mediainfo/Mp3Info.h"

#include "common/TextCodec.h"
#include "common/NumberText.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>

namespace tonvik {

namespace {

constexpr int kTagSize = 128;
constexpr qint64 kMinFileSize = 256;

// Field widths in tag order, after the leading "TAG".
constexpr int kTitleW = 30, kArtistW = 30, kAlbumW = 30, kYearW = 4, kCommentW = 29;
constexpr int kCommentEnd = 3 + kTitleW + kArtistW + kAlbumW + kYearW + kCommentW; // byte 126: track
constexpr int kTrackByte = kCommentEnd, kGenreByte = kCommentEnd + 1;

// `w` characters from the 1-based position, blank-filled where the text ends.
QString field(const QString& text, int pos1, int w)
{
    QString s = midText(text, pos1, w);
    if (s.size() < w)
        s += QString(w - s.size(), u' ');
    return s;
}

QByteArray fixedBytes(const QString& s, int w)
{
    QByteArray b = toLatin1Lossy(s).left(w);
    if (b.size() < w)
        b.append(w - b.size(), ' ');
    return b;
}

QByteArray readAt(QIODevice& dev, qint64 pos, qint64 n)
{
    QByteArray b;
    if (dev.seek(pos))
        b = dev.read(n);
    if (b.size() < n)
        b.append(int(n - b.size()), '\0');
    return b;
}

// A file whose write bits are all off is read-only for the player too, also
// when the process could write it anyway (root).
bool markedReadOnly(const QFileInfo& fi)
{
    return !(fi.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
}

// With `why`, a refusal says what stands in the way.
bool openForTag(QFile& f, QString* why = nullptr)
{
    const auto refuse = [why](const QString& text) {
        if (why)
            *why = text;
        return false;
    };
    const QFileInfo fi(f.fileName());
    if (!fi.exists())
        return refuse(QStringLiteral("the file is not there"));
    if (!fi.isFile())
        return refuse(QStringLiteral("it is not a file"));
    if (markedReadOnly(fi))
        return refuse(QStringLiteral("the file is marked read-only"));
    if (!f.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return refuse(f.errorString());
    return true;
}

// The length in bytes of the MPEG audio frame whose header starts at h, or 0
// when the four bytes are no valid header (free format counts as invalid: its
// length cannot be known).
int frameLength(const uchar* h)
{
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0)
        return 0;
    const int version = (h[1] >> 3) & 3; // 0: 2.5, 1: reserved, 2: 2, 3: 1
    const int layer = (h[1] >> 1) & 3;   // 1: III, 2: II, 3: I
    const int rateIndex = h[2] >> 4, freqIndex = (h[2] >> 2) & 3, padding = (h[2] >> 1) & 1;
    if (version == 1 || layer == 0 || rateIndex == 0 || rateIndex == 15 || freqIndex == 3)
        return 0;
    static const int kBps[5][15] = {
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448}, // MPEG-1 I
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},    // MPEG-1 II
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},     // MPEG-1 III
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},    // MPEG-2/2.5 I
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},         // MPEG-2/2.5 II, III
    };
    static const int kHz[3] = {44100, 48000, 32000};
    const bool mpeg1 = version == 3;
    const int row = mpeg1 ? 3 - layer : (layer == 3 ? 3 : 4);
    const int bitRate = kBps[row][rateIndex] * 1000;
    const int freq = kHz[freqIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    if (layer == 3)
        return (12 * bitRate / freq + padding) * 4;
    const int perFrame = layer == 1 && !mpeg1 ? 72 : 144;
    return perFrame * bitRate / freq + padding;
}

// Where the audio starts: past an ID3v2 tag at the very start (with its footer
// when the flag says so), else 0.
qint64 audioStart(QIODevice& dev)
{
    const QByteArray h = readAt(dev, 0, 10);
    if (!h.startsWith("ID3") || uchar(h[3]) == 0xFF || uchar(h[4]) == 0xFF)
        return 0;
    qint64 size = 0;
    for (int i = 6; i < 10; ++i) {
        if (uchar(h[i]) & 0x80)
            return 0; // not a sync-safe size: no tag
        size = (size << 7) | uchar(h[i]);
    }
    return 10 + size + ((uchar(h[5]) & 0x10) ? 10 : 0);
}

// The four header bytes the tables read: the first frame in the 64 KiB after
// the start of the audio whose next frame header checks out too; else the
// file's first four bytes.
QByteArray findFrameHeader(QIODevice& dev)
{
    constexpr qint64 kSearchWindow = 64 * 1024, kLongestFrame = 2881;
    const qint64 start = audioStart(dev);
    if (start < dev.size() && dev.seek(start)) {
        const QByteArray buf = dev.read(kSearchWindow + kLongestFrame + 4);
        const auto* b = reinterpret_cast<const uchar*>(buf.constData());
        const qsizetype n = buf.size();
        for (qsizetype i = 0; i < kSearchWindow && i + 4 <= n; ++i) {
            const int len = frameLength(b + i);
            if (len <= 0 || i + len + 4 > n)
                continue;
            const uchar* next = b + i + len;
            // Same version, layer and frequency: a real stream does not change them.
            if (frameLength(next) > 0 && (next[1] & 0xFE) == (b[i + 1] & 0xFE) && (next[2] & 0x0C) == (b[i + 2] & 0x0C))
                return buf.mid(i, 4);
        }
    }
    return readAt(dev, 0, 4);
}

} // namespace

QString getBitsText(uint8_t b, int lo, int hi, int w, const QString& table)
{
    lo = qBound(0, lo, 7);
    hi = qBound(0, hi, 7);
    if (w <= 0)
        return {};
    int sum = 0;
    for (int i = lo; i <= hi; ++i)
        sum += b & (1 << i);
    int v = sum >> lo;
    return trimBlanks(midText(table, w * v + 1, w));
}

const QStringList& genreNames()
{
    static const QStringList kNames = {
        "Unknown",
        "Blues",
        "Classic Rock",
        "Country",
        "Dance",
        "Disco",
        "Funk",
        "Grunge",
        "Hip-Hop",
        "Jazz",
        "Metal",
        "New Age",
        "Oldies",
        "Other",
        "Pop",
        "R&B",
        "Rap",
        "Reggae",
        "Rock",
        "Techno",
        "Industrial",
        "Alternative",
        "Ska",
        "Death Metal",
        "Pranks",
        "Soundtrack",
        "Euro-Techno",
        "Ambient",
        "Trip-Hop",
        "Vocal",
        "Jazz+Funk",
        "Fusion",
        "Trance",
        "Classical",
        "Intrumental",
        "Acid",
        "House",
        "Game",
        "Sound Clip",
        "Gospel",
        "Noise",
        "Alternate Rock",
        "Bass",
        "Soul",
        "Punk",
        "Space",
        "Meditative",
        "Intrumental Pop",
        "Intrumental Rock",
        "Ethnic",
        "Gothic",
        "Darkwave",
        "Techno-Industrial",
        "Electronic",
        "Pop-Folk",
        "Eurodance",
        "Dream",
        "Southern Rock",
        "Comedy",
        "Cult",
        "Gangsta",
        "Top 40",
        "Christian Rap",
        "Pop/Funk",
        "Jungle",
        "Native American",
        "Cabaret",
        "New Wave",
        "Psychadelic",
        "Rave",
        "Showtunes",
        "Trailer",
        "Lo-Fi",
        "Tribal",
        "Acid Punk",
        "Acid Jazz",
        "Polka",
        "Retro",
        "Musical",
        "Rock & Roll",
        "Hard Rock",
    };
    return kNames;
}

bool parseTagText(const QByteArray& record, IDTag& tag)
{
    if (record.size() != kTagSize || !record.startsWith("TAG"))
        return false;
    const QString text = QString::fromLatin1(record.constData(), record.size());
    tag.title = field(text, 4, kTitleW);
    tag.artist = field(text, 34, kArtistW);
    tag.album = field(text, 64, kAlbumW);
    tag.year = field(text, 94, kYearW);
    tag.comment = field(text, 98, kCommentW);
    tag.track = field(text, 127, 1);
    tag.genre = field(text, 128, 1);
    return true;
}

Mp3Read readMp3Info(QIODevice& dev)
{
    Mp3Read r;
    const qint64 len = dev.size();
    if (len < kMinFileSize)
        return r;
    const QByteArray head = findFrameHeader(dev);
    const uint8_t b3 = uint8_t(head[2]), b4 = uint8_t(head[3]);
    r.read = true;
    r.bitRate = getBitsText(b3, 4, 7, 4, QLatin1String(kBitRateTable));
    r.freq = getBitsText(b3, 2, 3, 3, QLatin1String(kFreqTable));
    r.mode = getBitsText(b4, 6, 7, 8, QLatin1String(kModeTable));
    r.hasTag = parseTagText(readAt(dev, len - kTagSize, kTagSize), r.tag);
    return r;
}

TagBoxes tagBoxesFromIdTag(const IDTag& tag, const QString& fileName)
{
    TagBoxes b;
    b.fileName = fileName;
    b.title = tagFieldText(tag.title);
    b.artist = tagFieldText(tag.artist);
    b.album = tagFieldText(tag.album);
    b.year = tagFieldText(tag.year);
    b.comment = tagFieldText(tag.comment);
    const bool v11 = tag.comment.size() == kCommentW && tag.comment.back() == QChar(0);
    const int track = v11 && !tag.track.isEmpty() ? tag.track[0].unicode() : 0;
    b.track = formatNumber(track, QStringLiteral("00"));
    int g = tag.genre.isEmpty() ? 0 : tag.genre[0].unicode() + 1;
    b.genrePos = g > 80 ? 0 : g;
    b.genre = genreNames()[b.genrePos];
    return b;
}

QByteArray buildTagRecord(const TagBoxes& b)
{
    QByteArray r("TAG");
    r += fixedBytes(b.title, kTitleW);
    r += fixedBytes(b.artist, kArtistW);
    r += fixedBytes(b.album, kAlbumW);
    r += fixedBytes(b.year, kYearW);
    r += fixedBytes(b.comment, kCommentW);
    // A negative or non-numeric track has no byte value: no track.
    const double v = leadingNumber(b.track);
    const int track = v < 0 ? 0 : qMin<int>(roundToInt16(v), 255);
    r += char(track);
    r += char(b.genrePos - 1 < 0 ? 254 : qMin(b.genrePos - 1, 255));
    if (track != 0)
        r[kTrackByte - 1] = '\0';
    return r;
}

IDTag tagFromRecord(const QByteArray& record)
{
    IDTag t;
    parseTagText(record.left(kTagSize), t);
    return t;
}

TagWrite probeTagWrite(const QString& path)
{
    QFile f(path);
    if (!openForTag(f))
        return TagWrite::CannotWrite;
    const qint64 len = f.size();
    if (len < kMinFileSize)
        return TagWrite::TooShort;
    return readAt(f, len - kTagSize, 3) == "TAG" ? TagWrite::Updated : TagWrite::Added;
}

QString tagWriteTrouble(const QString& path)
{
    QFile f(path);
    QString why;
    openForTag(f, &why);
    return why;
}

TagWrite writeTag(const QString& path, const QByteArray& record)
{
    if (record.size() != kTagSize)
        return TagWrite::CannotWrite;
    QFile f(path);
    if (!openForTag(f))
        return TagWrite::CannotWrite;
    const qint64 len = f.size();
    if (len < kMinFileSize)
        return TagWrite::TooShort;
    const QByteArray old = readAt(f, len - kTagSize, kTagSize);
    // Only a real tag is overwritten; a stray "tag" text in the audio is not one.
    const bool update = old.startsWith("TAG");
    const qint64 at = update ? len - kTagSize : len;
    bool ok = f.seek(at) && f.write(record) == kTagSize && f.flush();
    if (!ok) {
        if (update) {
            if (f.seek(at))
                f.write(old);
        } else {
            f.resize(len);
        }
        f.flush();
        return TagWrite::CannotWrite;
    }
    return update ? TagWrite::Updated : TagWrite::Added;
}

} // namespace tonvik
