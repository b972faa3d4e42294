#pragma once
// The records of a skin control file, read from its fields. Pure: fed bytes,
// no files, no window.
#include "skin/Outline.h"
#include "skin/SkinReader.h"

#include <QByteArray>
#include <QChar>
#include <QString>

#include <cstdint>
#include <vector>

namespace tonvik {

// The number of a record key: the longest number after the kind character,
// halves to even, 16 bits.
int16_t recordNumber(const QString& key);

// "" for a tip beginning with "~", else the tip.
QString tipText(const QString& tip);

// One record handed to the loader. Fields are kept as read; num() converts.
struct SkinRecord {
    QChar kind;
    QString key;
    int16_t n = 0;
    std::vector<QString> f;
    bool fieldsRead = true; // false: the number was out of range, its fields were left unread
    bool truncated = false; // the file ended inside the record

    int32_t num(size_t i) const;
    int16_t num16(size_t i) const;
    const QString& str(size_t i) const;
};

// The fixed lines after the header.
struct SkinHead {
    QString info;
    int32_t sizes[6] = {};
    QString main, res;
    QString importFilter, importFile; // only when main is "*"
    int16_t hoverStyle = 0;
    int32_t placement = 0;
    int32_t r = 0, g = 0, b = 0;
};

// The record loop of a control file: skipping, comments and the end record are
// handled here; element, info-line and picture-building records are handed out.
// The shape records (N, M, P) go to outline(), since whether a P record reads
// its field depends on them.
class SkinParser {
public:
    explicit SkinParser(const QByteArray& bytes) : m_reader(bytes) {}
    explicit SkinParser(QString text) : m_reader(std::move(text)) {}

    QString readHeader() { return m_reader.field(); }
    void readHead(SkinHead& h);

    // The next record for the loader; false at the end of the file or at a key
    // beginning with "E" (also inside a skipped stretch).
    bool next(SkinRecord& r);

    // Set by the loader after every R record: 1 when its file existed.
    int16_t found = 0;
    Outline& outline() { return m_outline; }
    const QString& skipLabel() const { return m_skip; }

    // Fields after the key, per kind; -1 for kinds not handed out.
    static int fieldCount(QChar kind);

private:
    SkinReader m_reader;
    QString m_skip;
    bool m_ended = false;
    Outline m_outline;
};

} // namespace tonvik
