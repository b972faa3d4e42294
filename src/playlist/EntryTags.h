#pragma once
// What the list knows of an entry besides its name and path: the title it was
// given by its tags or by the playlist file it came from, the artist and album
// it sorts by, and its length. Filled in the background after an add.
#include <QString>

namespace tonvik {

struct EntryTags {
    QString title; // the name the tags or the list gave the entry; "" for a file name
    QString artist, album;
    int seconds = -1;  // -1: unknown
    bool read = false; // the file's own tags were read
    bool operator==(const EntryTags&) const = default;
};

// The name a tagged file takes in the list: "Artist - Title" with friendly
// names on (the form a friendly "Artist_-_Title.mp3" gives), the title alone
// with them off or without an artist; "" without a title.
QString taggedName(const QString& title, const QString& artist, bool friendly);

} // namespace tonvik
