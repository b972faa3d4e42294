#include "skin/SkinReader.h"

#include "common/TextCodec.h"
#include "common/VbText.h"

#include <algorithm>

namespace tonvik {

SkinReader::SkinReader(const QByteArray& bytes) : t(DecodeText(bytes)) {}

void SkinReader::consumeDelimiter()
{
    if (pos >= t.size())
        return;
    QChar ch = t[pos];
    afterComma = ch == u',';
    if (ch == u',' || ch == u'\n') {
        ++pos;
    } else if (ch == u'\r') {
        ++pos;
        if (pos < t.size() && t[pos] == u'\n')
            ++pos;
    }
}

QString SkinReader::field()
{
    const qsizetype n = t.size();
    const QChar* d = t.constData();
    while (pos < n && (d[pos] == u' ' || d[pos] == u'\t'))
        ++pos;
    // A comma at the end of a line ends an empty field there ("," keeps both pictures).
    if (afterComma && pos < n && isLineEnd(d[pos])) {
        consumeDelimiter();
        return QString();
    }
    while (pos < n && (d[pos] == u' ' || d[pos] == u'\t' || isLineEnd(d[pos])))
        ++pos;
    afterComma = false;
    if (pos >= n) {
        m_pastEnd = true;
        return QString();
    }
    if (d[pos] == u'"') {
        qsizetype start = pos + 1;
        qsizetype close = t.indexOf(u'"', start);
        if (close < 0) {
            pos = n;
            return t.mid(start);
        }
        QString text = t.mid(start, close - start);
        pos = close + 1;
        while (pos < n && d[pos] != u',' && !isLineEnd(d[pos]))
            ++pos;
        consumeDelimiter();
        return text;
    }
    qsizetype start = pos;
    while (pos < n && d[pos] != u',' && !isLineEnd(d[pos]))
        ++pos;
    qsizetype end = pos;
    while (end > start && (d[end - 1] == u' ' || d[end - 1] == u'\t'))
        --end;
    consumeDelimiter();
    return t.mid(start, end - start);
}

int32_t SkinReader::num()
{
    return CLng(Val(field()));
}
int16_t SkinReader::num16()
{
    return CInt(Val(field()));
}

QString SkinReader::restOfLine()
{
    const qsizetype n = t.size();
    afterComma = false;
    if (pos >= n) {
        m_pastEnd = true;
        return QString();
    }
    qsizetype start = pos;
    while (pos < n && !isLineEnd(t[pos]))
        ++pos;
    QString text = t.mid(start, pos - start);
    consumeDelimiter();
    return text;
}

int16_t RecordNumber(const QString& key)
{
    return CInt(Val(key.mid(1)));
}

QString TipText(const QString& tip)
{
    return tip.startsWith(u'~') ? QString() : tip;
}

int32_t SkinRecord::num(size_t i) const
{
    return i < f.size() ? CLng(Val(f[i])) : 0;
}
int16_t SkinRecord::num16(size_t i) const
{
    return i < f.size() ? CInt(Val(f[i])) : 0;
}
const QString& SkinRecord::str(size_t i) const
{
    static const QString empty;
    return i < f.size() ? f[i] : empty;
}

void SkinParser::readHead(SkinHead& h)
{
    h.info = rd.restOfLine();
    for (int32_t& s : h.sizes)
        s = rd.num();
    h.main = rd.field();
    h.res = rd.field();
    if (h.main == u"*") {
        h.importFilter = rd.field();
        h.importFile = rd.field();
    }
    h.coolFlag = rd.num16();
    h.placement = rd.num();
    h.r = rd.num();
    h.g = rd.num();
    h.b = rd.num();
    for (int i = 0; i < 3; ++i)
        rd.field(); // reserved
}

int SkinParser::FieldCount(QChar kind)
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
        if (rd.atEnd()) {
            m_ended = true;
            return false;
        }
        QString key = rd.field();
        QChar kind = key.isEmpty() ? QChar() : key[0];
        if (kind == u':' && QStringView(key).mid(1) == m_skip)
            m_skip.clear();
        if (kind == u'E') {
            m_ended = true;
            return false;
        }
        if (!m_skip.isEmpty())
            continue;

        int16_t n = RecordNumber(key);
        switch (kind.unicode()) {
        case '?': {
            QString label = rd.field();
            if (n == found)
                m_skip = label;
            continue;
        }
        case ';': rd.restOfLine(); continue;
        case 'N': m_outline.polygon(n); continue;
        case 'M': {
            int16_t count = rd.num16();
            std::vector<int32_t> counts;
            counts.reserve(size_t(std::max<int16_t>(count, 0)));
            for (int i = 0; i < count; ++i)
                counts.push_back(rd.num());
            m_outline.multiPolygon(n, counts);
            continue;
        }
        case 'P':
            // Points beyond the declared number leave their y to be read as a key.
            if (m_outline.wantsPoint())
                m_outline.point(n, rd.num());
            continue;
        default: break;
        }
        int count = FieldCount(kind);
        if (count < 0)
            continue; // not a record kind: the next field is the next key

        bool before = rd.pastEnd();
        r = SkinRecord();
        r.kind = kind;
        r.key = key;
        r.n = n;
        if (kind == u'/') {
            r.f.push_back(rd.restOfLine());
        } else {
            if (kind == u'K' && n > 20)
                count = 8; // the link is left unread
            if ((kind == u'R' || kind == u'W' || kind == u'Z') && n > 2)
                count = 0;
            r.fieldsRead = count == FieldCount(kind);
            r.f.reserve(size_t(count));
            for (int i = 0; i < count; ++i)
                r.f.push_back(rd.field());
        }
        r.truncated = !before && rd.pastEnd();
        return true;
    }
    return false;
}

} // namespace tonvik
