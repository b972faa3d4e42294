#pragma once
#include "Art.h"

#include <QDir>
#include <QImage>
#include <QString>

namespace skingen {

// The program's mark: a ring with a play arrow and clock ticks.
void drawMark(QPainter& p, const QRectF& r, bool detailed);

// Each writes its control file and pictures into data/ and returns the builder for the preview.
SkinBuilder makeGraphite(const QDir& data);
SkinBuilder makeSlate(const QDir& data);
SkinBuilder makeImportDemo(const QDir& data, QString* problem);

QImage makeIcon(int size);
QImage makeNoCover(int size);

} // namespace skingen
