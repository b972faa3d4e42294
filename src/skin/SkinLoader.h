#pragma once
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
struct Config;
struct SkinRecord;
struct Twips;
class Dialogs;
class Face;
class HoldableMonitor;
class Screen;

// Where a window of this rectangle goes so that it is fully on one of the
// screens: moved as little as possible onto the screen it covers most.
QPoint onScreen(const QRect& window, const QList<QRect>& screens);
class SkinParser;
class Sliders;

// Applies a skin file to the main window's face.
class SkinLoader : public QObject {
    Q_OBJECT
public:
    SkinLoader(Face& face, Config& cfg, const Twips& twips, Screen& screen, Dialogs& dialogs, Sliders& sliders,
               HoldableMonitor& monitor)
        : m_face(face),
          m_cfg(cfg),
          m_twips(twips),
          m_screen(screen),
          m_dialogs(dialogs),
          m_sliders(sliders),
          m_monitor(monitor)
    {
    }
    void loadSkin(const QString& skinName, bool useSavedImport);
    void selectSkin();
    QString lastSkinDir;

    // The control file a skin name leads to ("" when there is none), as the
    // loader resolves it: against SkinPath, else the folder of the skin
    // loaded before, else the program folder; then the program folder.
    QString resolveSkin(const QString& skinName, QString* nameUsed = nullptr) const;

    // The family a label shows for a font name: the name when the system can
    // show it, else "Arial".
    static QString labelFamily(const QString& name);

signals:
    // The face holds the new skin: the displays, lights and labels that follow
    // the player are drawn again.
    void loaded();

private:
    void clearFace();
    void placeWindow(int32_t placement);
    void handle(const SkinRecord& r);
    void report(const QString& key);
    bool placeable(const SkinRecord& r, int last);
    QString picturePath(const QString& name) const;

    Face& m_face;
    Config& m_cfg;
    const Twips& m_twips;
    Screen& m_screen;
    Dialogs& m_dialogs;
    Sliders& m_sliders;
    HoldableMonitor& m_monitor;
    // Per load.
    QString m_skinDir;
    bool m_errorFlag = false;
    QString m_missing;
    Canvases m_canvas;
    SkinParser* m_parser = nullptr;
    // Picture work is done once, after the records: only the last O record and
    // the last S record of each slider count, each with the picture current at
    // its place in the file. Done per record, a file of repeated records would
    // keep the load busy for minutes.
    QImage m_shapePic;
    int32_t m_shapeKey = 0;
    bool m_shapeAsked = false;
    // The outline of the last G record, applied after an O outline.
    QRegion m_fileShape;
    bool m_fileShapeAsked = false;
    struct KnobCut {
        QImage from;
        QRect rect;
        bool pending = false;
    };
    std::array<KnobCut, 6> m_knobCut;
    // Asking the font system for a family takes a fraction of a millisecond:
    // done once per label, not once per L record.
    std::array<bool, 51> m_fontPending{};
    // R file names already looked up in this load: a name missing in the
    // expected case means a listing of its folder, which a file of repeated R
    // records must not ask for again and again.
    QHash<QString, QString> m_canvasFiles;
};

} // namespace tonvik
