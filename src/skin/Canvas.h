#pragma once
// The three work pictures a skin builds its main and resource pictures on
// (R, W, Z and U records), and the question for an import skin's folder.
#include <QHash>
#include <QImage>
#include <QString>

#include <array>
#include <cstdint>

namespace tonvik {

class Dialogs;
class ConfigOwner;

// Loads a picture file (BMP, GIF, JPEG, ...) as 32-bit RGB; null when the file
// is not a picture.
QImage loadPicture(const QString& path);

class Canvases {
public:
    static constexpr int kCount = 3;
    // Largest canvas side a W record may ask for.
    static constexpr int kMaxSide = 4096;
    // Pixels a load may decode, allocate and copy before further R, W and Z
    // records are skipped: sixteen full-size canvases, far beyond any real
    // skin, and well under a second of work.
    static constexpr int64_t kMaxWork = int64_t(16) * kMaxSide * kMaxSide;

    // R: the picture at `path` becomes canvas n's picture and surface. Returns
    // the found flag: 1 when the file exists (picture or not), else 0.
    int16_t load(int n, const QString& path);
    // W: canvas n becomes w x h; what was drawn stays, new area shows `fill`.
    void size(int n, int w, int h);
    // Z: the w x h block at (sx, sy) of canvas 2's loaded picture onto canvas n
    // at (dx, dy), replacing the pixels under it.
    void copy(int n, int sx, int sy, int w, int h, int dx, int dy);
    // U: the surfaces of canvases 0 and 1.
    const QImage& surface(int n) const { return m_surface[size_t(n)]; }
    const QImage& picture(int n) const { return m_loaded[size_t(n)]; }
    void release();

    QRgb fill = 0xFFF0F0F0; // the system's window background

private:
    static bool valid(int n) { return n >= 0 && n < kCount; }
    // Counts `pixels` of work; false once the load's budget is spent.
    bool spend(int64_t pixels);
    std::array<QImage, kCount> m_loaded, m_surface;
    int64_t m_work = 0;
    static constexpr int64_t kMinDecode = 256 * 256;
    static constexpr qsizetype kMaxFiles = 4096;
    QHash<QString, bool> m_exists;
};

// The import question of an import skin: the folder the R records read from.
// With useSaved the folder saved by the last import, without asking;
// otherwise asks "Import Skin" starting in `startDir` and saves the answer in
// config.skinImport. "" when the question was cancelled (nothing is saved).
QString importQuestion(Dialogs& dialogs, ConfigOwner& config, bool useSaved, const QString& startDir,
                       const QString& filter, const QString& file);

} // namespace tonvik
