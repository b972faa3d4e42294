/*
 * Applies skin records to a Face in file order and puts the costly work off to finish(), which has
 * to run after the last apply(). Canvas records load, size and copy pictures; a U record then
 * publishes canvases 0 and 1 as the face's main and resource pictures, and later O and S records
 * take whichever is current at their place. A record that cannot be applied is skipped, some with
 * the error flag set, and the load goes on.
 */
#include "skin/SkinRecordTable.h"

#include "common/Paths.h"
#include "common/NumberText.h"
#include "common/TextCodec.h"
#include "skin/Canvas.h"
#include "skin/Face.h"
#include "skin/Outline.h"
#include "skin/RegionFile.h"
#include "skin/SkinParser.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>

#include <algorithm>
#include <cmath>

namespace tonvik {

namespace {

// Largest knob and label font the loader makes, so a hostile skin cannot
// allocate without bound.
constexpr int kMaxKnobSide = 4096;
constexpr double kMaxFontSize = 1000;
// A region file of a few hundred points is a few KB.
constexpr qint64 kMaxRegionFileBytes = 1024 * 1024;

// Red ends up in the low byte, so this number is not laid out like a QRgb. The sum is made in 64
// bits because 65536 times a large blue would overflow 32; the mask then keeps 24 bits, so (-1, 0,
// 0) gives 0xFFFFFF.
int32_t colourValue(int32_t r, int32_t g, int32_t b)
{
    return int32_t((int64_t(r) + 256 * int64_t(g) + 65536 * int64_t(b)) & 0xFFFFFF);
}

QString trimRight(const QString& s)
{
    qsizetype e = s.size();
    while (e > 0 && (s[e - 1] == u' ' || s[e - 1] == u'\t'))
        --e;
    return s.left(e);
}

// The record's number fields from `first` on, in order, into the members named.
template <class T, class... Members> void readNumbers(const SkinRecord& r, size_t first, T& into, Members... members)
{
    // The fold over the comma operator runs left to right, so the order of the member pointers in
    // a call must match the order of the record's fields.
    size_t i = first;
    ((into.*members = r.num16(i++)), ...);
}

} // namespace

// A part above 255 carries into the next one: (300, 0, 0) folds to 300, which is 256 + 44, and
// comes out as red 44, green 1, blue 0.
QRgb recordColour(int32_t r, int32_t g, int32_t b)
{
    int64_t v = int64_t(r) + 256 * int64_t(g) + 65536 * int64_t(b);
    return qRgb(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

SkinRecordTable::SkinRecordTable(Face& face, Canvases& canvas, SkinParser& parser, const QString& skinDir)
    : m_face(face), m_canvas(canvas), m_parser(parser), m_skinDir(skinDir)
{
}

// The cache is static and outlives a single load, so a name met again in another skin needs no new
// font query. It has no lock, so calls must not run on several threads at once.
QString SkinRecordTable::labelFamily(const QString& name)
{
    static QHash<QString, QString> cache;
    if (name.isEmpty())
        return QStringLiteral("Arial");
    auto it = cache.constFind(name);
    if (it != cache.constEnd())
        return *it;
    QString result = name;
    if (!QFontDatabase::hasFamily(name)) {
        // fontconfig answers every name; a name it only maps to its last-resort
        // family is one the system lacks, while aliases such as Arial -> Liberation
        // Sans (metric twins) count as present.
        static const QString kLastResort = QFontInfo(QFont(QStringLiteral("tonvik-no-such-family"))).family();
        QString got = QFontInfo(QFont(name)).family();
        if (got.compare(kLastResort, Qt::CaseInsensitive) == 0)
            result = QStringLiteral("Arial");
    }
    if (cache.size() > 4096)
        cache.clear(); // names from hostile skins must not pile up
    cache.insert(name, result);
    return result;
}

// Each key is added with a blank before it, so the list starts with a blank, and a key reported
// twice appears twice.
void SkinRecordTable::report(const QString& key)
{
    m_missing += u' ' + key;
    m_errorFlag = true;
}

// Guards the array index that follows. Callers that also need a size test it first, so a record
// without area is dropped silently even when its number is too high.
bool SkinRecordTable::placeable(const SkinRecord& r, int last)
{
    if (r.n > last) {
        report(r.key);
        return false;
    }
    return r.n > 0; // 0 and negative numbers place nothing, without a message
}

void SkinRecordTable::apply(const SkinRecord& r)
{
    if (r.truncated)
        return; // the file ended inside the record: nothing of it is applied
    Face& f = m_face;
    int n = r.n;
    switch (r.kind.unicode()) {
    case '/': f.skinInfo += u'\n' + r.str(0); break;
    case 'B':
    case 'K': {
        if (r.kind == u'K') {
            if (n > 20) {
                m_errorFlag = true;
                break;
            }
            // The link text is stored before the rectangle is looked at, so a K record without a
            // size still sets it. The number then moves up by 100 and the button code below is
            // shared: K 3 fills button 103.
            if (n >= 0)
                f.linkText[size_t(n)] = r.str(8);
            n += 100;
        }
        if (n == 0 || n < 0)
            break;
        if (n > Face::kButtons) {
            m_errorFlag = true;
            break;
        }
        int16_t x = r.num16(0), y = r.num16(1), w = r.num16(2), h = r.num16(3);
        int16_t px = r.num16(4), py = r.num16(5);
        if (w < 1 || h < 1)
            break;
        ButtonElement& b = f.buttons[size_t(n)];
        b.rect = QRect(x, y, w, h);
        b.tip = r.str(7);
        b.visible = true;
        // An empty string has no first character to index, so a blank stands in for it.
        f.buttonKeys[size_t(n)] = r.str(6).isEmpty() ? QChar(u' ') : r.str(6)[0];
        if (px + py != 0) {
            f.downX[size_t(n)] = px;
            f.downY[size_t(n)] = py;
        } else {
            f.downX[size_t(n)] = x;
            f.downY[size_t(n)] = y;
        }
        break;
    }
    case 'L': {
        int16_t w = r.num16(2), h = r.num16(3);
        if (n == 0 || w < 1 || h < 1 || !placeable(r, Face::kLabels))
            break;
        LabelElement& l = f.labels[size_t(n)];
        l.rect = QRect(r.num16(0), r.num16(1), w, h);
        l.tip = tipText(r.str(9));
        l.color = recordColour(r.num(4), r.num(5), r.num(6));
        const QString& font = r.str(8);
        // The font field is a family with optional style letters after a colon, in either case:
        // "Verdana :bi" gives the family "Verdana", bold and italic.
        qsizetype colon = font.indexOf(u':');
        QString name = trimRight(colon < 0 ? font : font.left(colon));
        QString styles = colon < 0 ? QString() : font.mid(colon + 1).toUpper();
        // The sign is dropped, so -12 and 12 give the same size.
        l.fontSize = std::min(std::fabs(leadingNumber(r.str(7))), kMaxFontSize);
        l.fontName = name; // the family is looked up after the records
        m_fontPending[size_t(n)] = true;
        l.bold = styles.contains(u'B');
        l.italic = styles.contains(u'I');
        l.underline = styles.contains(u'U');
        l.visible = true;
        break;
    }
    case 'D': {
        if (!placeable(r, Face::kDisplays))
            break;
        DisplayFont& d = f.displayFonts[size_t(n)];
        readNumbers(r, 2, d, &DisplayFont::fontX, &DisplayFont::fontY, &DisplayFont::cellW, &DisplayFont::cellH,
                    &DisplayFont::sepW, &DisplayFont::style, &DisplayFont::gap, &DisplayFont::kind);
        // With cellW 10 and sepW 4, kinds 0, 1 and 3 give 44, kind 2 gives 68 and kind 4 gives 64.
        // Other kinds are themselves the number of cells, sign ignored: 7 or -7 gives 70.
        int width;
        switch (d.kind) {
        case 0:
        case 1:
        case 3: width = 4 * d.cellW + d.sepW; break;
        case 2: width = 6 * d.cellW + 2 * d.sepW; break;
        case 4: width = 6 * d.cellW + d.sepW; break;
        default: width = std::abs(int(d.kind)) * d.cellW; break;
        }
        DisplayElement& e = f.displays[size_t(n)];
        e.rect = QRect(r.num16(0), r.num16(1), width, d.cellH);
        e.tip = r.str(10);
        e.visible = true;
        break;
    }
    case 'S': {
        if (!placeable(r, Face::kSliders))
            break;
        SliderGeometry& s = f.sliderGeometry[size_t(n)];
        readNumbers(r, 0, s, &SliderGeometry::trackX, &SliderGeometry::trackY, &SliderGeometry::trackW,
                    &SliderGeometry::trackH, &SliderGeometry::knobX, &SliderGeometry::knobY, &SliderGeometry::knobW,
                    &SliderGeometry::knobH);
        s.pos = 0;
        SliderElement& k = f.sliders[size_t(n)];
        k.tip = tipText(r.str(8));
        k.rect = QRect(s.trackX, s.trackY, std::max<int>(0, s.knobW), std::max<int>(0, s.knobH));
        k.visible = true;
        // Drops the picture of an earlier S record, which would otherwise stay when this one asks
        // for no cut.
        k.knob = QImage();
        KnobCut& cut = m_knobCut[size_t(n)];
        cut.pending = s.knobW > 0 && s.knobH > 0 && !f.resourcePicture.isNull();
        // Keeps the resource picture as it is now, so a later U record does not change what this
        // knob is cut from. QImage shares its pixels, so holding it here is cheap.
        cut.from = cut.pending ? f.resourcePicture : QImage();
        // The cap bounds the cut picture alone; the knob's rectangle on the face keeps the size
        // from the record.
        cut.rect = QRect(s.knobX, s.knobY, std::min<int>(s.knobW, kMaxKnobSide), std::min<int>(s.knobH, kMaxKnobSide));
        break;
    }
    case 'I': {
        int16_t w = r.num16(2), h = r.num16(3);
        if (n == 0 || w < 1 || h < 1 || !placeable(r, Face::kLights))
            break;
        LightElement& l = f.lights[size_t(n)];
        l.rect = QRect(r.num16(0), r.num16(1), w, h);
        l.color = recordColour(r.num(4), r.num(5), r.num(6));
        l.shape = r.num16(7);
        l.picture = false;
        break;
    }
    case 'V': {
        int16_t w = r.num16(2), h = r.num16(3);
        if (n == 0 || w < 1 || h < 1 || !placeable(r, Face::kLights))
            break;
        LightElement& l = f.lights[size_t(n)];
        l.rect = QRect(r.num16(0), r.num16(1), w, h);
        l.src = QRect(r.num16(4), r.num16(5), w, h);
        l.picture = true;
        // Keeps each light in the list once, at the place of its last V record: V 2, V 5, V 2
        // leaves 5, 2.
        std::erase(f.pictureLights, int(n));
        f.pictureLights.push_back(n);
        break;
    }
    case 'T': {
        if (!placeable(r, Face::kSliders))
            break;
        int16_t w = r.num16(2), h = r.num16(3), count = r.num16(6);
        SliderFrames& t = f.sliderFrames[size_t(n)];
        // Reset before the checks, so a T record without size or count removes frames set earlier;
        // SliderFrames::frame() answers 0 for a count below 1.
        t = SliderFrames();
        if (w < 1 || h < 1 || count < 1)
            break;
        t.rect = QRect(r.num16(0), r.num16(1), std::min<int>(w, kMaxKnobSide), std::min<int>(h, kMaxKnobSide));
        t.first = QPoint(r.num16(4), r.num16(5));
        t.count = std::min<int16_t>(count, 4096);
        t.step = QPoint(r.num16(7), r.num16(8));
        t.mode = r.num16(9);
        break;
    }
    case 'G': {
        const QString want = m_skinDir.isEmpty() ? QString() : findNoCase(m_skinDir + fromWindowsPath(r.str(0)));
        // Says whether the name was found on disk, not whether the file could be opened or gave an
        // outline.
        m_parser.found = want.isEmpty() ? 0 : 1;
        if (want.isEmpty())
            break;
        QFile file(want);
        if (file.open(QIODevice::ReadOnly)) {
            m_fileShape = RegionFile::parse(readAtMost(file, kMaxRegionFileBytes), r.str(1));
            m_fileShapeAsked = true;
        }
        break;
    }
    case 'X': {
        if (n == 0)
            break;
        if (n > 1) {
            report(r.key);
            break;
        }
        int16_t w = r.num16(2), h = r.num16(3);
        if (w < 1 || h < 1)
            break;
        ListBoxElement& b = f.playlistBox;
        b.tip = tipText(r.str(12));
        b.text = recordColour(r.num(4), r.num(5), r.num(6));
        b.back = recordColour(r.num(7), r.num(8), r.num(9));
        b.fontName = r.str(11);
        double size = leadingNumber(r.str(10));
        // A size of zero or less leaves the font size the face already has.
        if (size > 0)
            b.fontSize = std::min(size, kMaxFontSize);
        b.rect = QRect(r.num16(0), r.num16(1), w, h);
        b.visible = true;
        break;
    }
    case 'C': {
        int16_t w = r.num16(2), h = r.num16(3);
        // Unlike the X record, a number above 1 is passed over here without a report.
        if (n == 0 || n > 1 || w < 1 || h < 1)
            break;
        f.cover.rect = QRect(r.num16(0), r.num16(1), w, h);
        f.cover.tip = tipText(r.str(4));
        f.cover.visible = true;
        break;
    }
    case 'O':
        // Ties the outline to the main picture of this moment; a later U record replaces the
        // face's picture but not this one.
        m_shapePic = f.mainPicture;
        m_shapeKey = colourValue(r.num(0), r.num(1), r.num(2));
        m_shapeAsked = true;
        break;
    case 'R': {
        if (!r.fieldsRead) {
            report(r.key);
            break;
        }
        const QString want = m_skinDir.isEmpty() ? QString() : m_skinDir + fromWindowsPath(r.str(0));
        if (m_canvasFiles.size() >= 4096)
            m_canvasFiles.clear(); // distinct names from a hostile skin must not pile up
        auto known = m_canvasFiles.constFind(want);
        // A name that is not found is stored as an empty string, so its next lookup is answered
        // from the table as well. insert() returns an iterator to the new entry, which keeps known
        // valid below.
        if (known == m_canvasFiles.constEnd())
            known = m_canvasFiles.insert(want, want.isEmpty() ? QString() : findNoCase(want));
        m_parser.found = known->isEmpty() ? 0 : m_canvas.load(n, *known);
        break;
    }
    case 'W':
        if (!r.fieldsRead)
            report(r.key);
        else
            m_canvas.size(n, r.num16(0), r.num16(1));
        break;
    case 'Z':
        if (!r.fieldsRead)
            report(r.key);
        else
            m_canvas.copy(n, r.num16(0), r.num16(1), r.num16(2), r.num16(3), r.num16(4), r.num16(5));
        break;
    case 'U':
        f.mainPicture = m_canvas.surface(0);
        f.resourcePicture = m_canvas.surface(1);
        break;
    default: break;
    }
}

// The order matters for the outline: the O result is set first and a G outline that is not empty
// replaces it, while an empty one leaves it standing. With neither record the face's shape is not
// touched.
void SkinRecordTable::finish()
{
    for (int i = 1; i <= Face::kLabels; ++i)
        if (m_fontPending[size_t(i)])
            m_face.labels[size_t(i)].fontName = labelFamily(m_face.labels[size_t(i)].fontName);
    for (int i = 1; i <= Face::kSliders; ++i) {
        KnobCut& cut = m_knobCut[size_t(i)];
        // Parts of the rectangle outside the source picture come out as zero pixels, since
        // QImage::copy() fills them so.
        if (cut.pending)
            m_face.sliders[size_t(i)].knob = cut.from.copy(cut.rect);
        // Lets go of the held picture, so its memory is not kept until the table itself is
        // destroyed.
        cut = KnobCut();
    }
    if (m_shapeAsked) {
        m_face.shape = bitmapRegion(m_shapePic, m_shapeKey);
        // An O record whose outline comes out empty leaves the face marked as having no shape.
        m_face.hasShape = !m_face.shape.isEmpty();
        m_shapePic = QImage();
    }
    if (m_fileShapeAsked && !m_fileShape.isEmpty()) {
        m_face.shape = m_fileShape;
        m_face.hasShape = true;
    }
    m_fileShape = QRegion();
}

} // namespace tonvik
