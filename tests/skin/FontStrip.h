#pragma once
// A resource picture whose font cells are all different, and a reader that
// walks a rendered display cell by cell and says which cells it finds.
#include "skin/Face.h"
#include "skin/FacePainter.h"

#include <QImage>
#include <QPainter>

#include <utility>
#include <vector>

namespace tonvik::testing {

constexpr int kCellW = 6, kCellH = 8, kSepW = 3, kGap = 1;
constexpr int kFontX = 5, kFontY = 7;    // where the font starts in the resource picture
constexpr QRgb kFaceColour = 0xFF010203; // the face under the displays

// Cell (row r, column c) pixel offset i: red and green name the cell, blue the
// column inside it, so a cell copied from the wrong place or cut too wide shows.
inline QRgb cellPixel(int r, int c, int i)
{
    return qRgb(10 + 30 * r, 10 + 7 * c, 100 + 10 * i);
}

inline QImage fontPicture()
{
    QImage img(kFontX + 32 * kCellW, kFontY + 6 * kCellH, QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 32; ++c)
            for (int i = 0; i < kCellW; ++i)
                for (int j = 0; j < kCellH; ++j)
                    img.setPixel(kFontX + c * kCellW + i, kFontY + r * kCellH + j, cellPixel(r, c, i));
    return img;
}

// Gives display n a place on a plain face and the test font.
inline void placeDisplay(Face& f, int n, int16_t style, int16_t kind, QPoint at = {4, 20})
{
    if (f.mainPicture.isNull()) {
        f.mainPicture = QImage(240, 60, QImage::Format_RGB32);
        f.mainPicture.fill(kFaceColour);
        f.resourcePicture = fontPicture();
    }
    f.font(Display(n)) = DisplayFont{kFontX, kFontY, kCellW, kCellH, kSepW, style, kGap, kind};
    f.at(Display(n)).rect = QRect(at, QSize(8 * kCellW, kCellH));
    f.at(Display(n)).visible = true;
}

inline QImage render(const Face& f)
{
    QImage img(f.mainPicture.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    paintFace(p, f, img.rect());
    return img;
}

struct Cell {
    int row, col, width;
    bool operator==(const Cell&) const = default;
};

// Walks the rendered display from its left edge: each cell must be copied from
// its cell's left edge, with exactly one face pixel (the gap) after it.
// Returns the cells found, or an empty list with ok = false on a torn cell.
inline std::vector<Cell> readCells(const QImage& img, QPoint at, bool* ok = nullptr)
{
    std::vector<Cell> out;
    if (ok)
        *ok = true;
    int x = at.x();
    const int y = at.y() + kCellH / 2;
    while (x < img.width() && img.pixel(x, y) != kFaceColour) {
        QRgb p = img.pixel(x, y);
        int r = (qRed(p) - 10) / 30, c = (qGreen(p) - 10) / 7;
        int w = 0;
        while (x + w < img.width() && img.pixel(x + w, y) == cellPixel(r, c, w))
            ++w;
        bool good = w > 0 && x + w < img.width() && img.pixel(x + w, y) == kFaceColour &&
                    img.pixel(x, at.y()) == cellPixel(r, c, 0) &&
                    img.pixel(x, at.y() + kCellH - 1) == cellPixel(r, c, 0);
        if (!good) {
            if (ok)
                *ok = false;
            return {};
        }
        out.push_back({r, c, w});
        x += w + kGap;
    }
    return out;
}

// The digit font read back as text: digits, blank, "." and ":".
inline QString digitText(const std::vector<Cell>& cells)
{
    QString s;
    for (const Cell& c : cells) {
        if (c.row != 0 || c.col > 12)
            return QStringLiteral("<bad cell>");
        bool sep = c.col == 11 || c.col == 12;
        if (c.width != (sep ? kSepW : kCellW))
            return QStringLiteral("<bad width>");
        s += c.col < 10 ? QChar(u'0' + c.col) : c.col == 10 ? QChar(u' ') : c.col == 11 ? QChar(u'.') : QChar(u':');
    }
    return s;
}

// The ASCII font read back as text.
inline QString asciiText(const std::vector<Cell>& cells)
{
    QString s;
    for (const Cell& c : cells) {
        if (c.width != kCellW || c.col > 15)
            return QStringLiteral("<bad cell>");
        s += QChar((c.row + 2) * 16 + c.col);
    }
    return s;
}

} // namespace tonvik::testing
