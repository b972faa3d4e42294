#pragma once
// Text and number rules the whole player leans on: how a number is read out of
// text, how it is rounded, and the few display formats the player writes.
#include <QString>
#include <QTime>
#include <cstdint>

namespace tonvik {

// The leading number of a text: blanks (also between digits) are skipped,
// &H / &O radix prefixes, a decimal point and an E or D exponent are understood;
// reading stops at the first character that cannot continue the number.
// Text that does not start with a number reads as 0.
double leadingNumber(const QString& text);

// Round to the nearest whole number, halves to even.
double roundEven(double v);

// Rounded (halves to even) and clamped into the 16- or 32-bit range, so a value
// that does not fit never wraps or ends the program.
int16_t roundToInt16(double v);
int32_t roundToInt32(double v);

// Format a number with a digit pattern such as "00", "###", "000.0" or "000.000":
// '0' forces a digit, '#' shows one only when needed; the fraction is rounded
// half away from zero. A value of 0 with "###" gives "".
QString formatNumber(double v, const QString& pattern);

// Remove leading and trailing blanks (spaces only, not tabs or line ends).
QString trimBlanks(const QString& s);
// A fixed-width field as text: a zero byte ends it (other taggers fill with
// zeros), blanks are trimmed.
QString tagFieldText(const QString& field);

// A number written for display with its sign position: " 5", "-5", " 1.5".
QString signedNumberText(double v);

// Whole seconds as minutes without leading zeros, ":" and two-digit seconds
// ("0:05", "123:04"); negative times show 0:00.
QString minSecText(qint64 seconds);

// The system's morning or afternoon designator; "AM" / "PM" when it has none.
// "hh:mm" with the 24-hour clock, else the 12-hour hour (12 for 0) with its
// leading zero.
QString hourMinuteText(const QTime& t, bool h24);
QString amPmDesignator(const QTime& t);

// 1-based substring that never fails: characters outside the text are missing.
QString midText(const QString& s, int start1, int len = -1);

} // namespace tonvik
