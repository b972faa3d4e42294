#include "app/MainWindow.h"
#include "platform/WindowSystem.h"

#include "app/Commands.h"
#include "app/Lifecycle.h"
#include "app/PlaylistView.h"
#include "common/WindowHooks.h"
#include "playback/Playback.h"
#include "playlist/Playlist.h"
#include "face/CoverBox.h"
#include "face/FaceBinder.h"
#include "face/HotArea.h"
#include "face/Knob.h"
#include "face/PressedButton.h"
#include "common/DropList.h"
#include "cover/CoverArt.h"
#include "playlist/PlaylistOps.h"
#include "skin/BitmapText.h"
#include "skin/Buttons.h"
#include "skin/ClassicSkinDrop.h"
#include "skin/FacePainter.h"
#include "skin/LabelFit.h"
#include "skin/SkinPixels.h"
#include "skin/Sliders.h"
#include "skin/WindowDrag.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

namespace tonvik {

MainWindow::MainWindow(const Parts& parts) : QWidget(nullptr), m_parts(parts)
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("Tonvik Pro"));
    setAcceptDrops(true);
    setMouseTracking(true);
    resize(300, 120);
    m_paintsOutline = !m_parts.windowSystem.cutsToMask();
    if (m_paintsOutline)
        setAttribute(Qt::WA_TranslucentBackground); // before the native window is made

    m_list = new PlaylistView({m_parts.pl, m_parts.playlist, m_parts.playback, m_parts.win, m_parts.launcher}, this);
    m_cover = new CoverBox(m_parts.face, m_parts.cover, this);
    for (int n = 1; n <= Face::kLabels; ++n) {
        auto* l = new QLabel(this);
        l->setTextFormat(Qt::PlainText);
        l->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        l->setAttribute(Qt::WA_NoMousePropagation); // a label is not the bare window
        l->hide();
        l->installEventFilter(this);
        m_labels[n] = l;
    }
    for (int n = 1; n <= Face::kButtons; ++n)
        m_buttons[n] = new HotArea(m_parts.face, m_parts.buttons, n, this);
    for (int n = 1; n <= Face::kSliders; ++n)
        m_knobs[n] = new Knob(m_parts.face, m_parts.sliders, n, this);
    m_pressedButton = new PressedButton(m_parts.face, m_parts.buttons, this);

    connect(&m_parts.face, &Face::changed, this, &MainWindow::onFaceChanged);
    connect(&m_parts.cover, &CoverArt::nowPlayingChanged, this, [] {});

    connect(&m_parts.win, &WindowHooks::mainVisibleRequested, this, &MainWindow::setMainVisible);
    connect(&m_parts.win, &WindowHooks::onTopRequested, this, &MainWindow::setOnTop);
    connect(&m_parts.win, &WindowHooks::closeRequested, this, &QWidget::close);
    qApp->installEventFilter(this);
    syncAll();
}

MainWindow::~MainWindow()
{
    qApp->removeEventFilter(this);
    m_parts.win.prefsVisible = false;
}

void MainWindow::skipTaskbar()
{
    winId(); // the native window the marks go on
    if (QWindow* w = windowHandle())
        m_parts.windowSystem.skipTaskbar(*w);
}

void MainWindow::setVisible(bool on)
{
    // A window manager drops the states of a window it no longer shows; Qt
    // keeps the states it finds when it maps the window, so set them before
    // every show, not once at start.
    if (on && !isVisible() && testAttribute(Qt::WA_WState_Created))
        skipTaskbar();
    QWidget::setVisible(on);
    m_parts.win.mainShown = isVisible() && !isMinimized();
}

void MainWindow::setOnTop(bool on)
{
    m_onTop = on;
    if (QWindow* w = windowHandle())
        m_parts.windowSystem.setOnTop(*w, on);
    // Entering the band brings the window to the front; leaving it must not
    // raise it over a window just opened in front of it (the selector, prefs).
    if (on && isVisible()) {
        raise();
        activateWindow();
    }
}

