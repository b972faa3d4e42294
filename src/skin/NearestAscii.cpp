/*
 * Turns text into plain ASCII: ICU transliterates it to Latin and then to ASCII, and whatever is
 * still outside becomes "?".
 */
#include "skin/NearestAscii.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

namespace tonvik {

namespace {

bool isAscii(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// Built once: making a transliterator reads ICU's rule data.
const icu::Transliterator* toAscii()
{
    // A failed creation is kept as null and not tried again; nearestAscii then replaces each
    // non-ASCII character with "?".
    static const std::unique_ptr<icu::Transliterator> kToAscii = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createInstance(
            icu::UnicodeString::fromUTF8("Any-Latin; Latin-ASCII"), UTRANS_FORWARD, status));
        return U_SUCCESS(status) ? std::move(t) : nullptr;
    }();
    return kToAscii.get();
}

} // namespace

QString nearestAscii(const QString& text)
{
    if (isAscii(text))
        return text; // every time display and most names: no work
    icu::UnicodeString u(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
    if (const icu::Transliterator* t = toAscii())
        t->transliterate(u);
    QString out;
    out.reserve(u.length());
    // Steps by code point, not by UTF-16 unit, so a character stored as a surrogate pair gives one
    // "?" instead of two.
    for (int32_t i = 0; i < u.length(); i = u.moveIndex32(i, 1)) {
        const UChar32 c = u.char32At(i);
        out += c < 0x80 ? QChar(char16_t(c)) : QChar(u'?');
    }
    return out;
}

} // namespace tonvik
