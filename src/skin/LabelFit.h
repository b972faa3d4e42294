#pragma once
#include "skin/Face.h"

#include <QFont>
#include <QString>

namespace tonvik {

// The font a label is drawn in.
QFont labelFont(const LabelElement& e);

// The text as the label can show it on one line: whole when it fits its
// width, else cut after the last whole word that fits, with an ellipsis.
// A label without a width shows nothing to measure against and keeps it all.
QString fitLabelText(const LabelElement& e, const QString& text);

// What a label draws: the text as it is (blanks and all) when it fits, else
// cut after a whole word with an ellipsis, or inside the first word when not
// even that fits; never cut off mid-letter at the label's edge.
QString shownLabelText(const LabelElement& e, const QString& text);

} // namespace tonvik
