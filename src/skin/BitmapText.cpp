/*
 * Turns a number, a text or the clock's time into a row of picture cells for one display. The
 * display's kind decides how the value becomes a string; the font's style then decides how that
 * string becomes source rectangles and target points. Both public forms end in one routine, which
 * stores the cells on the face and notifies it when they differ from the stored ones. Besides
 * these cells, the title's scroll position outlasts a call: while scrolling is on, each drawing of
 * a name too long for its display moves it one character on.
 */
#include "skin/BitmapText.h"

#include "common/Config.h"
#include "common/NumberText.h"
#include "platform/Clock.h"
#include "skin/Face.h"
#include "skin/NearestAscii.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>
#include <cstdlib>

namespace tonvik {

namespace {

// A number as text the way a plain conversion writes it: "128", "44.1", "-3".
QString plainNumber(double v)
{
    // Infinite and undefined values become 0. The blank that stands in for a plus sign is cut off;
    // a minus stays.
    QString t = signedNumberText(std::isfinite(v) ? v : 0);
    return t.startsWith(u' ') ? t.mid(1) : t;
}

// Pads but does not cut: 7 gives "07", 125 gives "125".
QString twoDigits(qint64 v)
{
    return QString::number(v).rightJustified(2, u'0');
}

// Whole seconds as minutes and seconds, "05:07"; long media get more minute digits.
QString minutesSeconds(double seconds)
{
    double t = std::isfinite(seconds) ? roundEven(seconds) : 0;
    // A remaining time a little below zero shows as 0:00, not as a wrapped minute.
    if (t < 0)
        t = 0;
    // Converting a double beyond the qint64 range is undefined; up to 9e15 a double also still
    // holds whole seconds exactly.
    if (t > 9e15)
        t = 9e15;
    auto whole = qint64(t);
    return twoDigits(whole / 60) + u':' + twoDigits(whole % 60);
}

} // namespace

// Lower-case letters fall through to the blank cell, so draw upper-cases the text first.
QPoint BitmapText::compactCell(QChar ch)
{
    static const QString kPunct = QStringLiteral(":()-'!_+\\/[]^&.=#");
    char16_t u = ch.unicode();
    if (u == u' ')
        return {29, 0};
    if (u == u'"')
        return {27, 0};
    if (u == u'*')
        return {4, 2};
    if (u >= u'0' && u <= u'9')
        return {int(u - u'0'), 1};
    if (u == u'?')
        return {3, 2};
    if (u == u'@')
        return {8, 0};
    if (u >= u'A' && u <= u'Z')
        return {int(u - u'A'), 0};
    // The place in the list gives the column: "-" is at 3, so it sits in column 15 of row 1.
    int p = int(kPunct.indexOf(ch));
    if (p >= 0)
        return {12 + p, 1};
    return {29, 0};
}

void BitmapText::showDisplay(int index, double value)
{
    draw(index, value, nullptr);
}

void BitmapText::showDisplay(int index, const QString& text)
{
    draw(index, 0, &text);
}

void BitmapText::draw(int index, double value, const QString* text)
{
    if (index < 0 || index > Face::kDisplays)
        return;
    DisplayElement& dig = m_face.displays[index];
    // A hidden display stops here, so drawing it moves neither the scroll position nor the AM/PM
    // label.
    if (!dig.visible)
        return;
    const DisplayFont& def = m_face.displayFonts[index];
    const int kind = def.kind;
    // Numeric kinds read a text argument as its number; text kinds write a number as text.
    auto number = [&] { return text ? leadingNumber(*text) : value; };
    auto asText = [&] { return text ? *text : plainNumber(value); };

    QString s;
    int blank = 0; // zero-blanking state of the digit font
    if (kind >= -15 && kind <= -1) {
        s = formatNumber(number(), QString(-kind, u'0'));
    } else if (kind == 0) {
        s = minutesSeconds(number());
        // With -1 the first character alone can be blanked: "00:07" shows as " 0:07".
        blank = -1;
    } else if (kind == 1 || kind == 2) {
        QTime now = m_clock.now().time();
        bool h24 = m_cfg.timeFmt == 1;
        QString full = hourMinuteText(now, h24);
        if (kind == 2)
            full += u':' + twoDigits(now.second());
        full += h24 ? QString(kind == 1 ? QStringLiteral("    ") : QStringLiteral(" "))
                    : u' ' + amPmDesignator(now).left(2);
        // Positions count from 1: the designator starts at 7 in "05:07 PM" and at 10 in "05:07:09
        // PM". With a 24-hour clock none is there, so the label loses its old text.
        m_face.setLabel(Label::AmPm, midText(full, kind == 1 ? 7 : 10, 2));
        s = full.left(kind == 1 ? 5 : 8);
        blank = h24 ? 1 : 0;
    } else if (kind == 3) {
        s = formatNumber(number(), QStringLiteral("000.0"));
    } else if (kind == 4) {
        s = formatNumber(number(), QStringLiteral("000.000"));
    } else {
        // The font's cells are ASCII: the nearest letters keep a name readable.
        s = nearestAscii(asText());
    }

    if (index == +Display::Title && m_cfg.scrollName == 1) {
        // Here kind is the number of characters that fit. For a name of 20 characters the start
        // runs from 1 to 24 and then returns to 1; the second copy of the name keeps the display
        // filled at every start.
        if (s.size() > kind) {
            int len = int(s.size());
            if (m_scrollStart > len + 4 || m_scrollStart < 1)
                m_scrollStart = 1;
            s = midText(s + QStringLiteral("  *  ") + s, m_scrollStart);
            ++m_scrollStart;
        } else {
            m_scrollStart = 1;
        }
    }

    const int x0 = dig.rect.left(), y = dig.rect.top();
    const int fx = def.fontX, fy = def.fontY, cw = def.cellW, ch = def.cellH, gap = def.gap;
    std::vector<DisplayCell> cells;
    int x = x0;
    auto put = [&](int sx, int sy, int w) {
        cells.push_back({QRect(sx, sy, w, ch), QPoint(x, y)});
        x += w + gap;
    };

    switch (def.style) {
    case 0:
        cells.reserve(size_t(s.size()));
        for (QChar q : s) {
            char16_t u = q.unicode();
            // In state 0, zeros stay blank until a digit from 1 to 9 was put: "007" gives two
            // blank cells and a 7, while "105" keeps its zero.
            if (u == u'0' && blank < 1)
                u = u' ';
            if (u >= u'0' && u <= u'9') {
                put(fx + int(u - u'0') * cw, fy, cw);
                blank = 1;
            } else if (u == u'.') {
                put(fx + 11 * cw, fy, def.sepW);
            } else if (u == u':') {
                put(fx + 12 * cw, fy, def.sepW);
            } else {
                put(fx + 10 * cw, fy, cw);
            }
            if (blank == -1)
                blank = 1;
        }
        break;
    case 1:
    case 2:
    case 3: {
        const int count = std::abs(kind);
        if (def.style != 1)
            s = s.toUpper();
        cells.reserve(size_t(count));
        // Exactly count cells are made: a short text is filled up with blanks, a long one is cut.
        for (int i = 0; i < count; ++i) {
            QChar q = i < s.size() ? s[i] : QChar(u' ');
            if (def.style == 3) {
                QPoint cell = compactCell(q);
                put(fx + cell.x() * cw, fy + cell.y() * ch, cw);
            } else {
                int code = q.unicode();
                if (code < 32 || code > 127)
                    code = 32;
                // The picture has 16 characters to a row and starts at code 32: "A" is 65, so
                // column 1 and row 65 / 16 - 2 = 2.
                put(fx + (code % 16) * cw, fy + (code / 16 - 2) * ch, cw);
            }
        }
        break;
    }
    default: break; // no such layout: nothing is drawn
    }

    if (cells.size() == dig.cells.size() &&
        std::equal(cells.begin(), cells.end(), dig.cells.begin(),
                   [](const DisplayCell& a, const DisplayCell& b) { return a.src == b.src && a.dst == b.dst; }))
        return; // the same picture: no repaint
    dig.cells = std::move(cells);
    m_face.notify(Face::Part::Display, index);
}

} // namespace tonvik
