#pragma once
#include <QString>

namespace tonvik {

// The ID3v1 tag of the MPEG file started last: fixed-width fields padded with
// blanks, one character per tag byte (Latin-1).
struct IDTag {
    QString title = QString(30, u' ');
    QString artist = QString(30, u' ');
    QString album = QString(30, u' ');
    QString year = QString(4, u' ');
    QString comment = QString(29, u' ');
    QString track = QString(1, u' ');
    QString genre = QString(1, QChar(80));
};

} // namespace tonvik
