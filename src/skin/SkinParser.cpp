/*
 * Cuts a control file into records. Once readHeader and readHead have used up the fixed start,
 * next() takes a field as a key: the first character is the kind, the rest its number. The kind
 * decides how many of the following fields belong to the record, so a wrong count would make data
 * be read as keys. Outline, skip and comment records are dealt with inside next(), while element
 * records are returned one at a time, with found updated by the caller in between.
 */
#include "skin/SkinParser.h"

#include "common/NumberText.h"

#include <algorithm>

namespace tonvik {

int16_t recordNumber(const QString& key)
{
    return roundToInt16(leadingNumber(key.mid(1)));
}

QString tipText(const QString& tip)
{
    return tip.startsWith(u'~') ? QString() : tip;
}

// A field that was not read counts as 0 here and as "" in str(), so callers may ask for the full
// set of a shortened record.
int32_t SkinRecord::num(size_t i) const
{
    return i < f.size() ? roundToInt32(leadingNumber(f[i])) : 0;
}
int16_t SkinRecord::num16(size_t i) const
{
    return i < f.size() ? roundToInt16(leadingNumber(f[i])) : 0;
}
const QString& SkinRecord::str(size_t i) const
{
    static const QString kEmpty;
    return i < f.size() ? f[i] : kEmpty;
}

void SkinParser::readHead(SkinHead& h)
{
    h.info = m_reader.restOfLine();
    for (int32_t& s : h.sizes)
        s = m_reader.num();
    h.main = m_reader.field();
    h.res = m_reader.field();
    // These two fields exist only in an import skin; reading them for another would shift the
    // hover style and all that follows.
    if (h.main == u"*") {
        h.importFilter = m_reader.field();
        h.importFile = m_reader.field();
    }
    h.hoverStyle = m_reader.num16();
    h.placement = m_reader.num();
    h.r = m_reader.num();
    h.g = m_reader.num();
    h.b = m_reader.num();
    // Read only to move past them, so that next() starts on the first key.
    for (int i = 0; i < 3; ++i)
        m_reader.field(); // reserved
}

int SkinParser::fieldCount(QChar kind)
{
    switch (kind.unicode()) {
    case 'B': return 8;
    case 'K': return 9;
    case 'L': return 10;
    case 'D': return 11;
    case 'S': return 9;
    case 'I': return 9;
    case 'X': return 13;
    case 'C': return 5;
    case 'O': return 3;
    case 'N': return 0;
    case 'P': return 1;
    case 'R': return 1;
    case 'W': return 2;
    case 'Z': return 6;
    case 'U': return 0;
    case 'V': return 6;
    case 'T': return 10;
    case 'G': return 2;
    case '/': return 1;
    default: return -1;
    }
}

bool SkinParser::next(SkinRecord& r)
{
    while (!m_ended) {
        if (m_reader.atEnd()) {
            m_ended = true;
            return false;
        }
        QString key = m_reader.field();
        QChar kind = key.isEmpty() ? QChar() : key[0];
        // Tested before the skip check, or a skipped stretch could not end. With found at 1, "?1"
        // and the label "big" skip up to the key ":big"; the fields in between are each looked at
        // as keys.
        if (kind == u':' && QStringView(key).mid(1) == m_skip)
            m_skip.clear();
        if (kind == u'E') {
            m_ended = true;
            return false;
        }
        if (!m_skip.isEmpty())
            continue;

        int16_t n = recordNumber(key);
        switch (kind.unicode()) {
        case '?': {
            // The label is read even when the number does not match, or it would be taken for the
            // next key.
            QString label = m_reader.field();
            if (n == found)
                m_skip = label;
            continue;
        }
        case ';': m_reader.restOfLine(); continue;
        case 'N': m_outline.polygon(n); continue;
        case 'M': {
            int16_t count = m_reader.num16();
            std::vector<int32_t> counts;
            counts.reserve(size_t(std::max<int16_t>(count, 0)));
            for (int i = 0; i < count; ++i)
                counts.push_back(m_reader.num());
            m_outline.multiPolygon(n, counts);
            continue;
        }
        case 'P':
            // Points beyond the declared number leave their y to be read as a key.
            if (m_outline.wantsPoint())
                m_outline.point(n, m_reader.num());
            continue;
        default: break;
        }
        int count = fieldCount(kind);
        if (count < 0)
            continue; // not a record kind: the next field is the next key

        // Remembered so that truncated marks only the record during which the text ran out, not
        // one begun after it.
        bool before = m_reader.pastEnd();
        r = SkinRecord();
        r.kind = kind;
        r.key = key;
        r.n = n;
        if (kind == u'/') {
            r.f.push_back(m_reader.restOfLine());
        } else {
            if (kind == u'K' && n > 20)
                count = 8; // the link is left unread
            // The unread fields stay in the text and the following calls take them as keys;
            // fieldsRead tells the caller that the record is short.
            if ((kind == u'R' || kind == u'W' || kind == u'Z') && n > 2)
                count = 0;
            r.fieldsRead = count == fieldCount(kind);
            r.f.reserve(size_t(count));
            for (int i = 0; i < count; ++i)
                r.f.push_back(m_reader.field());
        }
        r.truncated = !before && m_reader.pastEnd();
        return true;
    }
    return false;
}

} // namespace tonvik