void MainWindow::setMainVisible(bool on)
{
    if (on) {
        if (isMinimized()) // iconified with a window of its own
            setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
        raise();
        // Shown is shown in front with the keyboard, as a program's window
        // is when it starts: its shortcut keys must work without a click.
        activateWindow();
    } else {
        hide();
    }
}

void MainWindow::onFaceChanged(Face::Part part, int n)
{
    switch (part) {
    case Face::Part::Label: syncLabel(n); break;
    case Face::Part::Button: syncButton(n); break;
    case Face::Part::Light: update(m_parts.face.lights[n].rect.adjusted(-1, -1, 1, 1)); break;
    case Face::Part::Display: updateDisplay(n); break;
    case Face::Part::Slider: syncSlider(n); break;
    case Face::Part::PlaylistBox: syncPlaylistBox(); break;
    case Face::Part::Cover: syncCover(); break;
    case Face::Part::PressedButton: syncPressedButton(); break;
    case Face::Part::Pictures: update(); break;
    case Face::Part::Shape: syncShape(); break;
    case Face::Part::Window: syncWindow(); break;
    case Face::Part::All: syncAll(); break;
    }
}

void MainWindow::syncLabel(int n)
{
    if (n < 1 || n > Face::kLabels)
        return;
    const LabelElement& e = m_parts.face.labels[n];
    QLabel* l = m_labels[n];
    l->setGeometry(e.rect);
    l->setFont(labelFont(e));
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, opaqueColour(e.color));
    pal.setColor(QPalette::Window, opaqueColour(m_parts.face.background));
    l->setPalette(pal);
    l->setAutoFillBackground(e.opaque);
    l->setAlignment((e.rightAlign ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    l->setToolTip(e.tip);
    l->setText(shownLabelText(e, e.text));
    l->setVisible(e.visible);
}

void MainWindow::syncButton(int n)
{
    if (n >= 1 && n <= Face::kButtons)
        m_buttons[n]->sync();
}

void MainWindow::syncSlider(int n)
{
    if (n < 1 || n > Face::kSliders)
        return;
    const QRect frame = m_knobs[n]->sync();
    if (!frame.isEmpty())
        update(frame); // the frame behind the knob follows its value
}

void MainWindow::syncPlaylistBox()
{
    const ListBoxElement& e = m_parts.face.playlistBox;
    m_list->setGeometry(e.rect);
    QFont f(e.fontName.isEmpty() ? QStringLiteral("Arial") : e.fontName);
    if (e.fontSize > 0)
        f.setPointSizeF(e.fontSize);
    f.setBold(false);
    m_list->setFont(f);
    QPalette pal = m_list->palette();
    pal.setColor(QPalette::Base, opaqueColour(e.back));
    pal.setColor(QPalette::Text, opaqueColour(e.text));
    pal.setColor(QPalette::Highlight, opaqueColour(e.text));
    pal.setColor(QPalette::HighlightedText, opaqueColour(e.back));
    m_list->setPalette(pal);
    m_list->setToolTip(e.tip);
    m_list->setVisible(e.visible);
}

void MainWindow::syncCover()
{
    m_cover->sync();
}

void MainWindow::syncPressedButton()
{
    m_pressedButton->sync();
}

void MainWindow::syncWindow()
{
    if (m_parts.face.winSize.isValid() && m_parts.face.winSize != size())
        resize(m_parts.face.winSize);
    // Also a first move to where the window already is (0, 0): without one the
    // window manager chooses the place.
    if (m_parts.face.winPos != pos() || !testAttribute(Qt::WA_Moved))
        move(m_parts.face.winPos);
    syncShape();
}

void MainWindow::syncShape()
{
    if (m_parts.face.hasShape)
        setMask(m_parts.face.shape);
    else
        clearMask();
    update();
}

void MainWindow::syncAll()
{
    for (int n = 1; n <= Face::kLabels; ++n)
        syncLabel(n);
    for (int n = 1; n <= Face::kButtons; ++n)
        syncButton(n);
    for (int n = 1; n <= Face::kSliders; ++n)
        syncSlider(n);
    syncPlaylistBox();
    syncCover();
    syncPressedButton();
    syncWindow();
    update();
}

void MainWindow::updateDisplay(int n)
{
    if (n < 0 || n > Face::kDisplays)
        return;
    QRect now;
    for (const DisplayCell& cell : m_parts.face.displays[n].cells)
        now |= QRect(cell.dst, cell.src.size());
    update(now | m_shownDisplay[n]);
    m_shownDisplay[n] = now;
}

bool MainWindow::event(QEvent* e)
{
    // Displays are drawn on the face and have no widget of their own: their tips come from here.
    if (e->type() == QEvent::ToolTip) {
        auto* h = static_cast<QHelpEvent*>(e);
        for (int n = 1; n <= Face::kDisplays; ++n) {
            const DisplayElement& d = m_parts.face.displays[n];
            if (d.visible && !d.tip.isEmpty() && d.rect.contains(h->pos())) {
                QToolTip::showText(h->globalPos(), d.tip, this, d.rect);
                return true;
            }
        }
        QToolTip::hideText();
        e->ignore();
        return true;
    }
    return QWidget::event(e);
}

void MainWindow::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    const Face& face = m_parts.face;
    // Where the mask is only the input region, nothing is painted outside the
    // outline: the translucent window shows the desktop there.
    const bool cut = m_paintsOutline && face.hasShape;
    paintSkinPixels(p, e->rect(), [&](QPainter& q, const QRect& area) {
        if (cut)
            q.setClipRegion(face.shape);
        paintFace(q, face, area);
    });
}

