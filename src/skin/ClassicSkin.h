#pragma once
// Classic skins (a .wsz archive, or a folder of main.bmp, cbuttons.bmp, ...)
// used as this player's face: data/classic.skin rebuilds the classic window
// from the folder these routines make ready. A classic folder is named by its
// main.bmp, so it is remembered, chosen and checked like any skin file.
#include <QImage>
#include <QString>
#include <QStringList>

namespace tonvik {

class ClassicSkin {
public:
    // The control file that rebuilds a classic skin, in the program folder.
    static inline const QString kControlFile = QStringLiteral("classic.skin");
    // Largest bitmap side a classic skin may bring.
    static constexpr int kMaxSide = 4096;

    // A .wsz file, or the main.bmp of a classic folder (any case).
    static bool isClassic(const QString& path);

    // The folder the control file reads the skin's bitmaps from: for a .wsz its
    // files unpacked (flat, lower-case names) into a folder of the user's cache,
    // never beside the archive; for a folder the folder itself. "" with a
    // message in `error` when the skin is refused.
    static QString prepare(const QString& path, QString* error);

    // The skin's main.bmp, scaled to `width` pixels (nearest neighbour); null
    // when it has none.
    static QImage thumbnail(const QString& path, int width = 137);

    // The classic skins in these folders: .wsz files, and sub-folders holding
    // a main.bmp (named by it). Sorted by name, without repeats.
    static QStringList find(const QStringList& folders);

    // The user's skin folder ($XDG_DATA_HOME/tonvikprodx/skins/).
    static QString userFolder();
    // Where archives are unpacked ($XDG_CACHE_HOME/tonvikprodx/wsz/).
    static QString cacheFolder();

    // The name shown for a skin: the archive's or folder's name.
    static QString displayName(const QString& path);
};

} // namespace tonvik
