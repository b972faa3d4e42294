#pragma once
#include "common/ConfigOwner.h"
#include "skin/Canvas.h"

#include <QHash>
#include <QObject>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>

#include <array>

namespace tonvik {
class ProgramDirs;
struct Twips;
class Dialogs;
class Face;
class HoldableMonitor;
class Screen;

// Where a window of this rectangle goes so that it is fully on one of the
// screens: moved as little as possible onto the screen it covers most.
QPoint onScreen(const QRect& window, const QList<QRect>& screens);
class Sliders;
struct SkinHead;

// Applies a skin file to the main window's face.
class SkinLoader : public QObject {
    Q_OBJECT
public:
    SkinLoader(Face& face, ConfigOwner& config, const ProgramDirs& dirs, const Twips& twips, Screen& screen,
               Dialogs& dialogs, Sliders& sliders, HoldableMonitor& monitor)
        : m_face(face),
          m_config(config),
          m_cfg(config.values()),
          m_dirs(dirs),
          m_twips(twips),
          m_screen(screen),
          m_dialogs(dialogs),
          m_sliders(sliders),
          m_monitor(monitor)
    {
    }
    // False when the skin was refused (a message says why) or its import
    // question cancelled: the face stays as it was.
    bool loadSkin(const QString& skinName, bool useSavedImport);
    void selectSkin();
    QString lastSkinDir;

    // The control file a skin name leads to ("" when there is none), as the
    // loader resolves it: against SkinPath, else the folder of the skin
    // loaded before, else the program folder; then the program folder.
    QString resolveSkin(const QString& skinName, QString* nameUsed = nullptr) const;

signals:
    // The face holds the new skin: the displays, lights and labels that follow
    // the player are drawn again.
    void loaded();

private:
    void clearFace();
    void placeWindow(int32_t placement);
    QString picturePath(const QString& name) const;
    // The folder an import skin reads from: asked, or the saved one; "" when
    // the question was cancelled or the saved folder is gone.
    QString importFolder(const SkinHead& h, const QString& controlDir, bool useSaved);

    Face& m_face;
    ConfigOwner& m_config;
    const Config& m_cfg;
    const ProgramDirs& m_dirs;
    const Twips& m_twips;
    Screen& m_screen;
    Dialogs& m_dialogs;
    Sliders& m_sliders;
    HoldableMonitor& m_monitor;
    // Per load.
    QString m_skinDir;
    Canvases m_canvas;
};

} // namespace tonvik
