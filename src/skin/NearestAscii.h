#pragma once
#include <QString>

namespace tonvik {

// The text in the letters a bitmap font has: accents dropped ("Jóga" ->
// "Joga"), other scripts and ligatures written in Latin letters ("ß" -> "ss").
// A character with no such spelling becomes one "?". ASCII text comes back as it is.
QString nearestAscii(const QString& text);

} // namespace tonvik
