/*
 * Draws a skin's images and collects the text records that describe them. Two images are kept:
 * main holds the face with its controls at rest, and res holds a second copy with the controls
 * pressed, with room below for fonts and knobs. Adding a button or link paints it on main at once,
 * queues its pressed look and appends a record; finishFace then copies main to res and plays the
 * queue over it, so it has to come after the drawing on main. Font and knob methods draw on res
 * and return where they drew, which display and slider need for their records. Finally text joins
 * the header and the records.
 */
#include "Art.h"

#include <QFile>
#include <QLinearGradient>

#include <cmath>
#include <cstring>

namespace skingen {

// The size is in pixels, not points, so text comes out equally large whatever the screen's
// resolution.
QFont pixelFont(const QString& family, int px, bool bold)
{
    QFont f(family);
    f.setPixelSize(px);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Quotes a text that would break the comma-separated record or lose its outer spaces. "Stop" stays
// bare, "Play, pause" gets quotes, and an empty text becomes a pair of quotes so that its field
// remains visible.
QString field(const QString& text)
{
    if (text.contains(u',') || text.startsWith(u' ') || text.endsWith(u' ') || text.isEmpty())
        return u'"' + text + u'"';
    return text;
}

// "K<n>,x,y,w,h": how every placed record of the control file begins.
static QString recordHead(QChar kind, int n, const QRect& r)
{
    return QStringLiteral("%1%2,%3,%4,%5,%6").arg(kind).arg(n).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Begins with a comma, so it can be appended straight to recordHead.
static QString colourFields(const QColor& c)
{
    return QStringLiteral(",%1,%2,%3").arg(c.red()).arg(c.green()).arg(c.blue());
}

// A digit display: where it stands, its font strip (corner and cell size), the
// separator width, the strip's layout and the value's kind.
static QString displayRecord(int n, int x, int y, const QRect& cells, int sepW, int style, int kind, const QString& tip)
{
    // The 0 before the kind is a fixed field, matching the second 0 in the entries that display()
    // adds to displays.
    return QStringLiteral("D%1,%2,%3,%4,%5,%6,%7,%8,%9,0,%10,")
               .arg(n)
               .arg(x)
               .arg(y)
               .arg(cells.x())
               .arg(cells.y())
               .arg(cells.width())
               .arg(cells.height())
               .arg(sepW)
               .arg(style)
               .arg(kind) +
           field(tip);
}

// Written as 24-bit colour without alpha. The result is false if the file could not be saved.
bool saveBmp(const QImage& img, const QString& path)
{
    return img.convertToFormat(QImage::Format_RGB888).save(path, "BMP");
}

// ---------------------------------------------------------------- glyphs

namespace glyph {
namespace {
// Fills the rectangle's full height, with the tip at half height on the right or left side.
QPolygonF tri(const QRectF& r, bool right)
{
    if (right)
        return QPolygonF({r.topLeft(), QPointF(r.right(), r.center().y()), r.bottomLeft()});
    return QPolygonF({r.topRight(), QPointF(r.left(), r.center().y()), r.bottomRight()});
}
QRectF centred(const QRectF& r, double w, double h)
{
    return QRectF(r.center().x() - w / 2, r.center().y() - h / 2, w, h);
}
// Changes the painter for good: shapes drawn afterwards have no outline until a glyph sets a pen.
// Without this they would get the outline left over from the button's face.
void fill(QPainter& p, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
}
} // namespace

// As in the other drawn glyphs, sizes are fractions of the shorter side, so the shape keeps its
// proportions in a wide button. On 20 x 20, s is 8.4 and the triangle 7.56 wide. It is moved right
// by 0.08 s because a triangle's weight lies towards its flat side.
Glyph play()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        fill(p, c);
        double s = std::min(r.width(), r.height()) * 0.42;
        p.drawPolygon(tri(centred(r, s * 0.9, s).translated(s * 0.08, 0), true));
    };
}
// Two bars of 0.34 s leave a gap of 0.32 s.
Glyph pause()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        fill(p, c);
        double s = std::min(r.width(), r.height()) * 0.40;
        QRectF b = centred(r, s, s);
        p.drawRect(QRectF(b.left(), b.top(), s * 0.34, s));
        p.drawRect(QRectF(b.right() - s * 0.34, b.top(), s * 0.34, s));
    };
}
Glyph stop()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        fill(p, c);
        double s = std::min(r.width(), r.height()) * 0.36;
        p.drawRect(centred(r, s, s));
    };
}
Glyph prev()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        fill(p, c);
        double s = std::min(r.width(), r.height()) * 0.38;
        // The width of 1.1 s is used up exactly: a bar of 0.16 and two triangles of 0.47.
        QRectF b = centred(r, s * 1.1, s);
        p.drawRect(QRectF(b.left(), b.top(), s * 0.16, s));
        p.drawPolygon(tri(QRectF(b.left() + s * 0.16, b.top(), s * 0.47, s), false));
        p.drawPolygon(tri(QRectF(b.left() + s * 0.63, b.top(), s * 0.47, s), false));
    };
}
// The mirror image of prev, with the bar at the right end.
Glyph next()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        fill(p, c);
        double s = std::min(r.width(), r.height()) * 0.38;
        QRectF b = centred(r, s * 1.1, s);
        p.drawPolygon(tri(QRectF(b.left(), b.top(), s * 0.47, s), true));
        p.drawPolygon(tri(QRectF(b.left() + s * 0.47, b.top(), s * 0.47, s), true));
        p.drawRect(QRectF(b.right() - s * 0.16, b.top(), s * 0.16, s));
    };
}
// Two triangles without a bar, which tells it apart from prev.
Glyph back()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        fill(p, c);
        double s = std::min(r.width(), r.height()) * 0.34;
        QRectF b = centred(r, s * 1.2, s);
        p.drawPolygon(tri(QRectF(b.left(), b.top(), s * 0.6, s), false));
        p.drawPolygon(tri(QRectF(b.left() + s * 0.6, b.top(), s * 0.6, s), false));
    };
}
Glyph forward()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        fill(p, c);
        double s = std::min(r.width(), r.height()) * 0.34;
        QRectF b = centred(r, s * 1.2, s);
        p.drawPolygon(tri(QRectF(b.left(), b.top(), s * 0.6, s), true));
        p.drawPolygon(tri(QRectF(b.left() + s * 0.6, b.top(), s * 0.6, s), true));
    };
}
Glyph eject()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        fill(p, c);
        double s = std::min(r.width(), r.height()) * 0.40;
        QRectF b = centred(r, s, s);
        // The triangle ends at 0.6 s and the bar starts at 0.78 s, leaving a gap of 0.18 s.
        p.drawPolygon(QPolygonF({QPointF(b.left(), b.top() + s * 0.6), QPointF(b.center().x(), b.top()),
                                 QPointF(b.right(), b.top() + s * 0.6)}));
        p.drawRect(QRectF(b.left(), b.bottom() - s * 0.22, s, s * 0.22));
    };
}
Glyph playPause()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        fill(p, c);
        double s = std::min(r.width(), r.height()) * 0.5;
        // Across 1.3 s the triangle takes 0 to 0.6, and the bars 0.78 to 0.98 and 1.1 to 1.3.
        QRectF b = centred(r, s * 1.3, s);
        p.drawPolygon(tri(QRectF(b.left(), b.top(), s * 0.6, s), true));
        p.drawRect(QRectF(b.left() + s * 0.78, b.top(), s * 0.2, s));
        p.drawRect(QRectF(b.left() + s * 1.1, b.top(), s * 0.2, s));
    };
}
Glyph close()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        double s = std::min(r.width(), r.height()) * 0.26;
        QPointF m = r.center();
        // The pen width is in pixels and does not grow with the button, unlike the length of the
        // strokes.
        p.setPen(QPen(c, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(m + QPointF(-s, -s), m + QPointF(s, s));
        p.drawLine(m + QPointF(-s, s), m + QPointF(s, -s));
    };
}
Glyph hide()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        double s = std::min(r.width(), r.height()) * 0.28;
        QPointF m = r.center();
        p.setPen(QPen(c, 1.8, Qt::SolidLine, Qt::RoundCap));
        // The line lies s below the centre, near the bottom, so it is not mistaken for minus.
        p.drawLine(m + QPointF(-s, s), m + QPointF(s, s));
    };
}
Glyph strip()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        double s = std::min(r.width(), r.height()) * 0.30;
        QPointF m = r.center();
        p.setPen(QPen(c, 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(m.x() - s, m.y() - s * 0.35, 2 * s, s * 0.7));
    };
}
Glyph expand()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        double s = std::min(r.width(), r.height()) * 0.30;
        QPointF m = r.center();
        p.setPen(QPen(c, 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(m.x() - s, m.y() - s, 2 * s, 2 * s));
        // The line a little above the middle sets this box apart from the flat one of strip.
        p.drawLine(QPointF(m.x() - s, m.y() - s * 0.2), QPointF(m.x() + s, m.y() - s * 0.2));
    };
}
Glyph gear()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        double s = std::min(r.width(), r.height()) * 0.30;
        QPointF m = r.center();
        p.setPen(QPen(c, 2.2, Qt::SolidLine, Qt::FlatCap));
        // Eight teeth, 45 degrees apart, run from 0.55 s to 1.05 s. The ring of radius 0.58 s
        // drawn afterwards covers their inner ends.
        for (int i = 0; i < 8; ++i) {
            double a = i * M_PI / 4;
            p.drawLine(m + QPointF(std::cos(a), std::sin(a)) * s * 0.55,
                       m + QPointF(std::cos(a), std::sin(a)) * s * 1.05);
        }
        p.setPen(QPen(c, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(m, s * 0.58, s * 0.58);
    };
}
Glyph brush()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        // three overlapping swatches: the skin chooser
        double s = std::min(r.width(), r.height()) * 0.17;
        QPointF m = r.center();
        p.setPen(QPen(c, 1.3));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(m + QPointF(-s * 0.9, s * 0.5), s, s);
        p.drawEllipse(m + QPointF(s * 0.9, s * 0.5), s, s);
        p.setBrush(c);
        // The filled circle comes last so that it lies on top of the two outlined ones.
        p.drawEllipse(m + QPointF(0, -s * 0.8), s, s);
    };
}
Glyph minus()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        double s = std::min(r.width(), r.height()) * 0.26;
        p.setPen(QPen(c, 2, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(r.center() - QPointF(s, 0), r.center() + QPointF(s, 0));
    };
}
Glyph plus()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        double s = std::min(r.width(), r.height()) * 0.26;
        p.setPen(QPen(c, 2, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(r.center() - QPointF(s, 0), r.center() + QPointF(s, 0));
        p.drawLine(r.center() - QPointF(0, s), r.center() + QPointF(0, s));
    };
}
Glyph speaker()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        double s = std::min(r.width(), r.height()) * 0.36;
        // The body is shifted left to make room for the sound wave on its right.
        QPointF m = r.center() - QPointF(s * 0.3, 0);
        fill(p, c);
        p.drawPolygon(QPolygonF({m + QPointF(-s * 0.6, -s * 0.3), m + QPointF(-s * 0.2, -s * 0.3),
                                 m + QPointF(s * 0.3, -s * 0.75), m + QPointF(s * 0.3, s * 0.75),
                                 m + QPointF(-s * 0.2, s * 0.3), m + QPointF(-s * 0.6, s * 0.3)}));
        p.setPen(QPen(c, 1.2));
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree: from -50 degrees over 100, which is an
        // arc open to the left and centred on the right.
        p.drawArc(QRectF(m.x() - s * 0.2, m.y() - s * 0.6, s * 1.2, s * 1.2), -50 * 16, 100 * 16);
    };
}
Glyph text(const QString& caption, int px)
{
    // Caption and size are captured by value, because the glyph is drawn again in finishFace, when
    // the caller's string may be gone.
    return [caption, px](QPainter& p, const QRectF& r, const QColor& c) {
        p.setPen(c);
        p.setFont(pixelFont(QStringLiteral("DejaVu Sans Condensed"), px, true));
        p.drawText(r, Qt::AlignCenter, caption);
    };
}
} // namespace glyph

