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

#include "skin/FaceRoles.h"

#include <array>
#include <cstdint>
#include <vector>

namespace tonvik {

struct LabelEl {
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

struct ButtonEl {
    QRect rect;
    QString tip;
    bool visible = false;
    bool opaque = false;
    bool border = false; // hover outline or the "~" look key
};

struct LightEl {
    QRect rect{-10, -10, 5, 5};
    QRgb color = 0xFF000000;
    int16_t shape = 0; // 0 rectangle, 1 square, 2 oval, 3 circle, 4 rounded rect, 5 rounded square
    bool visible = false;
    // A V record shows the light as this block of the resource picture.
    bool picture = false;
    QRect src;
};

struct DigDefT {
    int16_t FontX = 0, FontY = 0, CellW = 0, CellH = 0, SepW = 0, Style = 0, Gap = 0, Kind = 0;
};

// One cell copied from the resource picture onto the face.
struct DigCell {
    QRect src;  // in the resource picture
    QPoint dst; // on the face
};

struct DigEl {
    QRect rect;
    QString tip;
    bool visible = false;
    std::vector<DigCell> cells; // what the display shows now
};

struct SldDefT {
    int16_t TrackX = 0, TrackY = 0, TrackW = 0, TrackH = 0;
    int16_t KnobX = 0, KnobY = 0, KnobW = 0, KnobH = 0;
    int16_t Pos = 0;
    float Value = 0;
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

struct SliderEl {
    QRect rect;
    QString tip;
    bool visible = false;
    QImage knob; // cut from the resource picture when the skin is loaded
};

struct ListBoxEl {
    QRect rect;
    QRgb text = 0xFF000000, back = 0xFFFFFFFF;
    QString fontName;
    double fontSize = 8;
    QString tip;
    bool visible = false;
};

struct CoverEl {
    QRect rect;
    QString tip;
    bool visible = false;
    QImage picture; // stretched to the box
};

// The picture box laid over a pressed button.
struct TmpBtnEl {
    QRect rect;
    QRect src; // in the resource picture
    QString tip;
    bool visible = false;
};

class Face : public QObject {
    Q_OBJECT
public:
    enum class Part { Label, Button, Light, Display, Slider, PlaylistBox, Cover, TmpBtn, Pictures, Shape, Window, All };
    Q_ENUM(Part)

    static constexpr int Buttons = 120, Labels = 50, Lights = 18, Displays = 6, Sliders = 5;

    std::array<ButtonEl, Buttons + 1> Btn;
    std::array<LabelEl, Labels + 1> Lbl;
    std::array<LightEl, Lights + 1> Ind;
    std::array<DigEl, Displays + 1> Dig;
    std::array<SliderEl, Sliders + 1> iSlider;
    ListBoxEl PlNames;
    CoverEl iCover;
    TmpBtnEl TmpBtn;

    QImage mainPic; // the face
    QImage resPic;  // ResBmp: pressed buttons, knobs, bitmap fonts
    QRegion shape;  // the window outline; empty with hasShape false = rectangle
    bool hasShape = false;
    QRgb background = 0xFF000000;
    QPoint winPos;     // pixels; the window follows
    QSize winSize;     // pixels
    int16_t HFlag = 0; // the full size (1) or the normal one (0)
    int16_t Small = 0; // folded into the strip
    // No saved place yet: the next skin load centres the window.
    bool unplaced = false;

    // Tables filled by the skin loader.
    std::array<QChar, Buttons + 1> BtnKey{};
    std::array<int16_t, Buttons + 1> DownX{}, DownY{};
    std::array<QString, 21> LinkText;
    std::array<QSize, 3> WinSizes; // twips
    int16_t CoolFlag = 0;
    QString SkinInfo;
    std::array<DigDefT, Displays + 1> DigDef;
    std::array<SldDefT, Sliders + 1> SldDef;
    std::array<SliderFrames, Sliders + 1> sliderFrames;
    // Picture lights in the order of their records: a later one is drawn over
    // an earlier one where both are on.
    std::vector<int> pictureLights;

    // Label text, notifying only on a change.
    void setLabel(int n, const QString& text)
    {
        if (n < 1 || n > Labels || Lbl[n].text == text)
            return;
        Lbl[n].text = text;
        notify(Part::Label, n);
    }
    const QString& label(int n) const { return Lbl[n].text; }
    void setLabel(Label role, const QString& text) { setLabel(+role, text); }
    const QString& label(Label role) const { return label(+role); }

    void notify(Part part, int n = 0) { emit changed(part, n); }

signals:
    void changed(tonvik::Face::Part part, int n);
};

} // namespace tonvik
