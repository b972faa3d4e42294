/*
 * Reads numbers out of loosely written text and turns numbers and times into display text.
 * leadingNumber gathers the characters it accepts into a plain string for strtod, or hands "&"
 * literals to radixValue. The clamping roundings go through roundEven, while formatNumber rounds
 * halves away from zero, so the two families differ on ties. Nothing is kept between calls.
 */
#include "common/NumberText.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tonvik {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// Skips blanks starting at i; returns the next index.
int skipBlanks(const QString& s, int i)
{
    while (i < s.size() && isBlank(s[i]))
        ++i;
    return i;
}

// Starts behind the prefix and stops at the first character that is no digit of the base. The sum
// is a double, so a very long literal loses precision instead of wrapping.
double radixValue(const QString& s, int i, int base)
{
    double v = 0;
    bool any = false;
    for (; i < s.size(); ++i) {
        QChar c = s[i];
        if (isBlank(c))
            continue;
        int d = -1;
        if (c >= u'0' && c <= u'9')
            d = c.unicode() - u'0';
        else if (base == 16 && c.toUpper() >= u'A' && c.toUpper() <= u'F')
            d = c.toUpper().unicode() - u'A' + 10;
        if (d < 0 || d >= base)
            break;
        v = v * base + d;
        any = true;
    }
    if (!any)
        return 0;
    // Hex and octal literals are 16-bit when they fit there, as signed values.
    if (v <= 0xFFFF)
        return v >= 0x8000 ? v - 0x10000 : v;
    // The same sign fold one size up: &HFFFFFFFF gives -1, as &HFFFF does above, while &H10000
    // lies between the two folds and stays 65536.
    if (v <= 0xFFFFFFFFu)
        return v >= 0x80000000u ? v - 4294967296.0 : v;
    return v;
}

} // namespace

double leadingNumber(const QString& s)
{
    int i = skipBlanks(s, 0);
    if (i + 1 < s.size() && s[i] == u'&') {
        QChar r = s[i + 1].toUpper();
        if (r == u'H')
            return radixValue(s, i + 2, 16);
        if (r == u'O')
            return radixValue(s, i + 2, 8);
        return 0;
    }
    std::string digits;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) {
        if (s[i] == u'-')
            digits += '-';
        ++i;
    }
    bool mantissa = false, dot = false;
    // "1 234.5.6" leaves "1234.5": the blank is skipped and the second dot ends the number.
    for (; i < s.size(); ++i) {
        QChar c = s[i];
        if (isBlank(c))
            continue;
        if (c >= u'0' && c <= u'9') {
            digits += char(c.unicode());
            mantissa = true;
        } else if (c == u'.' && !dot) {
            digits += '.';
            dot = true;
        } else {
            break;
        }
    }
    // A sign or a dot alone is no number.
    if (!mantissa)
        return 0;
    // An exponent counts only with digits behind it, so "2 dB" reads as 2. D is passed on as "e",
    // the form strtod knows.
    if (i < s.size() && (s[i].toUpper() == u'E' || s[i].toUpper() == u'D')) {
        int j = skipBlanks(s, i + 1);
        std::string exp;
        if (j < s.size() && (s[j] == u'-' || s[j] == u'+')) {
            exp += char(s[j].unicode());
            ++j;
        }
        bool expDigits = false;
        for (; j < s.size(); ++j) {
            QChar c = s[j];
            if (isBlank(c))
                continue;
            if (c < u'0' || c > u'9')
                break;
            exp += char(c.unicode());
            expDigits = true;
        }
        if (expDigits)
            digits += "e" + exp;
    }
    char* end = nullptr;
    double v = std::strtod(digits.c_str(), &end);
    // Only overflow gets here, as with "1E999"; it becomes the largest finite value of that sign.
    if (!std::isfinite(v))
        return v > 0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();
    return v;
}

double roundEven(double v)
{
    if (!std::isfinite(v))
        return v;
    return std::nearbyint(v); // default rounding mode is to nearest, ties to even
}

int16_t roundToInt16(double v)
{
    // NaN fails both range tests below and would reach the cast, which is undefined for it. The
    // range tests also have to precede the cast.
    if (std::isnan(v))
        return 0;
    double r = roundEven(v);
    if (r > 32767)
        return 32767;
    if (r < -32768)
        return -32768;
    return int16_t(r);
}