// ---------------------------------------------------------------- builder

SkinBuilder::SkinBuilder(int width, int height, int resExtra, const Palette& palette)
    : pal(palette), main(width, height, QImage::Format_RGB32), resTop(height)
{
    // The upper height rows are for the pressed face. The resExtra rows below, from resTop on, are
    // for fonts and knobs.
    res = QImage(width, height + resExtra, QImage::Format_RGB32);
    // Magenta is the colour key: what no panel covers keeps it and counts as outside the skin.
    main.fill(QColor(255, 0, 255));
    res.fill(pal.lcdBack);
}

// The edge shape is laid down first and the body goes one pixel inside it. The smoothed rim of the
// body therefore blends with the edge colour and not with the magenta around the panel.
void SkinBuilder::panel(const QRect& r, int radius)
{
    QPainter p(&main);
    // The silhouette is drawn without smoothing so a colour key cuts it exactly.
    QPainterPath outer;
    outer.addRoundedRect(QRectF(r), radius, radius);
    p.fillPath(outer, pal.bodyEdge);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath inner;
    inner.addRoundedRect(QRectF(r).adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, pal.bodyTop);
    g.setColorAt(1, pal.bodyBottom);
    p.fillPath(inner, g);
    p.setPen(QPen(pal.bodyHighlight, 1));
    // The clip keeps the highlight within the rounded body.
    p.setClipPath(inner);
    p.drawLine(QPointF(r.left() + radius, r.top() + 1.5), QPointF(r.right() - radius, r.top() + 1.5));
}

