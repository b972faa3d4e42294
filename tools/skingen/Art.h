#pragma once
// Drawing kit and skin-file writer shared by the skins the generator makes.
// Every element is declared once: the call draws its face into the main
// picture, queues its pressed look for the resource picture and writes its
// record, so picture and control file cannot drift apart.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace skingen {

// Palette of one skin.
struct Palette {
    QColor bodyTop, bodyBottom, bodyEdge, bodyHighlight;
    QColor btnTop, btnBottom, btnEdge, btnHighlight, btnText, btnTextPressed;
    QColor pressTop, pressBottom;
    QColor lcdBack, lcdLit, lcdGhost, lcdCaption, lcdEdge;
    QColor engraving; // printed captions on the body
    QColor accent;
};

// Font strip positions in the resource picture, filled when a font is drawn.
struct DigitFont {
    int x = 0, y = 0, cellW = 0, cellH = 0, sepW = 0;
};
struct GridFont {
    int x = 0, y = 0, cellW = 0, cellH = 0;
};

QFont pixelFont(const QString& family, int px, bool bold = false);

// Field quoting: texts with a comma or a leading/trailing blank need quotes.
QString field(const QString& text);

using Glyph = std::function<void(QPainter&, const QRectF&, const QColor&)>;

// Standard glyphs for transport and window buttons.
namespace glyph {
Glyph play();
Glyph pause();
Glyph stop();
Glyph prev();
Glyph next();
Glyph back();
Glyph forward();
Glyph eject();
Glyph playPause();
Glyph close();
Glyph hide();
Glyph strip();
Glyph expand();
Glyph gear();
Glyph brush();
Glyph minus();
Glyph plus();
Glyph speaker();
Glyph text(const QString& caption, int px);
} // namespace glyph

class SkinBuilder {
public:
    SkinBuilder(int width, int height, int resExtra, const Palette& palette);

    Palette pal;
    QImage main; // the face
    QImage res;  // made at finish(): the face, pressed looks over it, then fonts and knobs below
    int resTop;  // first free row below the face copy in the resource picture

    QStringList header; // lines before the records
    QStringList records;
    void line(const QString& s) { records << s; }
    void comment(const QString& s) { records << QStringLiteral(";,") + s; }

    // Body and parts drawn into the main picture.
    void panel(const QRect& r, int radius);            // a module of the body, hard-edged
    void bevelBox(const QRect& r, const QColor& fill); // recessed box (LCD, slots)
    void engrave(const QRect& r, const QString& text, int px, Qt::Alignment al = Qt::AlignLeft | Qt::AlignVCenter,
                 const QColor* colour = nullptr, bool bold = true);

    // Elements: each draws itself and writes its record.
    enum class Look { Raised, Flat, Key };
    void button(int code, const QRect& r, const QString& key, const QString& tip, const Glyph& g,
                Look look = Look::Raised, const QColor* glyphColour = nullptr);
    void link(int n, const QRect& r, const QString& tip, const QString& target, const Glyph& g);
    void label(int n, const QRect& r, const QColor& c, double pt, const QString& font, const QString& tip);
    void light(int n, const QRect& r, const QColor& on, int shape, bool socket = true);
    void display(int n, int x, int y, const DigitFont& f, int kind, const QString& tip);
    void display(int n, int x, int y, const GridFont& f, int style, int kind, const QString& tip);
    // A horizontal slider: groove drawn in the face, knob drawn in the resource picture.
    struct Knob {
        int x, y, w, h;
    };
    void slider(int n, int trackX, int trackY, int travel, const Knob& knob, const QString& tip);

    // Resource-picture parts, drawn after finishFace(): fonts, knobs, bars.
    void finishFace(); // copies the face into the resource picture and draws the queued pressed looks
    DigitFont digitFont(int x, int y, int cellW, int cellH, int sepW, double thick);
    GridFont asciiFont(int x, int y, int cellW, int cellH, const QFont& f);
    GridFont compactFont(int x, int y, int cellW, int cellH, const QFont& f);
    void drawIdleDigits(const DigitFont& f, int x, int y, int cells, int sepAt); // ghost cells on the face
    Knob fader(int x, int y, int w, int h);                                      // a fader cap in the resource picture
    Knob levelBar(int x, int y, int w, int h); // a segmented meter in the resource picture

    QString text() const; // the whole control file, CR LF line ends

    // The preview needs the declarations back.
    struct DisplayRec {
        int n, x, y, fx, fy, cw, ch, sep, style, gap, kind;
    };
    struct LabelRec {
        int n;
        QRect r;
        QColor c;
        double pt;
        QString font;
    };
    struct LightRec {
        int n;
        QRect r;
        QColor c;
        int shape;
    };
    struct SliderRec {
        int n, tx, ty, tw, th, kx, ky, kw, kh;
    };
    std::vector<DisplayRec> displays;
    std::vector<LabelRec> labels;
    std::vector<LightRec> lights;
    std::vector<SliderRec> sliders;
    QRect listBox, coverBox;

private:
    void drawButtonFace(QPainter& p, const QRect& r, Look look, bool pressed, const Glyph& g, const QColor* gc);
    std::vector<std::function<void(QPainter&)>> m_pressed;
};

// The seven-segment cell used by the digit fonts (and the icon's clock face).
void drawSegments(QPainter& p, const QRectF& cell, int digit, const QColor& lit, const QColor& ghost, double thick);

// Save as 24-bit BMP so colour keys compare exactly.
bool saveBmp(const QImage& img, const QString& path);

} // namespace skingen
