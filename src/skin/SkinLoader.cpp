/*
 * Turns a skin name into a fully set up face. loadSkin resolves the name to a control file, checks
 * its header and settles an import folder before it changes the face, so a refusal leaves the
 * running skin alone. After that the order matters: the window sizes are stored first, clearFace
 * derives the current size from them, placeWindow needs that size, and the parser's records are
 * applied to the emptied face. Listeners are told once the outline is in place.
 */
#include "skin/SkinLoader.h"

#include "common/Paths.h"
#include "common/ProgramDirs.h"
#include "common/TextCodec.h"
#include "common/NumberText.h"
#include "platform/Dialogs.h"
#include "platform/Screen.h"
#include "common/ConfigOwner.h"
#include "common/Twips.h"
#include "common/MonitorHold.h"
#include "skin/ClassicSkin.h"
#include "skin/Face.h"
#include "skin/Outline.h"
#include "skin/SkinParser.h"
#include "skin/SkinRecordTable.h"
#include "skin/Sliders.h"

#include <QFile>
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace tonvik {

namespace {

// A control file is a few KB; more than this is not a skin and is not read.
constexpr qint64 kMaxSkinBytes = 64 * 1024 * 1024;
// Largest window side: the window's backing store grows with its area, and a
// 32767 x 32767 window takes 4 GB.
constexpr int kMaxWindowSide = 4096;

// A size of 5000 becomes 4096 and a negative one 0, which also bounds the products with the twips
// factors in loadSkin.
int pixels(int32_t v)
{
    return std::clamp(v, 0, kMaxWindowSide);
}

} // namespace

// The file is looked for under the base folder first, then by its bare file name in the program
// folder.
QString SkinLoader::resolveSkin(const QString& skinName, QString* nameUsed) const
{
    QString name = fromWindowsPath(skinName);
    QString base = addSlash(fromWindowsPath(m_cfg.skinPath));
    if (base.isEmpty())
        base = lastSkinDir;
    if (base.isEmpty())
        base = m_dirs.programDir();
    // On a screen 1920 pixels wide "wide*" becomes "wide1920.skin", so one name can lead to a
    // different control file for each screen width.
    if (name.endsWith(u'*')) {
        int width = m_screen.size().width();
        name = name.chopped(1) + QString::number(width) + QStringLiteral(".skin");
    }
    // Filled in before the search, so the caller can name the file in its message even when
    // nothing is found.
    if (nameUsed)
        *nameUsed = name;
    if (getFileName(name).isEmpty())
        return QString();
    QString path = findNoCase(isAbsolutePath(name) ? name : base + name);
    if (path.isEmpty())
        path = findNoCase(addSlash(m_dirs.programDir()) + getFileName(name));
    return path;
}

// Relies on m_skinDir being set for this load. When no file matches, the path as built is
// returned, so that a message can show it.
QString SkinLoader::picturePath(const QString& name) const
{
    QString path = m_skinDir + fromWindowsPath(name);
    QString real = findNoCase(path);
    return real.isEmpty() ? path : real;
}

// Hides the elements and drops what the last skin set, since whatever the new skin does not
// mention would otherwise stay. The main and resource pictures are not touched: loadSkin has
// already put the new ones in.
void SkinLoader::clearFace()
{
    Face& f = m_face;
    f.playlistBox.visible = false;
    f.cover.visible = false;
    for (int i = 1; i <= Face::kButtons; ++i)
        f.buttons[i].visible = false;
    for (int i = 1; i <= Face::kLabels; ++i)
        f.labels[i].visible = false;
    for (int i = 1; i <= Face::kLights; ++i) {
        f.lights[i].visible = false;
        f.lights[i].rect = QRect(-10, -10, 5, 5);
        f.lights[i].picture = false;
    }
    f.pictureLights.clear();
    for (int i = 1; i <= Face::kDisplays; ++i) {
        f.displays[i].visible = false;
        f.displayFonts[i].fontX = 0;
    }
    for (int i = 1; i <= Face::kSliders; ++i) {
        f.sliders[i].visible = false;
        f.sliderGeometry[i].trackW = f.sliderGeometry[i].trackH = 0;
        f.sliderFrames[i] = SliderFrames();
    }
    for (int i = 1; i <= 20; ++i)
        f.linkText[i].clear();
    f.shape = QRegion();
    f.hasShape = false;
    // winSizes holds pixels times the twips factor of each axis: with a factor of 15, a width of
    // 275 is stored as 4125 and comes back as 275 here. loadSkin must have stored the new sizes by
    // now.
    int tx = m_twips.x(), ty = m_twips.y();
    f.winSize = QSize(f.winSizes[0].width() / tx, f.winSizes[0].height() / ty);
}

QPoint onScreen(const QRect& window, const QList<QRect>& screens)
{
    // The whole screen, not the work area: the one the window covers most, or
    // the first (primary) one when it covers none. Every edge counts, so a
    // saved position far off the left or the top cannot hide the window.
    if (screens.isEmpty())
        return window.topLeft();
    QRect onto = screens.first();
    qint64 best = 0;
    for (const QRect& s : screens) {
        const QRect in = s.intersected(window);
        const qint64 area = in.isEmpty() ? 0 : qint64(in.width()) * in.height();
        // Strictly greater, so of two screens covered equally the one earlier in the list is kept.
        if (area > best) {
            best = area;
            onto = s;
        }
    }
    QPoint p = window.topLeft();
    // On a screen from 0 to 1920, a window 275 wide at x 1800 would end at 2075 and is moved to
    // 1645.
    if (p.x() + window.width() > onto.x() + onto.width())
        p.setX(onto.x() + onto.width() - window.width());
    if (p.y() + window.height() > onto.y() + onto.height())
        p.setY(onto.y() + onto.height() - window.height());
    p.setX(std::max(p.x(), onto.x())); // larger than the screen: its left and top edges show
    p.setY(std::max(p.y(), onto.y()));
    return p;
}

// Placements 1 to 4 are the corners clockwise from the top left, 5 is the centre. For a 275 x 116
// window on a 1920 x 1080 screen dx is 1645 and dy 964, so 3 gives (1645, 964) and 5 gives (822,
// 482). The result still passes through onScreen, whichever case chose it.
void SkinLoader::placeWindow(int32_t placement)
{
    const QSize screen = m_screen.size();
    const QSize w = m_face.winSize;
    const int dx = screen.width() - w.width(), dy = screen.height() - w.height();
    QPoint p = m_face.winPos;
    switch (placement) {
    case 1: p = QPoint(0, 0); break;
    case 2: p = QPoint(dx, 0); break;
    case 3: p = QPoint(dx, dy); break;
    case 4: p = QPoint(0, dy); break;
    case 5: p = QPoint(dx / 2, dy / 2); break;
    default:
        // Other values keep the window where it is, unless it has no position yet; then it is
        // centred in the work area. The flag is cleared below, so the next load keeps the
        // position.
        if (m_face.unplaced) {
            const QRect work = m_screen.workArea();
            p = work.topLeft() + QPoint((work.width() - w.width()) / 2, (work.height() - w.height()) / 2);
        }
        break;
    }
    m_face.unplaced = false;
    m_face.winPos = onScreen(QRect(p, w), m_screen.screens());
}

// Missing pictures or elements only bring a message and the load still returns true; false is kept
// for the exits before the face is changed.
bool SkinLoader::loadSkin(const QString& skinName, bool useSavedImport)
{
    QString nameUsed;
    const QString chosen = resolveSkin(skinName, &nameUsed);
    if (chosen.isEmpty()) {
        m_dialogs.message(QStringLiteral("Skin not found!\nSkinName=") + nameUsed + QStringLiteral("\nSkinPath=") +
                          m_cfg.skinPath);
        return false;
    }
    // A classic skin is its folder of bitmaps, rebuilt by the shipped control
    // file; a refused archive leaves the running skin as it is.
    QString path = chosen, classicDir;
    if (ClassicSkin::isClassic(chosen)) {
        QString error;
        classicDir = ClassicSkin::prepare(chosen, &error);
        if (classicDir.isEmpty()) {
            m_dialogs.message(error);
            return false;
        }
        path = findNoCase(addSlash(m_dirs.programDir()) + ClassicSkin::kControlFile);
        if (path.isEmpty()) {
            m_dialogs.message(QStringLiteral("Skin not found!\nSkinName=") + ClassicSkin::kControlFile +
                              QStringLiteral("\nSkinPath=") + m_cfg.skinPath);
            return false;
        }
    }
    const QString controlDir = getDir(path);

    QByteArray bytes;
    bool readable = false;
    {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            bytes = readAtMost(file, kMaxSkinBytes);
            readable = true;
        }
    }
    SkinParser p(bytes);
    // A file that could not be opened gets an empty header and so ends in the same message as a
    // wrong one.
    const QString header = readable ? p.readHeader() : QString();
    if (header == u"Ostrel Skin") {
        m_dialogs.message(QStringLiteral("This skin is designed for Ostrel Only!"));
        return false;
    }
    if (header != u"Tonvik Skin") {
        m_dialogs.message(QStringLiteral("Invalid Skin!"));
        return false;
    }

    SkinHead h;
    p.readHead(h);
    // An import skin's folder is settled before anything of the running skin
    // goes: a cancelled question, or a saved folder that is gone, keeps it.
    QString importDir;
    // A classic skin is not asked about: its pictures come from the folder prepared above.
    if (h.main == u"*" && classicDir.isEmpty()) {
        importDir = importFolder(h, controlDir, useSavedImport);
        if (importDir.isEmpty())
            return false;
    }
    m_skinDir = controlDir;
    // For a classic skin this is the folder of the chosen file, not the program folder its control
    // file came from, so a later relative name can be found beside it.
    lastSkinDir = classicDir.isEmpty() ? m_skinDir : getDir(chosen);
    const int tx = m_twips.x(), ty = m_twips.y();
    // The six numbers are three pairs of width and height: entries 0 and 1 make the first size, 2
    // and 3 the second, 4 and 5 the third.
    for (int i = 0; i < 3; ++i)
        m_face.winSizes[size_t(i)] = QSize(pixels(h.sizes[2 * i]) * tx, pixels(h.sizes[2 * i + 1]) * ty);

    MonitorHold hold(m_monitor); // until the load's end, after its messages
    m_canvas.release();
    if (qGuiApp)
        m_canvas.fill = QGuiApplication::palette().color(QPalette::Window).rgb();

    // From here on m_skinDir is the folder pictures are read from, which for a "*" skin is not the
    // control file's. Such a skin names no main or resource picture, so none is loaded at this
    // point.
    if (h.main == u"*" && !classicDir.isEmpty()) {
        m_skinDir = addSlash(classicDir);
    } else if (h.main == u"*") {
        m_skinDir = importDir;
    } else {
        if (!h.main.isEmpty()) {
            QString mp = picturePath(h.main);
            if (fileExists(mp)) {
                QImage img = loadPicture(mp);
                if (!img.isNull())
                    m_face.mainPicture = img;
            } else {
                m_dialogs.message(QStringLiteral("Main bitmap not found: ") + mp);
            }
        }
        if (!h.res.isEmpty()) {
            QString rp = picturePath(h.res);
            if (fileExists(rp)) {
                QImage img = loadPicture(rp);
                if (!img.isNull())
                    m_face.resourcePicture = img;
            } else {
                m_dialogs.message(QStringLiteral("Resource bitmap not found: ") + rp);
            }
        }
    }
    m_face.skinInfo = h.info;
    // Keeps chosen rather than path: the control file is the same for each classic skin and would
    // not tell which one to load again.
    m_config.set(&Config::skin, chosen);

    clearFace();
    m_face.hoverStyle = h.hoverStyle;
    m_face.background = recordColour(h.r, h.g, h.b);
    placeWindow(h.placement);

    SkinRecordTable table(m_face, m_canvas, p, m_skinDir);
    SkinRecord r;
    // Each record is applied before the next is read, because the parser compares a "?" record
    // with its found value, which has to be up to date by then.
    while (p.next(r))
        table.apply(r);
    table.finish();

    // The polygon outline covers every size the skin can take.
    QRect bounds;
    for (const QSize& s : m_face.winSizes)
        bounds |= QRect(0, 0, s.width() / tx, s.height() / ty);
    // Used only when as many points came as were declared; an outline that covers nothing within
    // the bounds counts as no shape.
    if (p.outline().complete()) {
        m_face.shape = p.outline().region(bounds);
        m_face.hasShape = !m_face.shape.isEmpty();
    }
    m_canvas.release();
    m_face.folded = 0;
    m_face.fullSize = 0;
    m_face.notify(Face::Part::All);

    // A click let through below may load another skin: keep this load's verdict.
    const bool failed = table.failed();
    const QString list = table.missing();
    emit loaded();
    for (int i = 1; i <= Face::kSliders; ++i)
        m_sliders.setSlider(i, m_face.sliderGeometry[size_t(i)].value);
    if (failed)
        m_dialogs.message(QStringLiteral("Error in skin file!\nThe skin file contains references to the "
                                         "following elements that do not exist!:\n") +
                          list);
    return true;
}