// Paints beyond r: one pixel on the left, right and top, and two below. With r from row 10 to 29,
// the frame reaches row 30 and the highlight lies on row 31, so neighbours need that much room.
void SkinBuilder::bevelBox(const QRect& r, const QColor& fillColour)
{
    QPainter p(&main);
    p.fillRect(r.adjusted(-1, -1, 1, 1), pal.lcdEdge);
    p.fillRect(r, fillColour);
    p.setPen(pal.bodyEdge.darker(130));
    p.drawLine(r.left() - 1, r.top() - 1, r.right() + 1, r.top() - 1);
    p.setPen(pal.bodyHighlight);
    p.drawLine(r.left() - 1, r.bottom() + 2, r.right() + 1, r.bottom() + 2);
}

void SkinBuilder::engrave(const QRect& r, const QString& text, int px, Qt::Alignment al, const QColor* colour,
                          bool bold)
{
    QPainter p(&main);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(pixelFont(QStringLiteral("DejaVu Sans Condensed"), px, bold));
    // Without a colour of its own the text takes the palette's engraving colour.
    p.setPen(colour ? *colour : pal.engraving);
    p.drawText(r, int(al), text);
}

// Used for both looks, so a button at rest and pressed differ just in colours, top line and a
// glyph one pixel lower. The painter's pen and brush are left as the face set them; a glyph has to
// choose its own.
void SkinBuilder::drawButtonFace(QPainter& p, const QRect& r, Look look, bool pressed, const Glyph& g, const QColor* gc)
{
    p.setRenderHint(QPainter::Antialiasing);
    // Moved by half a pixel, so that an outline one pixel wide runs through pixel centres and is
    // not smeared over two rows.
    QRectF f = QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5);
    // A flat button at rest shows the panel beneath it, but it still gets a full face when
    // pressed.
    if (look != Look::Flat || pressed) {
        QLinearGradient grad(f.topLeft(), f.bottomLeft());
        grad.setColorAt(0, pressed ? pal.pressTop : pal.btnTop);
        grad.setColorAt(1, pressed ? pal.pressBottom : pal.btnBottom);
        p.setPen(QPen(pal.btnEdge, 1));
        p.setBrush(grad);
        p.drawRoundedRect(f, 3, 3);
        if (!pressed) {
            p.setPen(QPen(pal.btnHighlight, 1));
            p.drawLine(QPointF(f.left() + 3, f.top() + 1), QPointF(f.right() - 3, f.top() + 1));
        } else {
            p.setPen(QPen(QColor(0, 0, 0, 70), 1));
            p.drawLine(QPointF(f.left() + 2, f.top() + 1.5), QPointF(f.right() - 2, f.top() + 1.5));
        }
    }
    // The pressed colour overrides a colour given for the glyph.
    QColor c = pressed ? pal.btnTextPressed : (gc ? *gc : pal.btnText);
    QRectF gr = QRectF(r).translated(0, pressed ? 1 : 0);
    g(p, gr, c);
}