int32_t roundToInt32(double v)
{
    if (std::isnan(v))
        return 0;
    double r = roundEven(v);
    if (r > 2147483647.0)
        return 2147483647;
    if (r < -2147483648.0)
        return int32_t(-2147483647 - 1);
    return int32_t(r);
}

QString formatNumber(double v, const QString& pattern)
{
    if (!std::isfinite(v))
        v = 0;
    const qsizetype dotPos = pattern.indexOf(u'.');
    QString intPat = dotPos < 0 ? pattern : pattern.left(dotPos);
    QString fracPat = dotPos < 0 ? QString() : pattern.mid(dotPos + 1);
    int fracDigits = int(fracPat.size());
    int minInt = int(intPat.count(u'0'));

    bool neg = v < 0;
    double a = std::fabs(v);
    // Works on one whole number and places the dot afterwards. 1.005 with "000.00" is scaled to
    // just under 100.5, the nudge lifts it over the tie to 101, and the result is "001.01".
    double scale = std::pow(10.0, fracDigits);
    // Half away from zero, with a nudge against binary representation error.
    double scaled = std::floor(a * scale + 0.5 + 1e-9);
    QString digits = QString::number(scaled, 'f', 0);
    // Leaves at least one digit before the fraction: 0.05 with "0.00" gives "5", padded to "005",
    // then split into "0" and "05".
    while (digits.size() < fracDigits + 1)
        digits.prepend(u'0');
    QString intPart = digits.left(digits.size() - fracDigits);
    QString fracPart = digits.right(fracDigits);
    // Strip leading zeros down to the forced digits.
    int lead = 0;
    // Without a '0' before the dot even the last zero goes: 0.5 with "#.0" gives ".5".
    while (lead < intPart.size() - 0 && intPart[lead] == u'0' && intPart.size() - lead > minInt)
        ++lead;
    intPart = intPart.mid(lead);
    while (intPart.size() < minInt)
        intPart.prepend(u'0');
    QString out = intPart;
    if (fracDigits > 0)
        out += u'.' + fracPart;
    // Tests the rounded value, so -0.001 with "0.00" shows no minus sign.
    if (neg && scaled != 0)
        out.prepend(u'-');
    return out;
}

QString trimBlanks(const QString& s)
{
    int b = 0, e = int(s.size());
    while (b < e && s[b] == u' ')
        ++b;
    while (e > b && s[e - 1] == u' ')
        --e;
    return s.mid(b, e - b);
}

QString signedNumberText(double v)
{
    QString t;
    // The bound keeps the cast within qint64, and whole numbers below it are written without an
    // exponent.
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        t = QString::number(qint64(v));
    else
        t = QString::number(v, 'g', 15);
    return v < 0 ? t : u' ' + t;
}

QString minSecText(qint64 seconds)
{
    // A negative remainder would put a minus sign into the seconds.
    seconds = std::max<qint64>(seconds, 0);
    return QString::number(seconds / 60) + u':' + QString::number(seconds % 60).rightJustified(2, u'0');
}

QString hourMinuteText(const QTime& t, bool h24)
{
    int h = t.hour();
    if (!h24) {
        // Noon and midnight both leave 0 here and become 12; 13 becomes 1.
        h %= 12;
        if (h == 0)
            h = 12;
    }
    return QString::number(h).rightJustified(2, u'0') + u':' + QString::number(t.minute()).rightJustified(2, u'0');
}

QString amPmDesignator(const QTime& t)
{
    QLocale loc;
    bool am = t.hour() < 12;
    QString s = am ? loc.amText() : loc.pmText();
    if (s.isEmpty())
        s = am ? QStringLiteral("AM") : QStringLiteral("PM");
    return s;
}

QString midText(const QString& s, int start1, int len)
{
    // Raising the start does not shorten the length: start 0 with length 2 still gives the first
    // two characters.
    if (start1 < 1)
        start1 = 1;
    if (start1 > s.size())
        return QString();
    return len < 0 ? s.mid(start1 - 1) : s.mid(start1 - 1, len);
}

QString tagFieldText(const QString& field)
{
    qsizetype z = field.indexOf(QChar(0));
    // Cutting at the zero byte comes first, so blanks that stood before it are trimmed as well.
    return trimBlanks(z < 0 ? field : field.left(z));
}

} // namespace tonvik
