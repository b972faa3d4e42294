/*
 * Reads screen areas and resolution from Qt, falling back to 1024 by 768 pixels and 96 dpi when
 * there is no primary screen.
 */
#include "platform/Screen.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace tonvik {

namespace {
QScreen* primary()
{
    return QGuiApplication::primaryScreen();
}

// A twip is 1/1440 inch, so 96 dpi gives 15 and 144 dpi gives 10. The result is never below 1,
// which keeps it usable as a divisor.
int twips(double dpi)
{
    if (dpi <= 0)
        return 15;
    int t = int(std::lround(1440.0 / dpi));
    return t < 1 ? 1 : t;
}
} // namespace

QSize QtScreen::size() const
{
    return primary() ? primary()->geometry().size() : QSize(1024, 768);
}

QRect QtScreen::workArea() const
{
    return primary() ? primary()->availableGeometry() : QRect(0, 0, 1024, 768);
}

QList<QRect> QtScreen::screens() const
{
    QList<QRect> all;
    for (QScreen* s : QGuiApplication::screens())
        all.append(s->geometry());
    return all.isEmpty() ? Screen::screens() : all;
}

int QtScreen::twipsPerPixelX() const
{
    return twips(primary() ? primary()->logicalDotsPerInchX() : 96);
}
int QtScreen::twipsPerPixelY() const
{
    return twips(primary() ? primary()->logicalDotsPerInchY() : 96);
}

} // namespace tonvik