void SkinBuilder::button(int code, const QRect& r, const QString& key, const QString& tip, const Glyph& g, Look look,
                         const QColor* glyphColour)
{
    {
        QPainter p(&main);
        drawButtonFace(p, r, look, false, g, glyphColour);
    }
    // The colour is copied because the queued drawing runs in finishFace, when the caller's
    // pointer may no longer be valid. The queue also captures this, so the builder must stay where
    // it is until then.
    QColor gc = glyphColour ? *glyphColour : QColor();
    bool hasGc = glyphColour != nullptr;
    m_pressed.push_back(
        [this, r, look, g, gc, hasGc](QPainter& p) { drawButtonFace(p, r, look, true, g, hasGc ? &gc : nullptr); });
    records << recordHead(u'B', code, r) + QStringLiteral(",0,0,%1,%2").arg(field(key), field(tip));
}

// Like button, but without a choice of look or glyph colour. The record has "~" where a button has
// its key, and ends with the target.
void SkinBuilder::link(int n, const QRect& r, const QString& tip, const QString& target, const Glyph& g)
{
    {
        QPainter p(&main);
        drawButtonFace(p, r, Look::Raised, false, g, nullptr);
    }
    m_pressed.push_back([this, r, g](QPainter& p) { drawButtonFace(p, r, Look::Raised, true, g, nullptr); });
    records << recordHead(u'K', n, r) + QStringLiteral(",0,0,~,%1,%2").arg(field(tip), field(target));
}

