#include "skin/BitmapText.h"

#include "app/Core.h"

namespace tonvik {

void BitmapText::SetDD(int, double) {}
void BitmapText::SetDD(int, const QString&) {}
void BitmapText::Repaint() {}

} // namespace tonvik
