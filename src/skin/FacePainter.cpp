/*
 * Draws the face in layers, each over the one before: background, main picture, slider frames,
 * display cells, drawn lights, picture lights. It only reads the Face, and elements that do not
 * touch the area are skipped.
 */
#include "skin/FacePainter.h"

#include "skin/Face.h"

#include <QPainter>

namespace tonvik {

void paintFace(QPainter& p, const Face& face, const QRect& area)
{
    p.save();
    // Elements are drawn whole even when they only touch the area; this clip cuts off the rest.
    p.setClipRect(area, Qt::IntersectClip); // within any outline the caller set
    p.fillRect(area, opaqueColour(face.background));
    // Face and main picture share one coordinate system, pixel for pixel, so the same area serves
    // as source and target.
    if (!face.mainPicture.isNull())
        p.drawImage(area.topLeft(), face.mainPicture, area);
    for (int n = 1; n <= Face::kSliders; ++n) {
        const SliderFrames& t = face.sliderFrames[n];
        if (t.count > 0 && face.sliders[n].visible && area.intersects(t.rect))
            p.drawImage(t.rect.topLeft(), face.resourcePicture, t.source(face.sliderGeometry[n].value));
    }
    // Cells are copied opaquely, replacing what the face shows there.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (int n = 1; n <= Face::kDisplays; ++n) {
        const DisplayElement& d = face.displays[n];
        if (!d.visible)
            continue;
        for (const DisplayCell& cell : d.cells) {
            QRect to(cell.dst, cell.src.size());
            if (area.intersects(to))
                p.drawImage(cell.dst, face.resourcePicture, cell.src);
        }
    }
    // Back to blending, which the smoothed edges of the lights need.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int n = 1; n <= Face::kLights; ++n) {
        const LightElement& l = face.lights[n];
        if (!l.visible || l.picture || !area.intersects(l.rect))
            continue;
        QRectF r = l.rect;
        // A circle in a 20 x 10 box gets s = 10 and sits in the middle of the box.
        if (l.shape == 1 || l.shape == 3 || l.shape == 5) { // square forms: centred, side = the shorter edge
            qreal s = qMin(r.width(), r.height());
            r = QRectF(r.center().x() - s / 2, r.center().y() - s / 2, s, s);
        }
        p.setBrush(opaqueColour(l.color));
        qreal radius = qMin(r.width(), r.height()) / 4;
        if (l.shape == 2 || l.shape == 3)
            p.drawEllipse(r);
        else if (l.shape == 4 || l.shape == 5)
            p.drawRoundedRect(r, radius, radius);
        else
            p.drawRect(r);
    }
    // Picture lights come last, in the order of pictureLights, so they cover drawn ones.
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int n : face.pictureLights) {
        const LightElement& l = face.lights[n];
        if (l.visible && l.picture && area.intersects(l.rect))
            p.drawImage(l.rect.topLeft(), face.resourcePicture, l.src);
    }
    p.restore();
}

} // namespace tonvik