void SkinBuilder::label(int n, const QRect& r, const QColor& c, double pt, const QString& font, const QString& tip)
{
    // The entry is rounded just like the record, so both give the same size: 8.4 becomes 8 and 8.5
    // becomes 9.
    labels.push_back({n, r, c, double(qRound(pt)), font}); // sizes are whole points in the file
    records << recordHead(u'L', n, r) + colourFields(c) +
                   QStringLiteral(",%1,%2,%3").arg(qRound(pt)).arg(field(font), field(tip));
}

void SkinBuilder::light(int n, const QRect& r, const QColor& on, int shape, bool socket)
{
    lights.push_back({n, r, on, shape});
    // A dark lamp (an LCD segment) sits on the ghost colour; a bright one on its own colour, dimmed.
    QColor off = on.lightness() < 110 ? pal.lcdGhost : on.darker(520);
    if (on.lightness() >= 110 && pal.bodyTop.lightness() > 150) // a light body: a faint tint, not a black hole
        off = QColor((on.red() + 3 * pal.btnBottom.red()) / 4, (on.green() + 3 * pal.btnBottom.green()) / 4,
                     (on.blue() + 3 * pal.btnBottom.blue()) / 4);
    auto drawSocket = [r, off, shape](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        QRectF s = QRectF(r);
        // The odd shapes 1, 3 and 5 use the largest centred square, so 3 is a true circle even in
        // an oblong rectangle. Shape 2 stretches to an ellipse instead, and 4 to a rounded box.
        if (shape == 1 || shape == 3 || shape == 5) {
            double e = std::min(s.width(), s.height());
            s = QRectF(s.center().x() - e / 2, s.center().y() - e / 2, e, e);
        }
        // A dark socket gets a thin shadow line; on a light one it would look like a heavy ring.
        p.setPen(off.lightness() > 110 ? QPen(Qt::NoPen) : QPen(QColor(0, 0, 0, 160), 1));
        p.setBrush(off);
        QRectF o = s.adjusted(-0.5, -0.5, 0.5, 0.5);
        if (shape == 2 || shape == 3)
            p.drawEllipse(o);
        else if (shape == 4 || shape == 5)
            p.drawRoundedRect(o, std::min(o.width(), o.height()) / 4, std::min(o.width(), o.height()) / 4);
        else
            p.drawRect(o);
    };
    if (socket) {
        QPainter p(&main);
        drawSocket(p);
        // Queued as well, because the pressed face of a button beneath would paint over the lamp.
        // The queue runs in order of the calls, so such a lamp must be added after its button.
        m_pressed.push_back(drawSocket);
    }
    records << recordHead(u'I', n, r) + colourFields(on) + QStringLiteral(",%1,~").arg(shape);
}

