#pragma once
// The classic skins of the user's skin folder (and of the SkinPath folder and
// the program's skins folder) as a list with thumbnails; activating one loads
// it as the face.
#include <QListWidget>
#include <QStringList>

namespace tonvik {

class SkinLoader;
struct Config;
class ProgramDirs;

class ClassicSkinList : public QListWidget {
    Q_OBJECT
public:
    ClassicSkinList(SkinLoader& skin, const Config& cfg, const ProgramDirs& dirs, QWidget* parent = nullptr);

    // Lists the skins found now; their thumbnails follow one by one.
    void refresh();
    // The folders looked in, the user's own first.
    QStringList folders() const;
    // The path of row `row` (a .wsz, or a folder's main.bmp).
    QString skinAt(int row) const;

signals:
    void skinLoaded();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void nextThumbnail();
    SkinLoader& m_skin;
    const Config& m_cfg;
    const ProgramDirs& m_dirs;
    int m_nextThumb = 0;
    int m_generation = 0; // a refresh abandons the thumbnails still to come
};

} // namespace tonvik
