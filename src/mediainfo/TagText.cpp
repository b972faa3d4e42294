/*
 * Carries tag texts from a file's fields to the Track Info boxes and back out as edits and ID3v1
 * bytes. The boxes filled from the fields are later compared with the boxes being saved, and the
 * differences become a TagEdits. That set of edits then decides which boxes replace those of a
 * base, and which byte ranges of an old ID3v1 record are overwritten. A set field means "changed"
 * even when its text is empty, so clearing a box is an edit too. Nothing here keeps state between
 * calls.
 */
#include "mediainfo/TagText.h"

#include "common/NumberText.h"

namespace tonvik {

namespace {

// The search starts at 1 because entry 0 stands for no genre; 0 can therefore also mean "not
// found".
int genrePos(const QString& name)
{
    const QStringList& names = genreNames();
    for (int i = 1; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return 0;
}

QString trackBox(const TagFields& f)
{
    // A plain number shows as the ID3v1 box does ("03"); a total stays as written.
    if (f.trackText.contains(u'/'))
        return f.trackText;
    return formatNumber(f.track, QStringLiteral("00"));
}

// Byte ranges of the ID3v1 record fields, after "TAG".
struct Span {
    int from, size;
};
// The comment span stops at byte 124: bytes 125 and 126 may be a zero and a track number instead
// of text, so editedRecord handles them apart.
constexpr Span kTitleBytes{3, 30}, kArtistBytes{33, 30}, kAlbumBytes{63, 30}, kYearBytes{93, 4}, kCommentBytes{97, 28};

void copySpan(QByteArray& to, const QByteArray& from, Span s)
{
    to.replace(s.from, s.size, from.mid(s.from, s.size));
}

} // namespace

FactTexts audioFactTexts(const AudioFacts& a)
{
    FactTexts t;
    // Without a sample rate even a known bit rate stays blank.
    if (!a.known())
        return t;
    if (a.kbps > 0)
        t.bitRate = QString::number(a.kbps);
    // Whole kHz, cut rather than rounded: 44100 gives "44", 22050 gives "22".
    t.freq = QString::number(a.sampleRate / 1000);
    if (a.channels == 1)
        t.mode = QStringLiteral("mono");
    else if (a.channels == 2)
        t.mode = QStringLiteral("stereo");
    return t;
}

TagBoxes boxesFromFields(const TagFields& f, const QString& fileName)
{
    TagBoxes b;
    b.fileName = fileName;
    b.rich = true;
    b.title = f.title;
    b.artist = f.artist;
    b.album = f.album;
    b.comment = f.comment;
    // The date text wins over the number, so "2021-05-03" stays whole; year 0 leaves the box
    // empty.
    b.year = !f.date.isEmpty() ? f.date : f.year ? QString::number(f.year) : QString();
    b.track = trackBox(f);
    b.genre = f.genre;
    b.genrePos = genrePos(f.genre);
    return b;
}

// "Unknown" and no place in the list are no genre.
static QString genreWritten(const TagBoxes& now)
{
    if (now.genre.compare(genreNames()[0], Qt::CaseInsensitive) == 0 || (!now.rich && now.genrePos <= 0))
        return {};
    // An empty text with a place in the list takes the list's name; a place past its end gives "".
    return now.genre.isEmpty() && now.genrePos > 0 ? genreNames().value(now.genrePos) : now.genre;
}

TagEdits editsBetween(const TagBoxes& shown, const TagBoxes& now)
{
    TagEdits e;
    auto note = [](std::optional<QString>& field, const QString& was, const QString& is) {
        if (was != is)
            field = is;
    };
    note(e.title, shown.title, now.title);
    note(e.artist, shown.artist, now.artist);
    note(e.album, shown.album, now.album);
    note(e.comment, shown.comment, now.comment);
    note(e.date, shown.year, now.year);
    note(e.track, shown.track, now.track);
    if (shown.genre != now.genre || shown.genrePos != now.genrePos)
        e.genre = genreWritten(now);
    return e;
}

TagEdits editsOfAll(const TagBoxes& now)
{
    TagEdits e;
    e.title = now.title;
    e.artist = now.artist;
    e.album = now.album;
    e.comment = now.comment;
    e.date = now.year;
    e.track = now.track;
    e.genre = genreWritten(now);
    return e;
}

TagBoxes withEdits(TagBoxes base, const TagBoxes& now, const TagEdits& e)
{
    if (e.title)
        base.title = now.title;
    if (e.artist)
        base.artist = now.artist;
    if (e.album)
        base.album = now.album;
    if (e.comment)
        base.comment = now.comment;
    if (e.date)
        base.year = now.year;
    if (e.track)
        base.track = now.track;
    if (e.genre) {
        base.genre = now.genre;
        base.genrePos = now.genrePos;
    }
    return base;
}

QByteArray editedRecord(const QByteArray& oldRecord, const TagBoxes& now, const TagEdits& e)
{
    TagBoxes cut = now;
    // The ID3v1 track byte holds a number up to 255: "3/12" gives 3.
    cut.track = now.track.section(u'/', 0, 0);
    // A typed genre overrides the stored place; one outside the list gives 0.
    if (!now.genre.isEmpty())
        cut.genrePos = genrePos(now.genre);
    QByteArray fresh = buildTagRecord(cut);
    // With no valid old record there is nothing to keep, so every box goes in, edited or not.
    if (oldRecord.size() != 128 || !oldRecord.startsWith("TAG"))
        return fresh;
    QByteArray r = oldRecord;
    if (e.title)
        copySpan(r, fresh, kTitleBytes);
    if (e.artist)
        copySpan(r, fresh, kArtistBytes);
    if (e.album)
        copySpan(r, fresh, kAlbumBytes);
    if (e.date)
        copySpan(r, fresh, kYearBytes);
    if (e.comment) {
        copySpan(r, fresh, kCommentBytes);
        if (r[125] != '\0' || fresh[126] == '\0') // the 29th letter, unless a track number owns that byte
            r[125] = fresh[125];
    }
    // Comes after the comment, so a track number wins byte 125: ID3v1.1 needs a zero there before
    // the number.
    if (e.track) {
        r[126] = fresh[126];
        if (fresh[126] != '\0')
            r[125] = '\0';
    }
    if (e.genre)
        r[127] = fresh[127];
    return r;
}

} // namespace tonvik