// Only describes the display; nothing is drawn on main. The empty digits there come from
// drawIdleDigits.
void SkinBuilder::display(int n, int x, int y, const DigitFont& f, int kind, const QString& tip)
{
    displays.push_back({n, x, y, f.x, f.y, f.cellW, f.cellH, f.sepW, 0, 0, kind});
    records << displayRecord(n, x, y, QRect(f.x, f.y, f.cellW, f.cellH), f.sepW, 0, kind, tip);
}

// Grid fonts have no narrow separator cells, so that width is 0, and the style tells which grid is
// meant.
void SkinBuilder::display(int n, int x, int y, const GridFont& f, int style, int kind, const QString& tip)
{
    displays.push_back({n, x, y, f.x, f.y, f.cellW, f.cellH, 0, style, 0, kind});
    records << displayRecord(n, x, y, QRect(f.x, f.y, f.cellW, f.cellH), 0, style, kind, tip);
}

void SkinBuilder::slider(int n, int trackX, int trackY, int travel, const Knob& k, const QString& tip)
{
    sliders.push_back({n, trackX, trackY, travel, 0, k.x, k.y, k.w, k.h});
    if (n != 4) {
        // The groove the knob rides in.
        QPainter p(&main);
        int cy = trackY + k.h / 2;
        // The knob covers travel + k.w pixels in total, and the groove stays one pixel short of
        // that at both ends. With trackX 10, travel 100 and a knob of 12 x 20, it starts at 11 and
        // is 110 wide, four pixels high around the knob's middle.
        QRect groove(trackX + 1, cy - 2, travel + k.w - 2, 4);
        // The light strip reaches one row lower than the dark one painted over it, and that row
        // remains as the lower lip.
        p.fillRect(groove.adjusted(0, 0, 0, 1), pal.bodyHighlight);
        p.fillRect(groove, pal.bodyEdge.darker(140));
        p.fillRect(groove.adjusted(1, 1, -1, -1), pal.lcdBack);
    }
    records << QStringLiteral("S%1,%2,%3,%4,0,%5,%6,%7,%8,%9")
                   .arg(n)
                   .arg(trackX)
                   .arg(trackY)
                   .arg(travel)
                   .arg(k.x)
                   .arg(k.y)
                   .arg(k.w)
                   .arg(k.h)
                   .arg(field(tip));
}

// The copy overwrites the top of res, so fonts and knobs have to lie at resTop or below. Anything
// painted on main afterwards is missing from the pressed face.
void SkinBuilder::finishFace()
{
    QPainter p(&res);
    p.drawImage(0, 0, main);
    for (auto& f : m_pressed)
        f(p);
}

// ---------------------------------------------------------------- fonts

