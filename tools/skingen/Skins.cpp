/*
 * Builds the artwork and control files of three player skins, plus the program icon and the
 * no-cover picture. Each make function that returns a SkinBuilder paints panels and elements on
 * the face first, then calls finishFace() to copy that face into the resource picture, and draws
 * font strips and knobs below the copy afterwards, at coordinates the element records have already
 * used. Pictures and text then go into the data folder, and the builder is returned with its
 * declarations still in it. The import skin is different: its pictures are cut into separate
 * files, and a test checks that they reassemble.
 */
#include "Skins.h"

#include <QFile>
#include <QRadialGradient>

#include <cmath>

namespace skingen {

namespace {

// Replaces an existing file and writes the bytes as they are: without QIODevice::Text the CR LF
// line ends made by SkinBuilder::text() are not translated on any platform. The result is true
// when at least one byte went out, so an empty text counts as a failure.
bool writeText(const QString& path, const QString& text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Latin-1 holds one byte per character up to U+00FF and loses anything beyond it, so captions,
    // tips and font names in a skin have to stay within that range.
    return f.write(text.toLatin1()) > 0;
}

// Pressed glyphs and lit display parts share one ice blue (0x74, 0xec, 0xff), the colour
// drawMark() also uses for its ring and triangle. kestrel() starts from this palette, so a change
// here can reach the import demo too.
Palette graphite()
{
    Palette p;
    p.bodyTop = QColor(0x2e, 0x33, 0x3b);
    p.bodyBottom = QColor(0x1c, 0x1f, 0x25);
    p.bodyEdge = QColor(0x0e, 0x10, 0x13);
    p.bodyHighlight = QColor(0x4a, 0x51, 0x5c);
    p.btnTop = QColor(0x3d, 0x43, 0x4d);
    p.btnBottom = QColor(0x2a, 0x2e, 0x35);
    p.btnEdge = QColor(0x0f, 0x11, 0x15);
    p.btnHighlight = QColor(0x5c, 0x64, 0x71);
    p.btnText = QColor(0xd3, 0xda, 0xe3);
    p.btnTextPressed = QColor(0x74, 0xec, 0xff);
    p.pressTop = QColor(0x17, 0x1a, 0x1e);
    p.pressBottom = QColor(0x23, 0x27, 0x2d);
    p.lcdBack = QColor(0x0a, 0x14, 0x17);
    p.lcdLit = QColor(0x74, 0xec, 0xff);
    p.lcdGhost = QColor(0x12, 0x25, 0x2a);
    p.lcdCaption = QColor(0x43, 0x93, 0xa4);
    p.lcdEdge = QColor(0x05, 0x08, 0x09);
    p.engraving = QColor(0x8c, 0x96, 0xa5);
    p.accent = QColor(0x5f, 0xd8, 0xf0);
    return p;
}

// The display is inverted here: lcdLit is darker than lcdBack. lcdGhost lies just 12 steps per
// channel below lcdBack (0xad against 0xb9 in red), which keeps idle digits faint. A colour left
// out would stay an invalid QColor, so a new Palette member needs a value here as well as in
// graphite().
Palette slate()
{
    Palette p;
    p.bodyTop = QColor(0xee, 0xf0, 0xf2);
    p.bodyBottom = QColor(0xcd, 0xd2, 0xd8);
    p.bodyEdge = QColor(0x6f, 0x78, 0x83);
    p.bodyHighlight = QColor(0xff, 0xff, 0xff);
    p.btnTop = QColor(0xfa, 0xfb, 0xfc);
    p.btnBottom = QColor(0xdb, 0xdf, 0xe4);
    p.btnEdge = QColor(0x86, 0x8f, 0x9a);
    p.btnHighlight = QColor(0xff, 0xff, 0xff);
    p.btnText = QColor(0x2b, 0x31, 0x39);
    p.btnTextPressed = QColor(0xd9, 0x48, 0x0f);
    p.pressTop = QColor(0xc4, 0xc9, 0xd0);
    p.pressBottom = QColor(0xdc, 0xe0, 0xe5);
    p.lcdBack = QColor(0xb9, 0xc6, 0xab);
    p.lcdLit = QColor(0x1c, 0x26, 0x18);
    p.lcdGhost = QColor(0xad, 0xba, 0x9f);
    p.lcdCaption = QColor(0x4d, 0x5b, 0x43);
    p.lcdEdge = QColor(0x5e, 0x68, 0x57);
    p.engraving = QColor(0x55, 0x5e, 0x6a);
    p.accent = QColor(0xe8, 0x59, 0x0c);
    return p;
}

Palette kestrel()
{
    // btnEdge, btnText, pressTop, pressBottom, lcdEdge and engraving are not overridden below and
    // keep their Graphite values.
    Palette p = graphite();
    p.bodyTop = QColor(0x3b, 0x33, 0x4f);
    p.bodyBottom = QColor(0x25, 0x20, 0x33);
    p.bodyEdge = QColor(0x12, 0x0f, 0x1a);
    p.bodyHighlight = QColor(0x5d, 0x53, 0x78);
    p.btnTop = QColor(0x4a, 0x41, 0x63);
    p.btnBottom = QColor(0x33, 0x2d, 0x46);
    p.btnHighlight = QColor(0x6e, 0x64, 0x8d);
    p.btnTextPressed = QColor(0xff, 0xb8, 0x4a);
    p.lcdBack = QColor(0x1a, 0x10, 0x06);
    p.lcdLit = QColor(0xff, 0xb8, 0x4a);
    p.lcdGhost = QColor(0x2c, 0x1c, 0x0c);
    p.lcdCaption = QColor(0xb0, 0x7a, 0x30);
    p.accent = QColor(0xff, 0xb8, 0x4a);
    return p;
}

// A caption moved down to leave room for the lamp strip along the key's top edge.
Glyph underLamp(const QString& caption, int drop = 3)
{
    // The glyph is copied into the closure, so the result still works after this function has
    // returned. That matters because the pressed look of a button is queued and drawn later, in
    // finishFace().
    Glyph g = glyph::text(caption, 9);
    // The top edge moves and the bottom stays, so a rect 20 high with drop 3 becomes 17 high and
    // its middle sinks by 1.5 pixels.
    return [g, drop](QPainter& p, const QRectF& r, const QColor& c) { g(p, r.adjusted(0, drop, 0, 0), c); };
}
// Gives an 18 by 3 strip centred across the key. For a key at x 14 that is 52 wide, x becomes 14 +
// (52 - 18) / 2 = 31. The division is in whole pixels, so a key of odd width would get its lamp
// half a pixel left of centre. Callers pass the same rect they gave to button().
QRect lampOf(const QRect& key, int top = 3)
{
    return QRect(key.x() + (key.width() - 18) / 2, key.y() + top, 18, 3);
}
// Slate's lamps are bright bars on light keys: they need clear air above the caption.
constexpr int kSlateLampTop = 2, kSlateCaptionDrop = 4;

// Lamp colours that do not come from a palette. Graphite and the import demo use them; Slate takes
// lcdLit or accent instead.
const QColor kGreen(0x57, 0xf2, 0x8c), kAmber(0xff, 0xb4, 0x3d), kRed(0xff, 0x55, 0x55);

// A panel with cut corners, its outline given as a polygon so the window can use it.
QPolygon chamfered(const QRect& r, int c)
{
    // Right and bottom are left + width and top + height, one past QRect::right() and bottom(),
    // because a polygon edge bounds its area instead of naming the last pixel. The points run
    // clockwise from the top-left cut: the 420 by 28 strip with c = 7 starts (7,0), (413,0),
    // (420,7).
    int x0 = r.left(), y0 = r.top(), x1 = r.left() + r.width(), y1 = r.top() + r.height();
    return QPolygon({QPoint(x0 + c, y0), QPoint(x1 - c, y0), QPoint(x1, y0 + c), QPoint(x1, y1 - c), QPoint(x1 - c, y1),
                     QPoint(x0 + c, y1), QPoint(x0, y1 - c), QPoint(x0, y0 + c)});
}

// The rim comes from two fills, the whole outline in the edge colour and then the gradient on top
// of it, so their order matters. Antialiasing is not switched on, which keeps the painted border
// hard where the window polygon ends.
void chamferPanel(SkinBuilder& b, const QRect& r, int c)
{
    QPainter p(&b.main);
    p.setPen(Qt::NoPen);
    p.setBrush(b.pal.bodyEdge);
    p.drawPolygon(chamfered(r, c));
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, b.pal.bodyTop);
    g.setColorAt(1, b.pal.bodyBottom);
    p.setBrush(g);
    // One pixel in on each side, with the cut one shorter, keeps the slanted edges parallel to the
    // outer ones, so the rim also shows at the corners.
    p.drawPolygon(chamfered(r.adjusted(1, 1, -1, -1), c - 1));
    p.setPen(b.pal.bodyHighlight);
    // Lies in the first row inside the rim and stops at the cuts: x 7 to 412 for a panel 420 wide
    // with c = 7.
    p.drawLine(r.left() + c, r.top() + 1, r.left() + r.width() - c - 1, r.top() + 1);
}

// y is given as the text baseline, not as the top of the letters, which is how drawText() with a
// point places its text.
void lettering(SkinBuilder& b, int x, int baseline, int px, const QColor& name, const QColor& pro)
{
    QPainter p(&b.main);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont f = pixelFont(QStringLiteral("DejaVu Sans"), px, true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    p.setFont(f);
    p.setPen(name);
    p.drawText(x, baseline, QStringLiteral("TONVIK"));
    // Measured with the trailing blank, in the bold font and with its letter spacing, so the
    // second word starts one blank after the first at any px.
    int w = QFontMetrics(f).horizontalAdvance(QStringLiteral("TONVIK "));
    QFont g = pixelFont(QStringLiteral("DejaVu Sans"), px, false);
    g.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    p.setFont(g);
    p.setPen(pro);
    p.drawText(x + w, baseline, QStringLiteral("PRO"));
}

// Leaves out the ticks: in a 24-pixel mark they would be 12 * 0.05 = 0.6 pixels thick.
void mark(SkinBuilder& b, const QRectF& r)
{
    QPainter p(&b.main);
    drawMark(p, r, false);
}

// A single header entry that turns into three lines of the control file, one per window size 0, 1
// and 2. Graphite passes the heights 264, 500 and 40: player without playlist, player with
// playlist, title strip alone. Each height has to match the lower edge of a panel, or the window
// would cut through one. The import demo has one size and passes it three times.
QString sizes(int w0, int h0, int w1, int h1, int w2, int h2)
{
    return QStringLiteral("%1,%2\r\n%3,%4\r\n%5,%6").arg(w0).arg(h0).arg(w1).arg(h1).arg(w2).arg(h2);
}

} // namespace

// Everything scales from radius, half the shorter side, so a rect that is not square gets a
// centred mark. The painter belongs to the caller, and save() and restore() keep its pen, brush
// and render hints as they were.
void drawMark(QPainter& p, const QRectF& r, bool detailed)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPointF c = r.center();
    double radius = std::min(r.width(), r.height()) / 2;
    const QColor cyan(0x74, 0xec, 0xff), deep(0x1f, 0x8f, 0xb0);
    if (detailed) {
        for (int i = 0; i < 12; ++i) {
            // The angle runs clockwise from 12 o'clock: with y pointing down, (sin a, -cos a) is
            // straight up for a = 0. Steps 0, 3, 6 and 9 give the long bright ticks at the
            // quarters, the other eight are half as long and darker.
            double a = i * M_PI / 6;
            double len = i % 3 == 0 ? 0.16 : 0.08;
            p.setPen(QPen(i % 3 == 0 ? cyan : deep, radius * 0.05, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(c + QPointF(std::sin(a), -std::cos(a)) * radius * 0.98,
                       c + QPointF(std::sin(a), -std::cos(a)) * radius * (0.98 - len));
        }
    }
    // With ticks the ring shrinks to make room. The long ticks reach inwards to 0.98 - 0.16 = 0.82
    // of the radius, and the ring with half its pen ends at 0.74 + 0.045 = 0.785.
    double ring = detailed ? 0.74 : 0.86;
    p.setPen(QPen(cyan, radius * (detailed ? 0.09 : 0.16)));
    p.setBrush(Qt::NoBrush);
    // Qt counts arcs in sixteenths of a degree, counter-clockwise from 3 o'clock. Starting at 115
    // and running 310 degrees ends at 65, which leaves a gap of 50 degrees centred on 12 o'clock.
    p.drawArc(QRectF(c.x() - radius * ring, c.y() - radius * ring, 2 * radius * ring, 2 * radius * ring), 115 * 16,
              310 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(cyan);
    double s = radius * (detailed ? 0.46 : 0.52);
    // The triangle reaches 0.62 s to the right but just 0.42 s to the left. That puts its centre
    // of gravity at about -0.07 s, close to the middle of the ring, whereas centring its bounding
    // box would make it look shifted left.
    p.drawPolygon(
        QPolygonF({c + QPointF(-s * 0.42, -s * 0.6), c + QPointF(s * 0.62, 0), c + QPointF(-s * 0.42, s * 0.6)}));
    p.restore();
}

// ---------------------------------------------------------------- Graphite, the default skin

SkinBuilder makeGraphite(const QDir& data)
{
    // Three panels fill the 500 rows with 4-pixel gaps at 40 and 264, so the window heights 40,
    // 264 and 500 each end on a panel edge. The 112 passed to the builder is the room below the
    // face copy for fonts and knobs, and the fill after finishFace() has to cover the same number
    // of rows.
    const int faceW = 560;
    SkinBuilder b(faceW, 500, 112, graphite());
    const Palette& pal = b.pal;
    using L = SkinBuilder::Look;

    b.panel(QRect(0, 0, faceW, 40), 10);
    b.panel(QRect(0, 44, faceW, 220), 12);
    b.panel(QRect(0, 268, faceW, 232), 12);

    // ---- fonts and knobs in the resource picture (placed below the face copy)
    const int rt = 500;
    // (drawn after finishFace so the face copy does not cover them)

    b.header << QStringLiteral("Tonvik Skin,Graphite - the Tonvik Pro default skin")
             << sizes(faceW, 264, faceW, 500, faceW, 40) << QStringLiteral("tonvik_main.bmp,tonvik_res.bmp")
             << QStringLiteral("0,0,%1,%2,%3,0,0,0")
                    .arg(pal.bodyEdge.red())
                    .arg(pal.bodyEdge.green())
                    .arg(pal.bodyEdge.blue());

    b.line(QStringLiteral("/,Graphite: dark body, ice-blue displays. Size toggle (E) shows the playlist;"));
    b.line(QStringLiteral("/,strip toggle (W) folds the player into its title bar."));
    b.line(QStringLiteral("/,Space plays or pauses. X play, C pause, V stop, Z/B previous/next, L open."));
    b.line(QStringLiteral("/,Artwork drawn by the skingen tool of the Tonvik Pro sources."));
    b.comment(QStringLiteral("Made by tools/skingen: edit the generator, not this file."));
    b.comment(QStringLiteral("A Key of ~ means no shortcut (the ~ key is never looked up)."));
    b.comment(QStringLiteral("Outline: the magenta around the three panels is see-through."));
    b.line(QStringLiteral("O,255,0,255"));

    // Font strips: positions fixed here, drawn after finishFace().
    const DigitFont big{0, rt, 20, 32, 10};
    // A digit strip is 13 cells long: 0-9, blank, period, colon. The big one therefore takes 13 *
    // 20 = 260 pixels, and the small one can start at 270.
    const DigitFont small{270, rt, 13, 22, 7};
    // Sixteen characters by six rows make 128 by 72 pixels, so this strip fills rows rt + 36 to rt
    // + 108, below the 32-pixel digits and inside the 112 extra rows. The compact font starts to
    // its right, at 140.
    const GridFont ascii{0, rt + 36, 8, 12};
    const GridFont compact{140, rt + 36, 7, 10};
    // The sliders take these rectangles for their records now, while fader() and levelBar() draw
    // the parts later from the same constants. Any new part must stay clear of its neighbours: 140
    // + 12 ends before 160, and 160 + 10 ends before 180.
    const SkinBuilder::Knob posKnob{140, rt + 70, 12, 14}, knob{160, rt + 70, 10, 14}, bar{180, rt + 70, 112, 4};

    // ---- title strip (also the whole window at size 2)
    b.comment(QStringLiteral("Title strip"));
    mark(b, QRectF(10, 8, 24, 24));
    lettering(b, 40, 26, 14, pal.btnText, pal.accent);
    b.bevelBox(QRect(156, 10, 234, 20), pal.lcdBack);
    b.label(2, QRect(162, 12, 166, 16), pal.lcdLit, 8, QStringLiteral("DejaVu Sans"),
            QStringLiteral("Song title: click for track info (F)"));
    b.label(1, QRect(330, 12, 54, 16), pal.lcdLit, 8, QStringLiteral("DejaVu Sans:B"),
            QStringLiteral("Play time: click for elapsed or remaining"));
    // The pointer refers to the palette inside b, so it stays valid through finishFace().
    b.button(36, QRect(396, 10, 26, 20), QStringLiteral(" "), QStringLiteral("Play / pause (space)"),
             glyph::playPause(), L::Raised, &pal.accent);
    b.button(6, QRect(428, 11, 18, 18), QStringLiteral("K"), QStringLiteral("Choose a skin (K)"), glyph::brush(),
             L::Flat);
    b.button(5, QRect(448, 11, 18, 18), QStringLiteral("P"), QStringLiteral("Preferences (P)"), glyph::gear(), L::Flat);
    b.button(4, QRect(474, 11, 18, 18), QStringLiteral("W"), QStringLiteral("Fold into the title strip (W)"),
             glyph::strip(), L::Flat);
    b.button(3, QRect(494, 11, 18, 18), QStringLiteral("E"), QStringLiteral("Show or hide the playlist (E)"),
             glyph::expand(), L::Flat);
    b.button(2, QRect(514, 11, 18, 18), QStringLiteral("H"), QStringLiteral("Hide to the tray (H)"), glyph::hide(),
             L::Flat);
    b.button(1, QRect(534, 11, 18, 18), QStringLiteral("~"), QStringLiteral("Close Tonvik Pro"), glyph::close(),
             L::Flat);

    // ---- display panel
    b.comment(QStringLiteral("Display panel"));
    b.bevelBox(QRect(12, 54, 358, 84), pal.lcdBack);
    const QColor cap = pal.lcdCaption;
    b.light(4, QRect(20, 60, 7, 7), kGreen, 3);
    b.engrave(QRect(30, 57, 34, 12), QStringLiteral("PLAY"), 9, Qt::AlignLeft | Qt::AlignVCenter, &cap);
    b.light(3, QRect(66, 60, 7, 7), kAmber, 3);
    b.engrave(QRect(76, 57, 40, 12), QStringLiteral("PAUSE"), 9, Qt::AlignLeft | Qt::AlignVCenter, &cap);
    b.light(2, QRect(118, 60, 7, 7), kRed, 3);
    b.engrave(QRect(128, 57, 34, 12), QStringLiteral("STOP"), 9, Qt::AlignLeft | Qt::AlignVCenter, &cap);
    b.engrave(QRect(250, 57, 54, 12), QStringLiteral("LENGTH"), 9, Qt::AlignRight | Qt::AlignVCenter, &cap);
    b.label(13, QRect(308, 57, 56, 12), pal.lcdLit, 7, QStringLiteral("DejaVu Sans:B"), QStringLiteral("Track length"));

    // Ghost cells go onto the face at the same place and in the same font as the display declared
    // next, so live digits land right on top of them. Four digits and the separator at index 2
    // take 4 * 20 + 10 = 90 pixels, from 22 to 112, short of the TRACK column at 126.
    b.drawIdleDigits(big, 22, 74, 5, 2);
    b.display(1, 22, 74, big, 0, QStringLiteral("Play time"));
    b.engrave(QRect(126, 72, 40, 11), QStringLiteral("TRACK"), 9, Qt::AlignLeft | Qt::AlignVCenter, &cap);
    // An index of -1 matches no cell, so there is no separator. Three cells of 13 end at 165,
    // before the bit rate at 178.
    b.drawIdleDigits(small, 126, 84, 3, -1);
    b.display(2, 126, 84, small, -3, QStringLiteral("Track number"));
    // Four cells: lossless files run past 999 kbit/s (1411 for CD audio).
    b.display(4, 178, 76, compact, 3, -4, QStringLiteral("Bit rate"));
    // Four cells of 7 pixels end at 178 + 28 = 206, three pixels before this caption. The two-cell
    // frequency below ends at 192, again three before its own caption, so another digit in either
    // would run into the text.
    b.engrave(QRect(209, 75, 30, 12), QStringLiteral("KBPS"), 9, Qt::AlignLeft | Qt::AlignVCenter, &cap);
    b.display(5, 178, 94, compact, 3, -2, QStringLiteral("Sampling frequency"));
    b.engrave(QRect(195, 93, 32, 12), QStringLiteral("KHZ"), 9, Qt::AlignLeft | Qt::AlignVCenter, &cap);
    b.label(12, QRect(240, 75, 124, 13), pal.lcdLit, 7, QStringLiteral("DejaVu Sans"), QStringLiteral("Channel mode"));
    b.label(26, QRect(240, 93, 124, 13), pal.lcdLit, 7, QStringLiteral("DejaVu Sans"), QStringLiteral("Media kind"));
    {
        // The block ends this painter before the builder draws again: Qt allows one active painter
        // per image at a time.
        QPainter p(&b.main);
        p.fillRect(QRect(20, 112, 342, 1), pal.lcdGhost);
    }
    // 42 cells of 8 pixels run from 22 to 358, inside the box that ends at 370.
    b.display(6, 22, 118, ascii, 1, 42, QStringLiteral("Song name"));

    // ---- clock panel
    b.comment(QStringLiteral("Clock panel"));
    b.bevelBox(QRect(378, 54, 170, 84), pal.lcdBack);
    b.engrave(QRect(386, 57, 60, 12), QStringLiteral("CLOCK"), 9, Qt::AlignLeft | Qt::AlignVCenter, &cap);
    b.label(7, QRect(506, 57, 38, 12), pal.lcdLit, 7, QStringLiteral("DejaVu Sans:B"),
            QStringLiteral("Day of the week"));
    b.drawIdleDigits(big, 386, 72, 5, 2);
    b.display(3, 386, 72, big, 1, QStringLiteral("Clock"));
    b.label(9, QRect(482, 73, 30, 14), pal.lcdLit, 8, QStringLiteral("DejaVu Sans:B"), QStringLiteral("AM or PM"));
    b.engrave(QRect(482, 90, 60, 11), QStringLiteral("SNOOZE"), 8, Qt::AlignLeft | Qt::AlignVCenter, &cap);
    b.label(5, QRect(482, 101, 60, 13), pal.lcdLit, 7, QStringLiteral("DejaVu Sans:B"),
            QStringLiteral("Alarm and snooze"));
    b.label(6, QRect(386, 118, 158, 14), pal.lcdLit, 8, QStringLiteral("DejaVu Sans"), QStringLiteral("Date"));

    // ---- position
    b.slider(1, 14, 145, 520, posKnob, QStringLiteral("Position: click or drag to seek"));

    // ---- transport
    b.comment(QStringLiteral("Transport"));
    struct T {
        int code;
        const char* key;
        const char* tip;
        Glyph g;
    };
    // The codes name the player's functions and mean the same in each skin: 14, 12, 11, 10, 15 and
    // 13 return in Slate and the import demo with the same glyphs.
    const T row[] = {
        {14, "Z", "Previous track (Z)", glyph::prev()}, {32, ",", "Back 10 seconds (,)", glyph::back()},
        {12, "X", "Play (X)", glyph::play()},           {11, "C", "Pause (C)", glyph::pause()},
        {10, "V", "Stop (V)", glyph::stop()},           {33, ".", "Forward 10 seconds (.)", glyph::forward()},
        {15, "B", "Next track (B)", glyph::next()},     {13, "L", "Open a file and play it (L)", glyph::eject()},
    };
    // Keys 36 wide on a step of 40 leave 4-pixel gaps, and the eighth ends at 14 + 280 + 36 = 330,
    // left of the audio column at 348. Play, code 12, is the one with the accent colour; nullptr
    // leaves the glyph colour to button().
    for (int i = 0; i < 8; ++i)
        b.button(row[i].code, QRect(14 + i * 40, 168, 36, 32), QString::fromLatin1(row[i].key),
                 QString::fromLatin1(row[i].tip), row[i].g, L::Raised, row[i].code == 12 ? &pal.accent : nullptr);

    // ---- modes, each with its lamp
    b.comment(QStringLiteral("Play modes"));
    // light is the number of the lamp on the key, with 0 for a key that has none; w is the key's
    // width.
    struct M {
        int code;
        const char* key;
        const char* tip;
        const char* cap;
        int light;
        int w;
    };
    const M modes[] = {
        {27, "R", "Repeat the track (R)", "REPEAT", 7, 52},
        {28, "S", "Shuffle (S)", "SHUFFLE", 10, 52},
        {25, "I", "Intro scan: 10 seconds of each (I)", "INTRO", 5, 52},
        {26, "T", "Stop after this track (T)", "STP", 6, 52},
        {30, "A", "A-B repeat: set A, then B, then off (A)", "A-B", 8, 52},
        {31, "~", "Set the B point now", "SET B", 0, 40},
    };
    // Running left edge, needed because the last key is narrower. Five keys of 52 plus gaps bring
    // it to 14 + 5 * 56 = 294, and the last one ends at 334, flush with the row of window keys
    // below.
    int mx = 14;
    for (const M& m : modes) {
        QRect r(mx, 206, m.w, 20);
        QString caption = QString::fromLatin1(m.cap);
        b.button(m.code, r, QString::fromLatin1(m.key), QString::fromLatin1(m.tip),
                 m.light ? underLamp(caption) : glyph::text(caption, 9));
        // The lamp has to come after its button, whose face would otherwise be painted over it.
        if (m.light)
            b.light(m.light, lampOf(r), kAmber, 0);
        mx += m.w + 4;
    }

    b.comment(QStringLiteral("Windows and links"));
    b.button(16, QRect(14, 232, 77, 20), QStringLiteral("F"), QStringLiteral("Track info and tag (F)"),
             glyph::text(QStringLiteral("TRACK INFO"), 9));
    b.button(34, QRect(95, 232, 77, 20), QStringLiteral("N"), QStringLiteral("Now Playing cover window (N)"),
             glyph::text(QStringLiteral("NOW PLAYING"), 9));
    b.button(35, QRect(176, 232, 77, 20), QStringLiteral("G"), QStringLiteral("Visual Playlist Selector (G)"),
             glyph::text(QStringLiteral("PLAYLISTS"), 9));
    // The target must be the exact name under which makeSlate() writes its control file; Slate
    // links back to default.skin in the same way.
    b.link(1, QRect(257, 232, 77, 20), QStringLiteral("Switch to the Slate skin"), QStringLiteral("slate.skin"),
           glyph::text(QStringLiteral("SKIN: SLATE"), 9));

    // ---- audio
    b.comment(QStringLiteral("Audio"));
    b.engrave(QRect(348, 166, 30, 16), QStringLiteral("VOL"), 9);
    // Track, travel and knob width add up to 380 + 104 + 10 = 494, the right end of the meter
    // trough drawn below.
    b.slider(2, 380, 167, 104, knob, QStringLiteral("Volume"));
    b.label(18, QRect(500, 168, 46, 14), pal.btnText, 8, QStringLiteral("DejaVu Sans:B"),
            QStringLiteral("Volume in per cent"));
    {
        QPainter p(&b.main);
        // The trough is one pixel larger on each side than the 112 by 4 meter that lies in it at
        // 381, 184.
        p.fillRect(QRect(380, 183, 114, 6), pal.bodyEdge);
        // Segments of 3 pixels on a step of 4: the last start that passes the test is 108, which
        // gives 28 segments.
        for (int sx = 0; sx + 3 <= 112; sx += 4)
            p.fillRect(QRect(381 + sx, 184, 3, 4), pal.lcdGhost);
    }
    // Declared as a slider whose knob is the meter bar itself. Its place and its size of 112 by 4
    // match the ghost segments, so lit pixels cover them.
    b.slider(4, 381, 184, 112, bar, QStringLiteral("~level"));
    b.engrave(QRect(348, 190, 30, 16), QStringLiteral("BAL"), 9);
    b.slider(3, 380, 191, 104, knob, QStringLiteral("Balance: double-click to centre"));
    b.label(25, QRect(500, 192, 48, 14), pal.btnText, 7, QStringLiteral("DejaVu Sans"), QStringLiteral("Balance"));
    b.engrave(QRect(348, 212, 30, 16), QStringLiteral("SPD"), 9);
    b.slider(5, 380, 213, 104, knob, QStringLiteral("Playback speed: double-click for normal"));
    b.label(24, QRect(500, 214, 46, 14), pal.btnText, 7, QStringLiteral("DejaVu Sans"),
            QStringLiteral("Speed in per cent"));
    {
        // Ticks under the balance and speed grooves mark the middle.
        QPainter p(&b.main);
        // The middle of the travel is at 380 + 104 / 2 + 10 / 2 = 437, counting half the knob's
        // width. Each tick starts right under the 14-pixel knob: 191 + 14 = 205 and 213 + 14 =
        // 227. Moving either slider means moving its tick.
        p.setPen(pal.engraving);
        p.drawLine(437, 205, 437, 207);
        p.drawLine(437, 227, 437, 229);
    }
    b.button(9, QRect(348, 234, 52, 18), QStringLiteral("M"), QStringLiteral("Mute (M)"),
             underLamp(QStringLiteral("MUTE")));
    // Two lights share one place on the MUTE key. The second is declared without a socket, since
    // the first has already drawn it there. Both rects must repeat the key's own rect.
    b.light(17, lampOf(QRect(348, 234, 52, 18)), kRed, 0);
    b.light(18, lampOf(QRect(348, 234, 52, 18)), kGreen, 0, false);
    b.button(7, QRect(404, 234, 28, 18), QStringLiteral("-"), QStringLiteral("Volume down (-)"), glyph::minus());
    b.button(8, QRect(436, 234, 28, 18), QStringLiteral("+"), QStringLiteral("Volume up (+)"), glyph::plus());
    b.button(29, QRect(468, 234, 80, 18), QStringLiteral("~"), QStringLiteral("System mixer"),
             glyph::text(QStringLiteral("MIXER"), 9));

    // ---- playlist panel (size 1)
    b.comment(QStringLiteral("Playlist panel"));
    b.bevelBox(QRect(14, 278, 150, 150), QColor(0, 0, 0));
    {
        QPainter p(&b.main);
        // The mark is 60 wide with 45 on each side, which centres it in the 150-pixel cover box.
        drawMark(p, QRectF(14 + 45, 278 + 45, 60, 60), false);
    }
    // line() just appends text and remembers nothing, so coverBox has to be set by hand for the
    // preview. The box drawn, this record and coverBox must name the same rectangle.
    b.line(QStringLiteral("C1,14,278,150,150,\"Cover: double-click to choose one\""));
    b.coverBox = QRect(14, 278, 150, 150);
    b.label(14, QRect(14, 432, 150, 15), pal.btnText, 8, QStringLiteral("DejaVu Sans:B"),
            QStringLiteral("Playlist name"));
    b.engrave(QRect(14, 449, 50, 13), QStringLiteral("ENTRIES"), 9);
    b.label(16, QRect(62, 449, 50, 13), pal.btnText, 8, QStringLiteral("DejaVu Sans:B"),
            QStringLiteral("Number of entries"));
    // Three keys of 48 with 3-pixel gaps end at 164, flush with the cover box above.
    b.button(21, QRect(14, 470, 48, 20), QStringLiteral("O"), QStringLiteral("Load a playlist (O)"),
             glyph::text(QStringLiteral("LOAD"), 9));
    b.button(22, QRect(65, 470, 48, 20), QStringLiteral("~"), QStringLiteral("Save the playlist"),
             glyph::text(QStringLiteral("SAVE"), 9));
    b.button(20, QRect(116, 470, 48, 20), QStringLiteral("~"), QStringLiteral("Clear the playlist"),
             glyph::text(QStringLiteral("CLEAR"), 9));

    b.bevelBox(QRect(172, 278, 376, 186), pal.lcdBack);
    b.listBox = QRect(172, 278, 376, 186);
    // Another record written by hand: its rectangle has to agree with bevelBox() and listBox
    // above. The display background is inserted from the palette, so the list keeps the colour of
    // the box around it.
    b.line(
        QStringLiteral(
            "X1,172,278,376,186,184,244,255,%1,%2,%3,8,DejaVu Sans,\"Playlist: double-click plays, drop files here\"")
            .arg(pal.lcdBack.red())
            .arg(pal.lcdBack.green())
            .arg(pal.lcdBack.blue()));
    struct E {
        int code;
        const char* key;
        const char* tip;
        const char* cap;
    };
    const E entry[] = {{23, "U", "Add a file (U)", "ADD FILE"},
                       {24, "D", "Add a folder (D)", "ADD FOLDER"},
                       {17, "~", "Remove the selected entry", "REMOVE"},
                       {19, "~", "Move the entry up", "MOVE UP"},
                       {18, "~", "Move the entry down", "MOVE DOWN"}};
    // The step of 76 puts the right end of the fifth key at 172 + 304 + 72 = 548, the right edge
    // of the list box.
    for (int i = 0; i < 5; ++i)
        b.button(entry[i].code, QRect(172 + i * 76, 470, 72, 20), QString::fromLatin1(entry[i].key),
                 QString::fromLatin1(entry[i].tip), glyph::text(QString::fromLatin1(entry[i].cap), 9));

    // Face drawing and button declarations must all be done by now. Whatever is painted on the
    // face later would be absent from the copy in the resource picture, and a button declared
    // later would miss its pressed look there.
    b.finishFace();
    {
        QPainter p(&b.res);
        // Gives the band below the face copy its background. It has to come before the fonts and
        // knobs, which it would otherwise wipe out.
        p.fillRect(QRect(0, rt, faceW, 112), pal.lcdBack);
    }
    // Stroke thickness is chosen per cell size: 3.4 for digits 32 high, 2.6 for those 22 high.
    b.digitFont(big.x, big.y, big.cellW, big.cellH, big.sepW, 3.4);
    b.digitFont(small.x, small.y, small.cellW, small.cellH, small.sepW, 2.6);
    b.asciiFont(ascii.x, ascii.y, ascii.cellW, ascii.cellH, pixelFont(QStringLiteral("DejaVu Sans Mono"), 11, true));
    b.compactFont(compact.x, compact.y, compact.cellW, compact.cellH,
                  pixelFont(QStringLiteral("DejaVu Sans Condensed"), 9, true));
    b.fader(posKnob.x, posKnob.y, posKnob.w, posKnob.h);
    b.fader(knob.x, knob.y, knob.w, knob.h);
    b.levelBar(bar.x, bar.y, bar.w, bar.h);

    // Both picture names must match the ones in the header line, and default.skin is the name the
    // other two skins link to.
    saveBmp(b.main, data.filePath(QStringLiteral("tonvik_main.bmp")));
    saveBmp(b.res, data.filePath(QStringLiteral("tonvik_res.bmp")));
    writeText(data.filePath(QStringLiteral("default.skin")), b.text());
    return b;
}

// ---------------------------------------------------------------- Slate, the second skin

SkinBuilder makeSlate(const QDir& data)
{
    const int faceW = 420;
    SkinBuilder b(faceW, 340, 60, slate());
    const Palette& pal = b.pal;
    using L = SkinBuilder::Look;

    // These rectangles serve twice, for painting the panels and for the window outline, so both
    // follow a change. The heights 28, 120 and 184 with two gaps of 4 add up to 340, and the panel
    // ends 28, 152 and 340 are the window heights passed to sizes().
    const QRect mods[3] = {QRect(0, 0, faceW, 28), QRect(0, 32, faceW, 120), QRect(0, 156, faceW, 184)};
    for (const QRect& r : mods)
        chamferPanel(b, r, 7);

    b.header << QStringLiteral("Tonvik Skin") << QStringLiteral("Slate - a light, compact skin for Tonvik Pro")
             << sizes(faceW, 152, faceW, 340, faceW, 28) << QStringLiteral("slate_main.bmp,slate_res.bmp")
             << QStringLiteral("2,0,%1,%2,%3,0,0,0")
                    .arg(pal.bodyEdge.red())
                    .arg(pal.bodyEdge.green())
                    .arg(pal.bodyEdge.blue());
    b.line(QStringLiteral("/,Hover a button to see it lit. The GRAPHITE button returns to the default skin."));
    b.comment(QStringLiteral("Made by tools/skingen: edit the generator, not this file."));
    b.comment(QStringLiteral("Outline: three panels with cut corners, one polygon each."));
    // Announces 24 points in 3 polygons of 8 each. The loop below writes exactly those, eight from
    // chamfered() for each panel, so another panel or a different corner shape needs new counts
    // here.
    b.line(QStringLiteral("M24,3,8,8,8"));
    for (const QRect& r : mods)
        for (const QPoint& pt : chamfered(r, 7))
            b.line(QStringLiteral("P%1,%2").arg(pt.x()).arg(pt.y()));

    const int rt = 340;
    // Thirteen cells of 14 are 182 pixels wide. The digits are 24 high, so the next row of parts
    // can start at rt + 26, and everything has to fit into the 60 extra rows.
    const DigitFont digits{0, rt, 14, 24, 7};
    const GridFont compact{0, rt + 26, 7, 10};
    const SkinBuilder::Knob pos{220, rt + 26, 8, 12}, knob{232, rt + 26, 8, 12};

    // strip
    mark(b, QRectF(7, 5, 18, 18));
    lettering(b, 30, 19, 11, pal.btnText, pal.accent);
    b.label(2, QRect(130, 7, 166, 14), pal.btnText, 8, QStringLiteral("Liberation Sans:B"),
            QStringLiteral("Song title: click for track info"));
    b.label(1, QRect(298, 7, 44, 14), pal.accent, 8, QStringLiteral("Liberation Sans:B"),
            QStringLiteral("Play time: click for remaining"));
    b.button(4, QRect(348, 6, 16, 16), QStringLiteral("W"), QStringLiteral("Fold into the strip (W)"), glyph::strip(),
             L::Flat);
    b.button(3, QRect(366, 6, 16, 16), QStringLiteral("E"), QStringLiteral("Show or hide the playlist (E)"),
             glyph::expand(), L::Flat);
    b.button(2, QRect(384, 6, 16, 16), QStringLiteral("H"), QStringLiteral("Hide to the tray (H)"), glyph::hide(),
             L::Flat);
    b.button(1, QRect(402, 6, 16, 16), QStringLiteral("~"), QStringLiteral("Close Tonvik Pro"), glyph::close(),
             L::Flat);

    // display
    b.bevelBox(QRect(10, 40, 240, 60), pal.lcdBack);
    // Play time takes 4 * 14 + 7 = 63 pixels and ends at 81; the two track digits run from 92 to
    // 120, before the lamps at 126.
    b.drawIdleDigits(digits, 18, 46, 5, 2);
    b.display(1, 18, 46, digits, 0, QStringLiteral("Play time"));
    b.drawIdleDigits(digits, 92, 46, 2, -1);
    b.display(2, 92, 46, digits, -2, QStringLiteral("Track number"));
    const QColor cap = pal.lcdCaption;
    b.light(4, QRect(126, 47, 10, 4), pal.lcdLit, 0);
    b.engrave(QRect(138, 44, 30, 10), QStringLiteral("PLAY"), 8, Qt::AlignLeft | Qt::AlignVCenter, &cap);
    b.light(3, QRect(126, 59, 10, 4), pal.lcdLit, 0);
    b.engrave(QRect(138, 56, 30, 10), QStringLiteral("PAUSE"), 8, Qt::AlignLeft | Qt::AlignVCenter, &cap);
    b.label(10, QRect(172, 43, 30, 12), pal.lcdLit, 7, QStringLiteral("Liberation Sans:B"), QStringLiteral("Bit rate"));
    b.engrave(QRect(202, 44, 44, 10), QStringLiteral("KBIT/S"), 8, Qt::AlignLeft | Qt::AlignVCenter, &cap);
    b.label(11, QRect(172, 56, 30, 12), pal.lcdLit, 7, QStringLiteral("Liberation Sans:B"),
            QStringLiteral("Frequency"));
    b.engrave(QRect(202, 57, 44, 10), QStringLiteral("KHZ"), 8, Qt::AlignLeft | Qt::AlignVCenter, &cap);
    b.label(13, QRect(126, 70, 60, 12), pal.lcdLit, 7, QStringLiteral("Liberation Sans"),
            QStringLiteral("Track length"));
    b.label(3, QRect(196, 70, 50, 12), pal.lcdLit, 7, QStringLiteral("Liberation Sans:B"), QStringLiteral("Clock"));
    // 32 cells of 7 pixels end at 18 + 224 = 242, inside the box that ends at 250.
    b.display(6, 18, 86, compact, 3, 32, QStringLiteral("Song name"));

    // 10 + 232 + 8 for the knob gives 250, flush with the right edge of the display box.
    b.slider(1, 10, 104, 232, pos, QStringLiteral("Position: click or drag to seek"));

    // The four arrays are read with one index, so an entry added, removed or moved in one must be
    // treated the same way in the others, and the loop's 6 must follow.
    const Glyph gl[] = {glyph::prev(), glyph::play(), glyph::pause(), glyph::stop(), glyph::next(), glyph::eject()};
    const int codes[] = {14, 12, 11, 10, 15, 13};
    const char* keys[] = {"Z", "X", "C", "V", "B", "L"};
    const char* tips[] = {"Previous (Z)", "Play (X)", "Pause (C)", "Stop (V)", "Next (B)", "Open and play (L)"};
    for (int i = 0; i < 6; ++i)
        b.button(codes[i], QRect(10 + i * 40, 120, 36, 26), QString::fromLatin1(keys[i]), QString::fromLatin1(tips[i]),
                 gl[i], L::Raised, codes[i] == 12 ? &pal.accent : nullptr);

    // right column
    b.engrave(QRect(262, 40, 28, 14), QStringLiteral("VOL"), 9);
    b.slider(2, 290, 41, 80, knob, QStringLiteral("Volume"));
    b.label(18, QRect(384, 41, 30, 13), pal.btnText, 7, QStringLiteral("Liberation Sans:B"),
            QStringLiteral("Volume in per cent"));
    b.engrave(QRect(262, 58, 28, 14), QStringLiteral("BAL"), 9);
    b.slider(3, 290, 59, 80, knob, QStringLiteral("Balance: double-click to centre"));
    // Key and lamp each get the same literal rect, and the lamp top and caption drop belong
    // together: changing one of the two constants alone closes or widens the gap between bar and
    // text.
    b.button(27, QRect(262, 78, 72, 18), QStringLiteral("R"), QStringLiteral("Repeat (R)"),
             underLamp(QStringLiteral("REPEAT"), kSlateCaptionDrop));
    b.light(7, lampOf(QRect(262, 78, 72, 18), kSlateLampTop), pal.accent, 0);
    b.button(28, QRect(338, 78, 72, 18), QStringLiteral("S"), QStringLiteral("Shuffle (S)"),
             underLamp(QStringLiteral("SHUFFLE"), kSlateCaptionDrop));
    b.light(10, lampOf(QRect(338, 78, 72, 18), kSlateLampTop), pal.accent, 0);
    b.button(9, QRect(262, 100, 72, 18), QStringLiteral("M"), QStringLiteral("Mute (M)"),
             underLamp(QStringLiteral("MUTE"), kSlateCaptionDrop));
    b.light(17, lampOf(QRect(262, 100, 72, 18), kSlateLampTop), pal.accent, 0);
    b.button(5, QRect(338, 100, 72, 18), QStringLiteral("P"), QStringLiteral("Preferences (P)"),
             glyph::text(QStringLiteral("SETTINGS"), 9));
    b.link(1, QRect(262, 124, 72, 20), QStringLiteral("Back to the Graphite skin"), QStringLiteral("default.skin"),
           glyph::text(QStringLiteral("GRAPHITE"), 9));
    b.link(2, QRect(338, 124, 72, 20), QStringLiteral("Import skin demo: asks for a folder"),
           QStringLiteral("import.skin"), glyph::text(QStringLiteral("IMPORT"), 9));

    // playlist
    b.bevelBox(QRect(10, 164, 400, 146), QColor(0xfb, 0xfc, 0xfd));
    b.listBox = QRect(10, 164, 400, 146);
    // Colours are typed in as decimals here: 43,49,57 is btnText (0x2b, 0x31, 0x39) and
    // 251,252,253 is the fill of the list box. A change to either has to be repeated in this
    // string, as has a change to the rectangle.
    b.line(QStringLiteral(
        "X1,10,164,400,146,43,49,57,251,252,253,8,Liberation Sans,\"Playlist: double-click plays, drop files here\""));
    // Caption comes before tip here, the reverse of the table in makeGraphite(); a row copied from
    // there would swap the two texts without a compile error.
    struct E {
        int code;
        const char* key;
        const char* cap;
        const char* tip;
    };
    const E e[] = {{21, "O", "LOAD", "Load a playlist (O)"},
                   {22, "~", "SAVE", "Save the playlist"},
                   {23, "U", "ADD FILE", "Add a file (U)"},
                   {24, "D", "ADD FOLDER", "Add a folder (D)"},
                   {20, "~", "CLEAR", "Clear the playlist"}};
    // The fifth key ends at 10 + 324 + 76 = 410, the right edge of the list.
    for (int i = 0; i < 5; ++i)
        b.button(e[i].code, QRect(10 + i * 81, 316, 76, 18), QString::fromLatin1(e[i].key),
                 QString::fromLatin1(e[i].tip), glyph::text(QString::fromLatin1(e[i].cap), 9));

    b.finishFace();
    {
        QPainter p(&b.res);
        // The 60 rows must equal the extra height given to the builder.
        p.fillRect(QRect(0, rt, faceW, 60), pal.lcdBack);
    }
    b.digitFont(digits.x, digits.y, digits.cellW, digits.cellH, digits.sepW, 2.6);
    b.compactFont(compact.x, compact.y, compact.cellW, compact.cellH,
                  pixelFont(QStringLiteral("DejaVu Sans Condensed"), 9, true));
    b.fader(pos.x, pos.y, pos.w, pos.h);
    b.fader(knob.x, knob.y, knob.w, knob.h);

    saveBmp(b.main, data.filePath(QStringLiteral("slate_main.bmp")));
    saveBmp(b.res, data.filePath(QStringLiteral("slate_res.bmp")));
    writeText(data.filePath(QStringLiteral("slate.skin")), b.text());
    return b;
}

// ---------------------------------------------------------------- the import demo

// The demo folder holds a made-up foreign skin whose pieces are laid out its
// own way: digits in the order 0-9 : . blank, text in 32 columns by 3 rows.
// The import skin cuts them back into this player's layout.
SkinBuilder makeImportDemo(const QDir& data, QString* problem)
{
    const int faceW = 280, faceH = 90;
    SkinBuilder b(faceW, faceH, 110, kestrel());
    const Palette& pal = b.pal;
    b.panel(QRect(0, 0, faceW, faceH), 9);

    // The resource picture is 90 + 110 = 200 high: face copy down to row 90, digits in rows 90 to
    // 110, text in rows 112 to 178 with the knob beside it at x 200. The cutting code, the records
    // and the check below repeat these numbers as literals, so moving a part means changing them
    // all.
    const DigitFont digits{0, 90, 12, 20, 6};
    const GridFont ascii{0, 112, 7, 11};
    const SkinBuilder::Knob knob{200, 112, 10, 12};

    b.bevelBox(QRect(10, 18, 176, 34), pal.lcdBack);
    b.drawIdleDigits(digits, 16, 21, 5, 2);
    b.display(1, 16, 21, digits, 0, QStringLiteral("Play time"));
    b.drawIdleDigits(digits, 150, 21, 2, -1);
    b.display(2, 150, 21, digits, -2, QStringLiteral("Track"));
    // 24 cells of 7 pixels end at 16 + 168 = 184, two pixels inside the box.
    b.display(6, 16, 41, ascii, 2, 24, QStringLiteral("Song name"));
    b.light(4, QRect(84, 24, 8, 8), kGreen, 3);
    b.light(3, QRect(96, 24, 8, 8), kAmber, 3);
    b.light(2, QRect(108, 24, 8, 8), kRed, 3);
    b.engrave(QRect(10, 2, 120, 14), QStringLiteral("KESTREL"), 10, Qt::AlignLeft | Qt::AlignVCenter, &pal.accent);
    b.engrave(QRect(194, 18, 30, 14), QStringLiteral("VOL"), 9);
    b.slider(2, 194, 34, 66, knob, QStringLiteral("Volume"));
    b.button(4, QRect(236, 3, 16, 13), QStringLiteral("W"), QStringLiteral("Small (W)"), glyph::strip(),
             SkinBuilder::Look::Flat);
    b.button(1, QRect(256, 3, 16, 13), QStringLiteral("~"), QStringLiteral("Close"), glyph::close(),
             SkinBuilder::Look::Flat);
    const Glyph gl[] = {glyph::prev(), glyph::play(), glyph::pause(), glyph::stop(), glyph::next(), glyph::eject()};
    const int codes[] = {14, 12, 11, 10, 15, 13};
    const char* keys[] = {"Z", "X", "C", "V", "B", "L"};
    const char* tips[] = {"Previous (Z)", "Play (X)", "Pause (C)", "Stop (V)", "Next (B)", "Open and play (L)"};
    for (int i = 0; i < 6; ++i)
        b.button(codes[i], QRect(10 + i * 38, 58, 34, 26), QString::fromLatin1(keys[i]), QString::fromLatin1(tips[i]),
                 gl[i]);
    b.link(1, QRect(240, 58, 32, 26), QStringLiteral("Back to the Graphite skin"), QStringLiteral("default.skin"),
           glyph::text(QStringLiteral("TV"), 10));

    b.finishFace();
    {
        QPainter p(&b.res);
        p.fillRect(QRect(0, faceH, faceW, 110), pal.lcdBack);
    }
    b.digitFont(digits.x, digits.y, digits.cellW, digits.cellH, digits.sepW, 2.2);
    b.asciiFont(ascii.x, ascii.y, ascii.cellW, ascii.cellH, pixelFont(QStringLiteral("DejaVu Sans Mono"), 10, true));
    b.fader(knob.x, knob.y, knob.w, knob.h);

    // The foreign pieces, cut out of what this player wants and shuffled into the foreign layout.
    QDir demo(data.filePath(QStringLiteral("skins/importdemo")));
    // Creates the folder itself together with any missing parents, before the first picture is
    // saved into it.
    demo.mkpath(QStringLiteral("."));
    saveBmp(b.main, demo.filePath(QStringLiteral("face.bmp")));
    // The upper 90 rows of the resource picture are the face with the pressed looks already on it,
    // so this must come after finishFace().
    saveBmp(b.res.copy(0, 0, faceW, faceH), demo.filePath(QStringLiteral("pressed.bmp")));
    // Thirteen cells of 12 pixels. Blank and colon change places between the two orders, while the
    // period sits at 132 in both.
    QImage numbers(13 * 12, 20, QImage::Format_RGB32);
    {
        QPainter p(&numbers);
        p.drawImage(0, 0, b.res, 0, 90, 120, 20);    // digits 0-9
        p.drawImage(120, 0, b.res, 144, 90, 12, 20); // colon
        p.drawImage(132, 0, b.res, 132, 90, 12, 20); // period
        p.drawImage(144, 0, b.res, 120, 90, 12, 20); // blank
    }
    saveBmp(numbers, demo.filePath(QStringLiteral("numbers.bmp")));
    // Two rows of 16 characters become one row of 32. Row 3, for example, is cut from y 112 + 33 =
    // 145 and lands at x 112, y 11: odd rows go to the right half, and two rows share a line.
    QImage font(32 * 7, 3 * 11, QImage::Format_RGB32);
    {
        QPainter p(&font);
        for (int row = 0; row < 6; ++row)
            p.drawImage((row % 2) * 112, (row / 2) * 11, b.res, 0, 112 + row * 11, 112, 11);
    }
    saveBmp(font, demo.filePath(QStringLiteral("font.bmp")));
    saveBmp(b.res.copy(200, 112, 10, 12), demo.filePath(QStringLiteral("knob.bmp")));

    QStringList build;
    // These records undo the cutting above. W gives a canvas its size, R2 reads a picture, and Z
    // copies from it into the canvas named by its digit: source x, y, width, height, then target
    // x, y. So Z1,144,0,12,20,120,90 takes the foreign blank at 144 to x 120 in the resource
    // picture. Each ?0 names the label after its copies, which is where a missing picture leads.
    build << QStringLiteral(";,Canvas 0 becomes the face and canvas 1 the resource picture.")
          << QStringLiteral("W0,%1,%2").arg(faceW).arg(faceH) << QStringLiteral("W1,%1,200").arg(faceW)
          << QStringLiteral("R2,face.bmp") << QStringLiteral("?0,noface")
          << QStringLiteral("Z0,0,0,%1,%2,0,0").arg(faceW).arg(faceH)
          << QStringLiteral("Z1,0,0,%1,%2,0,0").arg(faceW).arg(faceH) << QStringLiteral(":noface")
          << QStringLiteral(";,Pressed buttons: the foreign skin keeps them in a face-sized picture of its own.")
          << QStringLiteral("R2,pressed.bmp") << QStringLiteral("?0,nopressed")
          << QStringLiteral("Z1,0,0,%1,%2,0,0").arg(faceW).arg(faceH) << QStringLiteral(":nopressed")
          << QStringLiteral(";,Digits come as 0-9 colon period blank; this player wants 0-9 blank period colon.")
          << QStringLiteral("R2,numbers.bmp") << QStringLiteral("?0,nonumbers") << QStringLiteral("Z1,0,0,120,20,0,90")
          << QStringLiteral("Z1,144,0,12,20,120,90") << QStringLiteral("Z1,132,0,12,20,132,90")
          << QStringLiteral("Z1,120,0,12,20,144,90") << QStringLiteral(":nonumbers")
          << QStringLiteral(";,Text comes 32 characters a row; this player wants 16.") << QStringLiteral("R2,font.bmp")
          << QStringLiteral("?0,nofont");
    // The same row arithmetic as in the cutting loop with source and target exchanged; the two
    // loops have to change together.
    for (int row = 0; row < 6; ++row)
        build << QStringLiteral("Z1,%1,%2,112,11,0,%3").arg((row % 2) * 112).arg((row / 2) * 11).arg(112 + row * 11);
    build << QStringLiteral(":nofont") << QStringLiteral("R2,knob.bmp") << QStringLiteral("?0,noknob")
          << QStringLiteral("Z1,0,0,10,12,200,112") << QStringLiteral(":noknob")
          << QStringLiteral(";,An optional badge: this demo folder has none, so the copy is skipped.")
          << QStringLiteral("R2,badge.bmp") << QStringLiteral("?0,nobadge") << QStringLiteral("Z0,0,0,40,12,180,3")
          << QStringLiteral(":nobadge") << QStringLiteral("U") << QStringLiteral("O,255,0,255");

    // The assembly steps go in front of the element records queued so far, so the pictures are put
    // together before the elements that refer to them.
    b.records = build + b.records;
    // Filling the header this late does no harm, because header and records are kept in separate
    // lists until text() joins them.
    b.header << QStringLiteral("Tonvik Skin,Import demo - rebuilds a Kestrel skin folder into this player's layout")
             << sizes(faceW, faceH, faceW, faceH, faceW, faceH) << QStringLiteral("*,skins/importdemo/")
             << QStringLiteral("\"Kestrel skin face (face.bmp)|face.bmp\",face.bmp")
             << QStringLiteral("0,0,%1,%2,%3,0,0,0")
                    .arg(pal.bodyEdge.red())
                    .arg(pal.bodyEdge.green())
                    .arg(pal.bodyEdge.blue());
    // Inserted after the two lists are joined, so it ends up as the very first record.
    b.records.insert(0, QStringLiteral("/,Choose face.bmp in the skins/importdemo folder of the program."));
    writeText(data.filePath(QStringLiteral("import.skin")), b.text());

    // Check the round trip: assembling the pieces as the records say gives back the pictures.
    QImage res(faceW, 200, QImage::Format_RGB32);
    // A new QImage has undefined contents, so it needs a defined background before pieces are laid
    // on it.
    res.fill(Qt::white);
    {
        QPainter p(&res);
        // Follows the order of the records, face first and pressed picture over it. The pieces are
        // read back from disk, so saving and loading are tested as well. The copies are written
        // out by hand and not parsed from the records, so a changed Z line needs the same change
        // here.
        p.drawImage(0, 0, b.main);
        p.drawImage(0, 0, QImage(demo.filePath(QStringLiteral("pressed.bmp"))));
        QImage n(demo.filePath(QStringLiteral("numbers.bmp")));
        p.drawImage(0, 90, n, 0, 0, 120, 20);
        p.drawImage(120, 90, n, 144, 0, 12, 20);
        p.drawImage(132, 90, n, 132, 0, 12, 20);
        p.drawImage(144, 90, n, 120, 0, 12, 20);
        QImage f(demo.filePath(QStringLiteral("font.bmp")));
        for (int row = 0; row < 6; ++row)
            p.drawImage(0, 112 + row * 11, f, (row % 2) * 112, (row / 2) * 11, 112, 11);
        p.drawImage(200, 112, QImage(demo.filePath(QStringLiteral("knob.bmp"))));
    }
    // Compares just the four areas the records fill: face, digits (13 * 12 = 156 wide), text (16 *
    // 7 by 6 * 11) and knob. Both sides are converted to RGB888 first, so a different pixel format
    // or unused alpha byte does not count as a difference. Each mismatch adds a line to problem
    // without clearing it; with a null pointer nothing is reported and the builder is returned all
    // the same.
    for (const QRect& r :
         {QRect(0, 0, faceW, faceH), QRect(0, 90, 156, 20), QRect(0, 112, 112, 66), QRect(200, 112, 10, 12)})
        if (res.copy(r).convertToFormat(QImage::Format_RGB888) !=
                b.res.copy(r).convertToFormat(QImage::Format_RGB888) &&
            problem)
            *problem += QStringLiteral("import pieces do not reassemble at %1,%2\n").arg(r.x()).arg(r.y());
    return b;
}

// ---------------------------------------------------------------- icon and no-cover picture

QImage makeIcon(int size)
{
    // Needs an alpha channel for the area outside the rounded corners, and the transparent fill
    // because a new image is uninitialised.
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF r(size * 0.06, size * 0.06, size * 0.88, size * 0.88);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0x34, 0x3a, 0x44));
    g.setColorAt(1, QColor(0x17, 0x1a, 0x1f));
    // Dividing by 64.0 keeps fractions: the pen is 0.25 pixels wide for a 16-pixel icon, where
    // whole-number division would give 0, which Qt draws as a one-pixel cosmetic line.
    p.setPen(QPen(QColor(0x0b, 0x0d, 0x10), size / 64.0));
    p.setBrush(g);
    p.drawRoundedRect(r, size * 0.2, size * 0.2);
    p.setPen(QPen(QColor(0x55, 0x5d, 0x6a), size / 128.0));
    p.setBrush(Qt::NoBrush);
    // A second outline, moved inwards by the width of the dark one, with a slightly smaller corner
    // radius so that it follows the same curve.
    p.drawRoundedRect(r.adjusted(size / 64.0, size / 64.0, -size / 64.0, -size / 64.0), size * 0.19, size * 0.19);
    // The mark fills 0.68 of the icon. Ticks appear from 48 pixels on, where they are 16.32 * 0.05
    // = 0.8 pixels thick; at 32 they would be about half a pixel.
    drawMark(p, r.adjusted(size * 0.1, size * 0.1, -size * 0.1, -size * 0.1), size >= 48);
    return img;
}

QImage makeNoCover(int size)
{
    // No alpha and no prior fill are needed, since the gradient covers the whole picture.
    QImage img(size, size, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, size);
    g.setColorAt(0, QColor(0x22, 0x26, 0x2d));
    g.setColorAt(1, QColor(0x12, 0x14, 0x18));
    p.fillRect(img.rect(), g);
    // The disc sits above the middle to leave room for the caption: it spans 14 to 74 per cent of
    // the height, and the text band runs from 80 to 92.
    QPointF c(size / 2.0, size * 0.44);
    double radius = size * 0.30;
    QRadialGradient disc(c, radius);
    disc.setColorAt(0, QColor(0x2c, 0x31, 0x39));
    disc.setColorAt(1, QColor(0x0c, 0x0e, 0x11));
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(c, radius, radius);
    p.setBrush(Qt::NoBrush);
    // Six grooves at 0.50 to 0.90 of the disc radius in steps of 0.08, alternating between alpha
    // 18 and 14 so that neighbours differ slightly.
    for (int i = 1; i < 7; ++i) {
        p.setPen(QPen(QColor(255, 255, 255, 14 + 4 * (i % 2)), 1));
        p.drawEllipse(c, radius * (0.42 + i * 0.08), radius * (0.42 + i * 0.08));
    }
    p.setPen(QPen(QColor(0x74, 0xec, 0xff, 90), size / 120.0));
    // A highlight on the outermost groove, from 30 to 80 degrees counter-clockwise from 3 o'clock,
    // which is the upper right.
    p.drawArc(QRectF(c.x() - radius * 0.9, c.y() - radius * 0.9, radius * 1.8, radius * 1.8), 30 * 16, 50 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x74, 0xec, 0xff));
    p.drawEllipse(c, radius * 0.28, radius * 0.28);
    // The hole takes the colour of the background's lower end, so the disc looks pierced. It has
    // to be drawn after the bright label it sits in.
    p.setBrush(QColor(0x12, 0x14, 0x18));
    p.drawEllipse(c, radius * 0.06, radius * 0.06);
    // The pixel size is cut to a whole number: 150 gives 11 from 11.25. Below 14 the result would
    // be 0, which is no usable font size.
    QFont f = pixelFont(QStringLiteral("DejaVu Sans"), int(size * 0.075), true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, size * 0.012);
    p.setFont(f);
    p.setPen(QColor(0x9a, 0xa4, 0xb2));
    p.drawText(QRectF(0, size * 0.80, size, size * 0.12), Qt::AlignCenter, QStringLiteral("NO COVER"));
    return img;
}

} // namespace skingen
