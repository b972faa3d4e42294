#pragma once
#include <QString>

namespace tonvik {

// The ID3v1 tag of the MPEG file started last: fixed-width fields padded with
// blanks, one character per tag byte (Latin-1).
struct IDTagT {
    QString Title = QString(30, u' ');
    QString Artist = QString(30, u' ');
    QString Album = QString(30, u' ');
    QString Year = QString(4, u' ');
    QString Comment = QString(29, u' ');
    QString Track = QString(1, u' ');
    QString Genre = QString(1, QChar(80));
};

} // namespace tonvik
