#include "mediainfo/TagText.h"

#include "common/NumberText.h"

namespace tonvik {

namespace {

constexpr int kTextW = 30, kCommentW = 29;

int genrePos(const QString& name)
{
    const QStringList& names = genreNames();
    for (int i = 1; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return 0;
}

QString numberBox(unsigned n)
{
    return n ? QString::number(n) : QString();
}

unsigned boxNumber(const QString& box)
{
    const double v = leadingNumber(box);
    return v < 1 ? 0u : unsigned(qMin(v, 4294967295.0));
}

QString kept(const QString& box, const QString& old, int width)
{
    return box == old.left(width) ? old : box;
}

} // namespace

FactTexts audioFactTexts(const AudioFacts& a)
{
    FactTexts t;
    if (!a.known())
        return t;
    if (a.kbps > 0)
        t.bitRate = QString::number(a.kbps);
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
    b.title = f.title.left(kTextW);
    b.artist = f.artist.left(kTextW);
    b.album = f.album.left(kTextW);
    b.comment = f.comment.left(kCommentW);
    b.year = numberBox(f.year);
    b.track = formatNumber(f.track, QStringLiteral("00"));
    b.genrePos = genrePos(f.genre);
    return b;
}

TagFields fieldsFromBoxes(const TagBoxes& b, const TagFields& old)
{
    TagFields f;
    f.title = kept(b.title, old.title, kTextW);
    f.artist = kept(b.artist, old.artist, kTextW);
    f.album = kept(b.album, old.album, kTextW);
    f.comment = kept(b.comment, old.comment, kCommentW);
    f.year = boxNumber(b.year);
    f.track = boxNumber(b.track);
    const QStringList& names = genreNames();
    if (b.genrePos > 0 && b.genrePos < names.size() && genrePos(old.genre) != b.genrePos)
        f.genre = names[b.genrePos];
    return f;
}

} // namespace tonvik
