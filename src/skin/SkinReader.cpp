/*
 * Cuts decoded control-file text into fields with one cursor that moves forward. Numeric reads
 * convert what field() returns, and restOfLine() continues from the same cursor, so the order of
 * calls decides what each one gets. Passing a separator records whether it was a comma, which lets
 * the next field() tell an empty last field from a blank line.
 */
#include "skin/SkinReader.h"

#include "common/TextCodec.h"
#include "common/NumberText.h"

namespace tonvik {

SkinReader::SkinReader(const QByteArray& bytes) : m_text(decodeText(bytes)) {}

void SkinReader::consumeDelimiter()
{
    if (m_pos >= m_text.size())
        return;
    QChar ch = m_text[m_pos];
    m_afterComma = ch == u',';
    if (ch == u',' || ch == u'\n') {
        ++m_pos;
    } else if (ch == u'\r') {
        ++m_pos;
        if (m_pos < m_text.size() && m_text[m_pos] == u'\n')
            ++m_pos;
    }
}

QString SkinReader::field()
{
    const qsizetype n = m_text.size();
    const QChar* d = m_text.constData();
    while (m_pos < n && (d[m_pos] == u' ' || d[m_pos] == u'\t'))
        ++m_pos;
    // A comma at the end of a line ends an empty field there ("," keeps both pictures).
    if (m_afterComma && m_pos < n && isLineEnd(d[m_pos])) {
        // For "a,", a line end and "b", the reads give "a", "" and "b". Passing the line end also
        // clears the flag, so further blank lines are skipped.
        consumeDelimiter();
        return QString();
    }
    while (m_pos < n && (d[m_pos] == u' ' || d[m_pos] == u'\t' || isLineEnd(d[m_pos])))
        ++m_pos;
    m_afterComma = false;
    if (m_pos >= n) {
        // Lets a caller tell the end of the text from an empty field, since both return an empty
        // string. A comma that is the last character leads here too.
        m_pastEnd = true;
        return QString();
    }
    if (d[m_pos] == u'"') {
        qsizetype start = m_pos + 1;
        qsizetype close = m_text.indexOf(u'"', start);
        if (close < 0) {
            m_pos = n;
            return m_text.mid(start);
        }
        QString text = m_text.mid(start, close - start);
        m_pos = close + 1;
        // Text between the closing quote and the separator is dropped.
        while (m_pos < n && d[m_pos] != u',' && !isLineEnd(d[m_pos]))
            ++m_pos;
        consumeDelimiter();
        return text;
    }
    qsizetype start = m_pos;
    while (m_pos < n && d[m_pos] != u',' && !isLineEnd(d[m_pos]))
        ++m_pos;
    qsizetype end = m_pos;
    while (end > start && (d[end - 1] == u' ' || d[end - 1] == u'\t'))
        --end;
    consumeDelimiter();
    return m_text.mid(start, end - start);
}

int32_t SkinReader::num()
{
    return roundToInt32(leadingNumber(field()));
}
int16_t SkinReader::num16()
{
    return roundToInt16(leadingNumber(field()));
}

QString SkinReader::restOfLine()
{
    const qsizetype n = m_text.size();
    m_afterComma = false;
    if (m_pos >= n) {
        m_pastEnd = true;
        return QString();
    }
    qsizetype start = m_pos;
    while (m_pos < n && !isLineEnd(m_text[m_pos]))
        ++m_pos;
    QString text = m_text.mid(start, m_pos - start);
    consumeDelimiter();
    return text;
}

} // namespace tonvik