void drawSegments(QPainter& p, const QRectF& cell, int digit, const QColor& lit, const QColor& ghost, double t)
{
    // Segments run clockwise from a at the top to f at the upper left, with g across the middle.
    // So 1 is "bc", the two on the right, and 4 is "bcfg".
    static const char* map[] = {"abcdef", "bc",     "abdeg", "abcdg",   "bcfg",
                                "acdfg",  "acdefg", "abc",   "abcdefg", "abcdfg"};
    const double mx = cell.width() * 0.16, my = cell.height() * 0.08;
    // The right margin is a quarter wider than the left one and separates neighbouring digits. A
    // cell 20 wide with t = 3 has its vertical strokes centred on 4.7 and 14.5.
    const double xl = cell.left() + mx + t / 2, xr = cell.right() - mx * 1.25 - t / 2;
    const double yt = cell.top() + my + t / 2, yb = cell.bottom() - my - t / 2, ym = (yt + yb) / 2;
    // Cut from both ends of a segment, so that lit and dark ones do not touch at the corners.
    const double g = 0.9;
    auto hseg = [&](double y, double x0, double x1) {
        x0 += g, x1 -= g;
        return QPolygonF({QPointF(x0, y), QPointF(x0 + t / 2, y - t / 2), QPointF(x1 - t / 2, y - t / 2),
                          QPointF(x1, y), QPointF(x1 - t / 2, y + t / 2), QPointF(x0 + t / 2, y + t / 2)});
    };
    auto vseg = [&](double x, double y0, double y1) {
        y0 += g, y1 -= g;
        return QPolygonF({QPointF(x, y0), QPointF(x + t / 2, y0 + t / 2), QPointF(x + t / 2, y1 - t / 2),
                          QPointF(x, y1), QPointF(x - t / 2, y1 - t / 2), QPointF(x - t / 2, y0 + t / 2)});
    };
    struct Seg {
        char id;
        QPolygonF poly;
    };
    Seg segs[] = {{'a', hseg(yt, xl, xr)}, {'b', vseg(xr, yt, ym)}, {'c', vseg(xr, ym, yb)}, {'d', hseg(yb, xl, xr)},
                  {'e', vseg(xl, ym, yb)}, {'f', vseg(xl, yt, ym)}, {'g', hseg(ym, xl, xr)}};
    p.setPen(Qt::NoPen);
    for (const Seg& s : segs) {
        // The range is tested before the table is read. A digit such as -1 lights nothing and
        // gives the ghost of an empty place.
        bool on = digit >= 0 && digit <= 9 && std::strchr(map[digit], s.id);
        p.setBrush(on ? lit : ghost);
        p.drawPolygon(s.poly);
    }
}

namespace {
void drawSeparator(QPainter& p, const QRectF& cell, bool colon, const QColor& lit, double t)
{
    p.setPen(Qt::NoPen);
    p.setBrush(lit);
    double cx = cell.left() + cell.width() / 2;
    // Margins and the bottom line are those of drawSegments, so a point stands level with the foot
    // of the digits.
    double my = cell.height() * 0.08;
    double yb = cell.bottom() - my - t / 2;
    if (colon) {
        double yt = cell.top() + my + t / 2;
        double ym = (yt + yb) / 2;
        // The dots lie halfway between top and middle, and between middle and bottom.
        p.drawRect(QRectF(cx - t / 2, (yt + ym) / 2 - t / 2, t, t));
        p.drawRect(QRectF(cx - t / 2, (ym + yb) / 2 - t / 2, t, t));
    } else {
        p.drawRect(QRectF(cx - t / 2, yb - t / 2, t, t));
    }
}
} // namespace

DigitFont SkinBuilder::digitFont(int x, int y, int cellW, int cellH, int sepW, double thick)
{
    QPainter p(&res);
    p.fillRect(QRect(x, y, 13 * cellW, cellH), pal.lcdBack);
    p.setRenderHint(QPainter::Antialiasing);
    // The strip holds 0 to 9, then the empty digit at 10, the point at 11 and the colon at 12. The
    // last two take a full cell of the strip but fill just its first sepW pixels.
    for (int k = 0; k < 13; ++k) {
        QRectF cell(x + k * cellW, y, cellW, cellH);
        if (k <= 10)
            drawSegments(p, cell, k == 10 ? -1 : k, pal.lcdLit, pal.lcdGhost, thick);
        else
            drawSeparator(p, QRectF(cell.left(), cell.top(), sepW, cellH), k == 12, pal.lcdLit, thick);
    }
    return {x, y, cellW, cellH, sepW};
}

// Paints unlit digits on the face where a display will stand. The separator counts as one of the
// cells: with 5 cells, sepAt 2, cellW 10 and sepW 4, digits start at 0, 10, 24 and 34 from x. A
// sepAt outside the range gives no gap.
void SkinBuilder::drawIdleDigits(const DigitFont& f, int x, int y, int cells, int sepAt)
{
    QPainter p(&main);
    p.setRenderHint(QPainter::Antialiasing);
    int px = x;
    for (int i = 0; i < cells; ++i) {
        if (i == sepAt) {
            px += f.sepW;
            continue;
        }
        // The stroke is fixed at 0.17 of the cell width, so a strip made with another thickness
        // will not match these ghosts exactly.
        drawSegments(p, QRectF(px, y, f.cellW, f.cellH), -1, pal.lcdLit, pal.lcdGhost, f.cellW * 0.17);
        px += f.cellW;
    }
}