void MainWindow::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    m_parts.binder.repaint();
}

void MainWindow::moveEvent(QMoveEvent* e)
{
    // A move by the window manager or a system move; a running drag owns the place.
    if (!m_parts.drag.dragging())
        m_parts.face.winPos = e->pos();
    QWidget::moveEvent(e);
}

bool MainWindow::overDisplay(QPoint pos) const
{
    for (int n = 1; n <= Face::kDisplays; ++n)
        if (m_parts.face.displays[n].visible && m_parts.face.displays[n].rect.contains(pos))
            return true;
    return false;
}

void MainWindow::mousePressEvent(QMouseEvent* e)
{
    if (overDisplay(e->position().toPoint()))
        return; // displays take the mouse like labels: no drag
    if (e->button() == Qt::LeftButton && m_parts.sliders.trackDown(e->position().toPoint()))
        return; // a slider's track: the knob jumps there instead of a window drag
    if ((e->buttons() & Qt::LeftButton) && m_parts.windowSystem.desktopPlaces() && windowHandle()) {
        m_parts.windowSystem.startSystemMove(*windowHandle());
        return;
    }
    if (!m_parts.drag.dragging())
        m_parts.face.winPos = pos();
    m_parts.drag.mouseDown(e->buttons() | e->button(), e->position().toPoint());
}

void MainWindow::mouseMoveEvent(QMouseEvent* e)
{
    if (m_parts.sliders.trackDrag()) {
        m_parts.sliders.trackMove(e->position().toPoint());
        return;
    }
    if (m_parts.drag.dragging()) {
        // Relative to where the drag has put the window, which the window
        // system may not have reported yet.
        m_parts.drag.mouseMove(e->globalPosition().toPoint() - m_parts.face.winPos);
        return;
    }
    if (!overDisplay(e->position().toPoint()))
        m_parts.drag.mouseMove(e->position().toPoint());
}

void MainWindow::mouseReleaseEvent(QMouseEvent*)
{
    if (int n = m_parts.sliders.trackDrag())
        m_parts.sliders.mouseUp(n);
    else
        m_parts.drag.mouseUp();
}

