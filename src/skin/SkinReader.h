#pragma once
// The skin control file as a stream of fields. Pure: fed bytes, no files, no
// window.
#include <QByteArray>
#include <QChar>
#include <QString>

#include <cstdint>

namespace tonvik {

// Field and rest-of-line reads over the decoded text of a control file.
// Line ends are CR LF, a lone CR or a lone LF.
class SkinReader {
public:
    explicit SkinReader(const QByteArray& bytes);
    explicit SkinReader(QString text) : m_text(std::move(text)) {}

    // Blanks and line ends before the field are skipped, except that a line end
    // right after a comma ends an empty field. A quoted field runs to
    // the next quote, then everything up to and including the next comma or
    // line end is passed; an unquoted one runs to the next comma or line end
    // (consumed), without its trailing blanks.
    QString field();
    // A numeric field: its leading number, rounded halves to even and clamped.
    int32_t num();
    int16_t num16();
    // Everything up to the next line end, unchanged; the line end is consumed.
    QString restOfLine();

    bool atEnd() const { return m_pos >= m_text.size(); }
    // True once a read was asked for at the end of the text.
    bool pastEnd() const { return m_pastEnd; }

private:
    bool isLineEnd(QChar ch) const { return ch == u'\r' || ch == u'\n'; }
    void consumeDelimiter();

    QString m_text;
    qsizetype m_pos = 0;
    bool m_pastEnd = false;
    bool m_afterComma = false;
};

} // namespace tonvik
