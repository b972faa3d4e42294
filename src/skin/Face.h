#pragma once
// What the skin puts on the main window, as data: the element pools, the
// tables the loader fills, the two pictures and the outline. The logic changes
// it and calls notify(); the window shows it. Nothing here is a widget, so the
// logic runs and is tested without a window.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>

#include "skin/Command.h"
#include "skin/FaceRoles.h"

#include <array>
#include <cstdint>
#include <vector>

namespace tonvik {

// A colour of the face as shown: the skin's colours carry no transparency.
inline QColor opaqueColour(QRgb rgb)
{
    return QColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

struct LabelElement {
    QRect rect;
    QString text;
    QRgb color = 0xFF000000;
    QString fontName = QStringLiteral("Small Fonts");
    double fontSize = 6.75;
    bool bold = false, italic = false, underline = false;
    QString tip;
    bool visible = false;
    bool rightAlign = false;
    bool opaque = false; // the "`" look key shows hot areas in the background colour
};

struct ButtonElement {
    QRect rect;
    QString tip;
    bool visible = false;
    bool opaque = false;
    bool border = false; // hover outline or the "~" look key
};

struct LightElement {
    QRect rect{-10, -10, 5, 5};
    QRgb color = 0xFF000000;
    int16_t shape = 0; // 0 rectangle, 1 square, 2 oval, 3 circle, 4 rounded rect, 5 rounded square
    bool visible = false;
    // A V record shows the light as this block of the resource picture.
    bool picture = false;
    QRect src;
};

struct DisplayFont {
    int16_t fontX = 0, fontY = 0, cellW = 0, cellH = 0, sepW = 0, style = 0, gap = 0, kind = 0;
};

// One cell copied from the resource picture onto the face.
struct DisplayCell {
    QRect src;  // in the resource picture
    QPoint dst; // on the face
};

struct DisplayElement {
    QRect rect;
    QString tip;
    bool visible = false;
    std::vector<DisplayCell> cells; // what the display shows now
};

struct SliderGeometry {
    int16_t trackX = 0, trackY = 0, trackW = 0, trackH = 0;
    int16_t knobX = 0, knobY = 0, knobW = 0, knobH = 0;
    int16_t pos = 0;
    float value = 0;
};

// A T record: behind slider n, one of Count frames of the resource picture,
// chosen by the slider's value (Mode 0) or by its distance from the middle
// (Mode 1, a balance).
struct SliderFrames {
    QRect rect;   // on the face
    QPoint first; // frame 0 in the resource picture
    QPoint step;  // from one frame to the next
    int16_t count = 0;
    int16_t mode = 0;

    int frame(float value) const;
    QRect source(float value) const { return QRect(first + frame(value) * step, rect.size()); }
};

struct SliderElement {
    QRect rect;
    QString tip;
    bool visible = false;
    QImage knob; // cut from the resource picture when the skin is loaded
};

struct ListBoxElement {
    QRect rect;
    QRgb text = 0xFF000000, back = 0xFFFFFFFF;
    QString fontName;
    double fontSize = 8;
    QString tip;
    bool visible = false;
};

struct CoverElement {
    QRect rect;
    QString tip;
    bool visible = false;
    QImage picture; // stretched to the box
};

// The picture box laid over a pressed button.
struct PressedButtonElement {
    QRect rect;
    QRect src; // in the resource picture
    QString tip;
    bool visible = false;
};

class Face : public QObject {
    Q_OBJECT
public:
    enum class Part {
        Label,
        Button,
        Light,
        Display,
        Slider,
        PlaylistBox,
        Cover,
        PressedButton,
        Pictures,
        Shape,
        Window,
        All
    };
    Q_ENUM(Part)

    static constexpr int kButtons = 120, kLabels = 50, kLights = 18, kDisplays = 6, kSliders = 5;

    std::array<ButtonElement, kButtons + 1> buttons;
    std::array<LabelElement, kLabels + 1> labels;
    std::array<LightElement, kLights + 1> lights;
    std::array<DisplayElement, kDisplays + 1> displays;
    std::array<SliderElement, kSliders + 1> sliders;
    ListBoxElement playlistBox;
    CoverElement cover;
    PressedButtonElement pressedButton;

    QImage mainPicture;     // the face
    QImage resourcePicture; // ResBmp: pressed buttons, knobs, bitmap fonts
    QRegion shape;          // the window outline; empty with hasShape false = rectangle
    bool hasShape = false;
    QRgb background = 0xFF000000;
    QPoint winPos;        // pixels; the window follows
    QSize winSize;        // pixels
    int16_t fullSize = 0; // the full size (1) or the normal one (0)
    int16_t folded = 0;   // folded into the strip
    // No saved place yet: the next skin load centres the window.
    bool unplaced = false;

    // Tables filled by the skin loader.
    std::array<QChar, kButtons + 1> buttonKeys{};
    std::array<int16_t, kButtons + 1> downX{}, downY{};
    std::array<QString, 21> linkText;
    std::array<QSize, 3> winSizes; // twips
    int16_t hoverStyle = 0;
    QString skinInfo;
    std::array<DisplayFont, kDisplays + 1> displayFonts;
    std::array<SliderGeometry, kSliders + 1> sliderGeometry;
    std::array<SliderFrames, kSliders + 1> sliderFrames;
    // Picture lights in the order of their records: a later one is drawn over
    // an earlier one where both are on.
    std::vector<int> pictureLights;

    // Label text, notifying only on a change.
    void setLabel(int n, const QString& text)
    {
        if (n < 1 || n > kLabels || labels[n].text == text)
            return;
        labels[n].text = text;
        notify(Part::Label, n);
    }
    const QString& label(int n) const { return labels[n].text; }
    void setLabel(Label role, const QString& text) { setLabel(+role, text); }
    const QString& label(Label role) const { return label(+role); }

    // Elements by role. A button is named by the command it sends (button n
    // sends command n).
    LabelElement& at(Label r) { return labels[+r]; }
    const LabelElement& at(Label r) const { return labels[+r]; }
    LightElement& at(Light r) { return lights[+r]; }
    const LightElement& at(Light r) const { return lights[+r]; }
    DisplayElement& at(Display r) { return displays[+r]; }
    const DisplayElement& at(Display r) const { return displays[+r]; }
    DisplayFont& font(Display r) { return displayFonts[+r]; }
    const DisplayFont& font(Display r) const { return displayFonts[+r]; }
    SliderElement& at(Slider r) { return sliders[+r]; }
    const SliderElement& at(Slider r) const { return sliders[+r]; }
    SliderGeometry& geometry(Slider r) { return sliderGeometry[+r]; }
    const SliderGeometry& geometry(Slider r) const { return sliderGeometry[+r]; }
    ButtonElement& at(Command c) { return buttons[+c]; }
    const ButtonElement& at(Command c) const { return buttons[+c]; }
    QChar& key(Command c) { return buttonKeys[+c]; }
    const QChar& key(Command c) const { return buttonKeys[+c]; }
    // Where the pressed picture of a button is cut from the resource picture.
    QPoint downAt(Command c) const { return QPoint(downX[+c], downY[+c]); }
    void setDownAt(Command c, QPoint at)
    {
        downX[+c] = int16_t(at.x());
        downY[+c] = int16_t(at.y());
    }

    void notify(Part part, int n = 0) { emit changed(part, n); }

signals:
    void changed(tonvik::Face::Part part, int n);
};

} // namespace tonvik