void MainWindow::leaveEvent(QEvent* e)
{
    // A button at the edge can be left straight for the desktop, without a
    // move over the bare face: leaving the window leaves the buttons too.
    if (!m_parts.drag.dragging())
        m_parts.buttons.leaveButtons();
    QWidget::leaveEvent(e);
}

void MainWindow::closeEvent(QCloseEvent* e)
{
    m_parts.lifecycle.shutDown();
    e->accept();
    // Queued: a close before the event loop runs (at the end of start-up)
    // must still end the program once it does.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void MainWindow::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        m_parts.lifecycle.activate();
    if (e->type() == QEvent::WindowStateChange)
        m_parts.win.mainShown = isVisible() && !isMinimized();
    QWidget::changeEvent(e);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* e)
{
    if (!localFiles(e->mimeData()).isEmpty())
        e->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* e)
{
    QStringList files = localFiles(e->mimeData());
    if (!files.isEmpty()) {
        e->acceptProposedAction();
        if (ClassicSkinDrop(m_parts.skin, m_parts.dialogs, m_parts.config).take(files))
            return; // a classic skin becomes the face
        m_parts.playlist.dropFiles(files);
    }
}

// One of the program's other windows went away (a dialog, Track Info, the
// preferences): when that leaves the keyboard with nobody, it comes back to
// the player, as to a dialog's owner. A window manager that keeps tool
// windows out of its focus order would leave it nowhere. While another of
// the program's windows is still open, the window manager gives it to that.
void MainWindow::keyboardBackLater(WId gone)
{
    QTimer::singleShot(0, this, [this, gone] {
        if (!isVisible() || isActiveWindow())
            return;
        QList<quintptr> own{quintptr(gone)};
        for (QWidget* w : QApplication::topLevelWidgets()) {
            const Qt::WindowType type = w->windowType();
            if (w != this && w->isVisible() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool))
                return;
            if (w->testAttribute(Qt::WA_WState_Created))
                own << quintptr(w->winId());
        }
        if (m_parts.windowSystem.keyboardFree(own))
            activateWindow();
    });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* e)
{
    // Clicks on labels 1 and 2.
    if (e->type() == QEvent::MouseButtonRelease) {
        for (int n : {1, 2})
            if (watched == m_labels[n]) {
                m_parts.binder.labelClick(n);
                return true;
            }
    }
    if (e->type() == QEvent::Hide && watched != this && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        const Qt::WindowType type = w->windowType();
        if ((type == Qt::Window || type == Qt::Dialog || type == Qt::Tool) && w->testAttribute(Qt::WA_WState_Created))
            keyboardBackLater(w->winId());
    }
    // The main window sees every typed character first, whatever has the focus.
    if (e->type() == QEvent::KeyPress && isActiveWindow()) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w == static_cast<QWidget*>(m_list->findBox()))
            return QWidget::eventFilter(watched, e); // typing a name to find, not commands
        if (w && (w == this || isAncestorOf(w))) {
            auto* k = static_cast<QKeyEvent*>(e);
            const bool listShown = m_list->isVisible();
            if (listShown && k->key() == Qt::Key_F && (k->modifiers() & Qt::ControlModifier)) {
                m_list->openFind();
                return true;
            }
            if (listShown && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && m_parts.pl.selected() >= 0) {
                m_parts.playlist.doubleClick(m_parts.pl.selected());
                return true;
            }
            if (k->key() == Qt::Key_Delete && m_parts.pl.selected() >= 0) {
                m_parts.playlist.removeEntry(m_parts.pl.selected());
                return true;
            }
            QString t = k->text();
            if (!t.isEmpty() && (t[0].isPrint() || t[0] == QChar(27))) {
                m_parts.commands.keyPress(t[0]);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, e);
}

} // namespace tonvik
