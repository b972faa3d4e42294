// skingen: draws the shipped skins, the program icon and the no-cover picture,
// and composes preview pictures of each skin at each window size.
// Usage: skingen [source-folder]   (writes into <source-folder>/data and /docs)
#include "Skins.h"

#include <QBitmap>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

using namespace skingen;

namespace {

struct Sample {
    QString time = QStringLiteral(" 3:25"), track = QStringLiteral("  7"), clock = QStringLiteral(" 9:41");
    QString kbps = QStringLiteral("192"), khz = QStringLiteral("44");
    QString song = QStringLiteral("Halvard Lunde - Lanterns over the Fjord");
    QStringList list = {QStringLiteral("Halvard Lunde - Northbound"),
                        QStringLiteral("Halvard Lunde - Salt and Cedar"),
                        QStringLiteral("Mira Okafor - Paper Lanterns"),
                        QStringLiteral("Mira Okafor - Tidewater"),
                        QStringLiteral("The Quiet Hours - Morning Ferry"),
                        QStringLiteral("The Quiet Hours - Glasshouse"),
                        QStringLiteral("Halvard Lunde - Lanterns over the Fjord"),
                        QStringLiteral("Solveig Brandt - Copper Sky"),
                        QStringLiteral("Solveig Brandt - After the Rain"),
                        QStringLiteral("Teodor Vik - Long Light"),
                        QStringLiteral("Teodor Vik - Harbour Lights")};
};

// Sample text for label number n. Unlisted numbers give an empty string, so such a label draws
// nothing. The figures fit Sample: 4:37 less the 3:25 shown gives -1:12, and " 11" matches the
// length of its list.
QString labelText(int n)
{
    switch (n) {
    case 1: return QStringLiteral("-1:12");
    case 2: return QStringLiteral("Lanterns over the Fjord");
    case 3: return QStringLiteral("09:41");
    case 5: return QStringLiteral("07:30");
    case 6: return QStringLiteral("Wed Mar  1, 2000");
    case 7: return QStringLiteral("Wed");
    case 9: return QStringLiteral("AM");
    case 10: return QStringLiteral("192");
    case 11: return QStringLiteral("44");
    case 12: return QStringLiteral("jstereo");
    case 13: return QStringLiteral("4:37");
    case 14: return QStringLiteral("Evening Mix");
    case 16: return QStringLiteral(" 11");
    case 18: return QStringLiteral(" 75");
    case 24: return QStringLiteral("100%");
    case 25: return QStringLiteral("Centre");
    case 26: return QStringLiteral("MPEG Audio");
    default: return {};
    }
}

// Draws a display the way the player does: one opaque cell copy per character.
void drawDisplay(QPainter& p, const QImage& res, const SkinBuilder::DisplayRec& d, const QString& text)
{
    int x = d.x;
    // Style 0 is a single strip of cells: 0-9 for the digits, 11 for '.', 12 for ':', and 10 for
    // anything else, including the leading space of " 3:25". The whole text is drawn, without the
    // fixed count used below.
    if (d.style == 0) {
        for (QChar ch : text) {
            int cell = 10, w = d.cw;
            if (ch.isDigit())
                cell = ch.digitValue();
            else if (ch == u'.' || ch == u':')
                cell = ch == u'.' ? 11 : 12, w = d.sep;
            p.drawImage(x, d.y, res, d.fx + cell * d.cw, d.fy, w, d.ch);
            x += w + d.gap;
        }
        return;
    }
    QString s = d.style == 1 ? text : text.toUpper();
    // The other styles fill exactly abs(kind) cells: short text is padded with spaces, so every
    // cell gets painted, and longer text is cut off.
    for (int i = 0; i < std::abs(d.kind); ++i) {
        QChar ch = i < s.size() ? s[i] : QChar(u' ');
        int row = 0, col = 29;
        if (d.style == 3) {
            // Style 3 has letters in row 0 and digits followed by these marks in row 1, so the
            // order of the string is the order of the cells: ':' is column 12, '-' column 15, '#'
            // column 28. A character without a cell, space included, keeps row 0, column 29. Only
            // A-Z is matched, which is why the text was upper-cased.
            const QString marks = QStringLiteral(":()-'!_+\\/[]^&.=#");
            if (ch == u'"')
                col = 27;
            else if (ch == u'*')
                row = 2, col = 4;
            else if (ch.isDigit())
                row = 1, col = ch.digitValue();
            else if (ch == u'?')
                row = 2, col = 3;
            else if (ch >= u'A' && ch <= u'Z')
                col = ch.unicode() - 'A';
            else if (marks.contains(ch))
                row = 1, col = 12 + int(marks.indexOf(ch));
        } else {
            // A 16-column grid in character-code order starting at 32: 'A' is 65, so row 65 / 16 -
            // 2 = 2, column 1. Codes outside 32-127 are drawn as a space.
            int code = ch.unicode() < 32 || ch.unicode() > 127 ? 32 : ch.unicode();
            row = code / 16 - 2, col = code % 16;
        }
        p.drawImage(x, d.y, res, d.fx + col * d.cw, d.fy + row * d.ch, d.cw, d.ch);
        x += d.cw + d.gap;
    }
}

// Paints one sample state over the skin's background, in layers: displays, sliders, lights,
// labels, cover, list. Later layers cover earlier ones. Only lights whose number is in lit are
// drawn.
QImage composeFace(const SkinBuilder& b, const Sample& s, const QImage& cover, const QList<int>& lit)
{
    // Work on a copy, because main still derives the window outline from the key colour in the
    // builder's own picture.
    QImage img = b.main.copy();
    // 3780 dots per metre is about 96 dpi, which fixes how point sizes turn into pixels on this
    // image: 9 pt becomes 12 pixels.
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    QPainter p(&img);
    for (const auto& d : b.displays) {
        // A two-cell track display needs the last two characters: drawDisplay keeps the leading
        // ones, so "  7" would otherwise come out blank. Numbers other than 1 to 5 show the song.
        QString t = d.n == 1   ? s.time
                    : d.n == 2 ? (d.kind == -2 ? s.track.right(2) : s.track)
                    : d.n == 3 ? s.clock
                    : d.n == 4 ? s.kbps
                    : d.n == 5 ? s.khz
                               : s.song;
        drawDisplay(p, b.res, d, t);
    }
    for (const auto& sl : b.sliders) {
        // Slider 4 is a bar revealed from the left, the others a knob moved along. With tw 200 at
        // 0.75, slider 4 copies 150 pixels of its picture, while slider 2 puts its knob's left
        // edge at tx + 150.
        double v = sl.n == 1 ? 0.42 : sl.n == 2 || sl.n == 4 ? 0.75 : 0.5;
        if (sl.n == 4)
            p.drawImage(sl.tx, sl.ty, b.res, sl.kx, sl.ky, int(v * sl.tw), sl.kh);
        else
            p.drawImage(sl.tx + int(v * sl.tw), sl.ty, b.res, sl.kx, sl.ky, sl.kw, sl.kh);
    }
    p.setRenderHint(QPainter::Antialiasing);
    for (const auto& l : b.lights) {
        if (!lit.contains(l.n))
            continue;
        QRectF r = l.r;
        // Odd shapes from 1 to 5 shrink to a centred square first, so a 20 x 10 box with shape 3
        // becomes a circle 10 across, while shape 2 fills the box as an ellipse.
        if (l.shape == 1 || l.shape == 3 || l.shape == 5) {
            double e = std::min(r.width(), r.height());
            r = QRectF(r.center().x() - e / 2, r.center().y() - e / 2, e, e);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(l.c);
        if (l.shape == 2 || l.shape == 3)
            p.drawEllipse(r);
        else if (l.shape == 4 || l.shape == 5)
            p.drawRoundedRect(r, std::min(r.width(), r.height()) / 4, std::min(r.width(), r.height()) / 4);
        else
            p.drawRect(r);
    }
    p.setRenderHint(QPainter::TextAntialiasing);
    for (const auto& l : b.labels) {
        // The font reads as "name:styles", so "DejaVu Sans:bi" is bold and italic. Without a colon
        // the style part is empty and the text is plain.
        QString name = l.font.section(u':', 0, 0).trimmed();
        QString styles = l.font.section(u':', 1).toUpper();
        QFont f(name);
        f.setPointSizeF(l.pt);
        f.setBold(styles.contains(u'B'));
        f.setItalic(styles.contains(u'I'));
        p.setFont(f);
        p.setPen(l.c);
        p.drawText(l.r, (l.n == 1 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop, labelText(l.n));
    }
    // The cover is scaled to fill the box, whatever its own size.
    if (!b.coverBox.isNull())
        p.drawImage(b.coverBox, cover);
    if (!b.listBox.isNull()) {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(8);
        p.setFont(f);
        int rowH = QFontMetrics(f).height();
        // Lightness of the lit display colour picks the scheme: light text when it is above 128,
        // dark text otherwise. The highlighted row swaps this by using the text colour as its
        // fill.
        QColor text = b.pal.lcdLit.lightness() > 128 ? QColor(184, 244, 255) : QColor(43, 49, 57);
        // Only whole rows are drawn. A box 100 high with 15-pixel rows takes six, so the
        // highlighted seventh row needs a height of at least 105.
        for (int i = 0; i < s.list.size() && (i + 1) * rowH <= b.listBox.height(); ++i) {
            QRect row(b.listBox.x(), b.listBox.y() + i * rowH, b.listBox.width(), rowH);
            if (i == 6) {
                p.fillRect(row, text);
                p.setPen(b.pal.lcdLit.lightness() > 128 ? b.pal.lcdBack : QColor(251, 252, 253));
            } else {
                p.setPen(text);
            }
            p.drawText(row.adjusted(3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, s.list[i]);
        }
    }
    return img;
}

// The window as a desktop would show it: cut to the size and to the outline.
QImage onDesktop(const QImage& face, const QRegion& outline, const QSize& size)
{
    const int pad = 16;
    QImage out(size.width() + 2 * pad, size.height() + 2 * pad, QImage::Format_RGB32);
    out.fill(QColor(0x4d, 0x6b, 0x86));
    QPainter p(&out);
    // The outline is in face coordinates, so it is cut to the window size first and then shifted
    // by the same margin as the face. Pixels outside it keep the backdrop colour.
    p.setClipRegion(outline.intersected(QRegion(0, 0, size.width(), size.height())).translated(pad, pad));
    p.drawImage(pad, pad, face);
    return out;
}

// Region of all pixels that differ from key. The mask marks the matching pixels, and the
// conversion to QBitmap inverts that, leaving them out. The match is exact, so a slightly
// different shade stays part of the window.
QRegion colourKeyRegion(const QImage& img, QRgb key)
{
    QImage mask = img.createMaskFromColor(key, Qt::MaskInColor);
    return QRegion(QBitmap::fromImage(mask));
}

} // namespace

int main(int argc, char** argv)
{
    // Must exist before any font or QBitmap is used below.
    QGuiApplication app(argc, argv);
    QDir root(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    QDir data(root.filePath(QStringLiteral("data")));
    QDir docs(root.filePath(QStringLiteral("docs")));
    // Creates the folder itself along with missing parents, before the builders write into it.
    data.mkpath(QStringLiteral("."));
    docs.mkpath(QStringLiteral("."));

    QImage nocover = makeNoCover(240);
    saveBmp(nocover, data.filePath(QStringLiteral("nocover.bmp")));
    makeIcon(256).save(data.filePath(QStringLiteral("tonvikpro.png")));

    QString problem;
    Sample s;
    SkinBuilder g = makeGraphite(data);
    SkinBuilder sl = makeSlate(data);
    SkinBuilder im = makeImportDemo(data, &problem);

    QImage gface = composeFace(g, s, nocover, {4, 7, 18});
    QRegion gshape = colourKeyRegion(g.main, qRgb(255, 0, 255));
    // The face is composed once and onDesktop crops it from the top left, so the three previews
    // differ only in how much height they show.
    const QSize gs[3] = {QSize(560, 264), QSize(560, 500), QSize(560, 40)};
    for (int i = 0; i < 3; ++i)
        onDesktop(gface, gshape, gs[i]).save(docs.filePath(QStringLiteral("preview-graphite-size%1.png").arg(i)));

    QImage sface = composeFace(sl, s, nocover, {4, 10});
    QRegion sshape;
    // Three separate panels with 4-pixel gaps where the backdrop shows through. As they don't
    // overlap, xored simply adds each one.
    for (const QRect& r : {QRect(0, 0, 420, 28), QRect(0, 32, 420, 120), QRect(0, 156, 420, 184)}) {
        // x1 and y1 lie one past the last pixel, unlike QRect::right() and bottom(), since the
        // polygon runs along pixel edges. Each corner loses a 7-pixel diagonal.
        int c = 7, x0 = r.left(), y0 = r.top(), x1 = x0 + r.width(), y1 = y0 + r.height();
        sshape = sshape.xored(
            QRegion(QPolygon({QPoint(x0 + c, y0), QPoint(x1 - c, y0), QPoint(x1, y0 + c), QPoint(x1, y1 - c),
                              QPoint(x1 - c, y1), QPoint(x0 + c, y1), QPoint(x0, y1 - c), QPoint(x0, y0 + c)}),
                    Qt::OddEvenFill));
    }
    // The heights end on panel edges: 152 shows two panels, 340 all three and 28 only the first.
    const QSize ss[3] = {QSize(420, 152), QSize(420, 340), QSize(420, 28)};
    for (int i = 0; i < 3; ++i)
        onDesktop(sface, sshape, ss[i]).save(docs.filePath(QStringLiteral("preview-slate-size%1.png").arg(i)));

    QImage iface = composeFace(im, s, nocover, {4});
    onDesktop(iface, colourKeyRegion(im.main, qRgb(255, 0, 255)), QSize(280, 90))
        .save(docs.filePath(QStringLiteral("preview-import.png")));

    // A problem from the import demo is reported only here, so the pictures are still composed and
    // saved before the exit code becomes 1.
    if (!problem.isEmpty()) {
        std::fputs(qPrintable(problem), stderr);
        return 1;
    }
    std::puts("skingen: wrote data/ and docs/ previews");
    return 0;
}