// For an import skin the resource field names the folder the question starts in, relative to the
// control file's folder; when it is empty the question starts in that folder itself.
QString SkinLoader::importFolder(const SkinHead& h, const QString& controlDir, bool useSaved)
{
    QString start = fromWindowsPath(h.res);
    if (!start.isEmpty() && !isAbsolutePath(start))
        start = controlDir + start;
    if (start.isEmpty())
        start = controlDir;
    const QString dir =
        importQuestion(m_dialogs, m_config, useSaved, addSlash(start), h.importFilter, fromWindowsPath(h.importFile));
    // Only a saved folder is checked and reported here. An empty answer to a question that was
    // asked returns "" without a message, and loadSkin then stops quietly.
    if (useSaved && !dirExists(dir)) {
        m_dialogs.message(QStringLiteral("The folder this skin imports its pictures from was not found") +
                          (dir.isEmpty() ? QStringLiteral("!") : QStringLiteral(":\n") + dir));
        return QString();
    }
    return dir.isEmpty() ? QString() : addSlash(dir);
}

void SkinLoader::selectSkin()
{
    FileQuestion q;
    q.title = QStringLiteral("Select Skin");
    q.filter = QStringLiteral("Skin control file (*.skin)|*.skin|Classic skin (.wsz, or a folder's main.bmp)|"
                              "*.wsz;*.WSZ;main.bmp;MAIN.BMP;Main.bmp");
    q.filterIndex = 1;
    q.startDir = m_cfg.skinPath.isEmpty() ? m_dirs.programDir() : m_cfg.skinPath;
    if (!m_dialogs.openFile(q))
        return;
    // With false an import skin asks for its folder instead of taking the saved one. The result
    // can be dropped, since loadSkin shows its own messages.
    loadSkin(q.fileName, false);
}

} // namespace tonvik
