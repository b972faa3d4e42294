#include "mediainfo/TagText.h"

#include "common/NumberText.h"

namespace tonvik {

namespace {

constexpr int TextW = 30, CommentW = 29;

int GenrePos(const QString& name)
{
    const QStringList& names = GenreNames();
    for (int i = 1; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return 0;
}

QString NumberBox(unsigned n)
{
    return n ? QString::number(n) : QString();
}

unsigned BoxNumber(const QString& box)
{
    const double v = leadingNumber(box);
    return v < 1 ? 0u : unsigned(qMin(v, 4294967295.0));
}

QString Kept(const QString& box, const QString& old, int width)
{
    return box == old.left(width) ? old : box;
}

} // namespace

FactTexts AudioFactTexts(const AudioFacts& a)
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

TagBoxes BoxesFromFields(const TagFields& f, const QString& fileName)
{
    TagBoxes b;
    b.fileName = fileName;
    b.title = f.title.left(TextW);
    b.artist = f.artist.left(TextW);
    b.album = f.album.left(TextW);
    b.comment = f.comment.left(CommentW);
    b.year = NumberBox(f.year);
    b.track = formatNumber(f.track, QStringLiteral("00"));
    b.genrePos = GenrePos(f.genre);
    return b;
}

TagFields FieldsFromBoxes(const TagBoxes& b, const TagFields& old)
{
    TagFields f;
    f.title = Kept(b.title, old.title, TextW);
    f.artist = Kept(b.artist, old.artist, TextW);
    f.album = Kept(b.album, old.album, TextW);
    f.comment = Kept(b.comment, old.comment, CommentW);
    f.year = BoxNumber(b.year);
    f.track = BoxNumber(b.track);
    const QStringList& names = GenreNames();
    if (b.genrePos > 0 && b.genrePos < names.size() && GenrePos(old.genre) != b.genrePos)
        f.genre = names[b.genrePos];
    return f;
}

} // namespace tonvik