GridFont SkinBuilder::asciiFont(int x, int y, int cellW, int cellH, const QFont& f)
{
    QPainter p(&res);
    p.fillRect(QRect(x, y, 16 * cellW, 6 * cellH), pal.lcdBack);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(f);
    p.setPen(pal.lcdLit);
    // Sixteen columns and six rows starting at code 32. 'A' is 65, hence row 65 / 16 - 2 = 2 and
    // column 1. The cells for 32 and 127 stay blank.
    for (int code = 33; code < 127; ++code) {
        int row = code / 16 - 2, col = code % 16;
        p.drawText(QRect(x + col * cellW, y + row * cellH, cellW, cellH), Qt::AlignCenter, QString(QChar(code)));
    }
    return {x, y, cellW, cellH};
}

// A grid of 30 columns and three rows with capitals, digits and some marks. Small letters have no
// cell of their own, and places without a character keep the background.
GridFont SkinBuilder::compactFont(int x, int y, int cellW, int cellH, const QFont& f)
{
    QPainter p(&res);
    p.fillRect(QRect(x, y, 30 * cellW, 3 * cellH), pal.lcdBack);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(f);
    p.setPen(pal.lcdLit);
    auto put = [&](int row, int col, QChar ch) {
        p.drawText(QRect(x + col * cellW, y + row * cellH, cellW, cellH), Qt::AlignCenter, QString(ch));
    };
    for (int i = 0; i < 26; ++i)
        put(0, i, QChar('A' + i));
    put(0, 27, u'"');
    for (int i = 0; i < 10; ++i)
        put(1, i, QChar('0' + i));
    const QString marks = QStringLiteral(":()-'!_+\\/[]^&.=#");
    // The 17 marks fill columns 12 to 28 and so fit the 30 columns. Their order is their position,
    // so inserting one would shift those after it.
    for (int i = 0; i < marks.size(); ++i)
        put(1, 12 + i, marks[i]);
    put(2, 3, u'?');
    put(2, 4, u'*');
    return {x, y, cellW, cellH};
}

// The returned rectangle is the knob's place on res, ready to be passed to slider.
SkinBuilder::Knob SkinBuilder::fader(int x, int y, int w, int h)
{
    QPainter p(&res);
    p.setRenderHint(QPainter::Antialiasing, false);
    QRect r(x, y, w, h);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, pal.btnHighlight.lighter(115));
    g.setColorAt(0.5, pal.btnTop);
    g.setColorAt(1, pal.btnBottom);
    p.fillRect(r, pal.btnEdge);
    p.fillRect(r.adjusted(1, 1, -1, -1), g);
    p.setPen(pal.accent);
    // The mark leaves three rows free above and below: in a knob 20 high it runs from row 3 to row
    // 16.
    p.drawLine(x + w / 2, y + 3, x + w / 2, y + h - 4);
    return {x, y, w, h};
}

SkinBuilder::Knob SkinBuilder::levelBar(int x, int y, int w, int h)
{
    QPainter p(&res);
    p.fillRect(QRect(x, y, w, h), pal.lcdBack);
    // Bars of three pixels with a gap of one; a bar that would not fit whole is left out. At w =
    // 100 there are 25: 15 in the accent colour, 7 amber from 60 on, and 3 red from 88 on.
    for (int sx = 0; sx + 3 <= w; sx += 4) {
        double f = double(sx) / w;
        QColor c = f < 0.6 ? pal.accent : f < 0.85 ? QColor(255, 196, 72) : QColor(255, 92, 80);
        p.fillRect(QRect(x + sx, y, 3, h), c);
    }
    return {x, y, w, h};
}

// Records keep the order in which the controls were added, and a line "E" closes them. Lines end
// in CR LF, the last one included.
QString SkinBuilder::text() const
{
    QStringList all = header;
    all << records;
    all << QStringLiteral("E");
    return all.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

} // namespace skingen
