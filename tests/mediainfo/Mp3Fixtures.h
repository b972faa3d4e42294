#pragma once
// Small MP3-like files: a four-byte header, filler audio, an optional tag.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace tonvik::fixtures {

inline QByteArray readAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

inline QByteArray tag(const QByteArray& title, const QByteArray& artist = "", const QByteArray& album = "",
                      char track = 0, char genre = 0, char fill = ' ')
{
    auto fixed = [fill](QByteArray s, int w) {
        s = s.left(w);
        s.append(w - s.size(), fill);
        return s;
    };
    QByteArray t = "TAG" + fixed(title, 30) + fixed(artist, 30) + fixed(album, 30) + fixed("1999", 4) +
                   fixed("note", 28) + QByteArray(1, '\0') + QByteArray(1, track) + QByteArray(1, genre);
    return t;
}

// `size` bytes in all, starting FF FB 90 44, audio filled with 0x55.
inline QByteArray mp3Bytes(int size, const QByteArray& tag = {},
                           const QByteArray& head = QByteArray::fromHex("FFFB9044"))
{
    QByteArray b = head;
    b.append(qMax(0, size - int(tag.size()) - int(head.size())), char(0x55));
    b += tag;
    return b.left(qMax(size, int(tag.size())));
}

} // namespace tonvik::fixtures
