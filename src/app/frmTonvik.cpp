#include "app/frmTonvik.h"
#include "platform/WindowSystem.h"

#include "app/Commands.h"
#include "app/Lifecycle.h"
#include "common/DropList.h"
#include "cover/CoverArt.h"
#include "playlist/PlaylistOps.h"
#include "skin/BitmapText.h"
#include "skin/Buttons.h"
#include "skin/ClassicSkinDrop.h"
#include "skin/FacePainter.h"
#include "skin/LabelFit.h"
#include "skin/Sliders.h"
#include "skin/WindowDrag.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

namespace tonvik {

namespace {

QColor opaque(QRgb rgb)
{
    return QColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

} // namespace

// A transparent hot area over a button drawn in the face.
class HotArea : public QWidget {
public:
    HotArea(Player& player, int number, QWidget* parent) : QWidget(parent), c(player), n(number)
    {
        setMouseTracking(true);
        hide();
    }
    bool border = false, filled = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!border && !filled)
            return;
        QPainter p(this);
        if (filled)
            p.fillRect(rect(), opaque(c.face.background));
        if (border) {
            p.setPen(QPen(Qt::black, 1));
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }
    void mouseMoveEvent(QMouseEvent*) override { c.buttons.MouseMoveOver(n); }
    void mousePressEvent(QMouseEvent*) override { c.buttons.ButtonDown(n); }
    void mouseReleaseEvent(QMouseEvent*) override { c.buttons.ButtonUp(n); }

private:
    Player& c;
    int n;
};

// The picture laid over a pressed button. It takes the press and the moves
// itself, so that they do not reach the bare window (no drag, no hover end).
class PressedButton : public QWidget {
public:
    PressedButton(Player& player, QWidget* parent) : QWidget(parent), c(player)
    {
        setMouseTracking(true);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawImage(QPoint(0, 0), c.face.resPic, c.face.TmpBtn.src);
    }
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseMoveEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent*) override { c.buttons.TmpBtnUp(); }

private:
    Player& c;
};

// A slider knob (or the level bar of slider 4).
class Knob : public QWidget {
public:
    Knob(Player& player, int number, QWidget* parent) : QWidget(parent), c(player), n(number) { hide(); }

    qint64 shownKey = 0; // the picture last painted

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawImage(QPoint(0, 0), c.face.iSlider[n].knob);
        shownKey = c.face.iSlider[n].knob.cacheKey();
    }
    void mousePressEvent(QMouseEvent* e) override { c.sliders.MouseDown(n, e->position().toPoint()); }
    void mouseMoveEvent(QMouseEvent* e) override { c.sliders.MouseMove(n, e->position().toPoint()); }
    void mouseReleaseEvent(QMouseEvent*) override { c.sliders.MouseUp(n); }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        c.sliders.MouseDown(n, e->position().toPoint());
        c.sliders.DoubleClick(n);
    }

private:
    Player& c;
    int n;
};

class CoverBox : public QWidget {
public:
    CoverBox(Player& player, QWidget* parent) : QWidget(parent), c(player) { hide(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (c.face.iCover.picture.isNull())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(rect(), c.face.iCover.picture);
    }
    void mouseDoubleClickEvent(QMouseEvent*) override { c.cover.SelectCover(); }

private:
    Player& c;
};

class PlaylistView : public QListView {
public:
    PlaylistView(Player& player, QWidget* parent) : QListView(parent), c(player)
    {
        setModel(&c.pl);
        setAcceptDrops(true);
        setDropIndicatorShown(false);
        setFrameShape(QFrame::NoFrame);
        setUniformItemSizes(true);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        connect(this, &QListView::doubleClicked, this,
                [&player](const QModelIndex& i) { player.playlist.DoubleClick(i.row()); });
        connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
                [&player](const QModelIndex& cur) { player.pl.setSelected(cur.isValid() ? cur.row() : -1); });
        connect(&c.pl, &Playlist::selectedChanged, this, [this](int i) {
            QModelIndex idx = i >= 0 ? model()->index(i, 0) : QModelIndex();
            if (selectionModel()->currentIndex() != idx) {
                selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect);
                if (idx.isValid())
                    scrollTo(idx);
            }
        });
        hide();
    }

protected:
    void dragEnterEvent(QDragEnterEvent* e) override
    {
        if (!LocalFiles(e->mimeData()).isEmpty())
            e->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent* e) override { e->acceptProposedAction(); }
    void dropEvent(QDropEvent* e) override
    {
        QStringList files = LocalFiles(e->mimeData());
        if (!files.isEmpty()) {
            e->acceptProposedAction();
            c.playlist.DropFiles(files);
        }
    }

private:
    Player& c;
};

frmTonvik::frmTonvik(Player& core) : QWidget(nullptr), c(core)
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("Tonvik Pro"));
    setAcceptDrops(true);
    setMouseTracking(true);
    resize(300, 120);

    m_list = new PlaylistView(c, this);
    m_cover = new CoverBox(c, this);
    for (int n = 1; n <= Face::Labels; ++n) {
        auto* l = new QLabel(this);
        l->setTextFormat(Qt::PlainText);
        l->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        l->setAttribute(Qt::WA_NoMousePropagation); // a label is not the bare window
        l->hide();
        l->installEventFilter(this);
        m_labels[n] = l;
    }
    for (int n = 1; n <= Face::Buttons; ++n)
        m_buttons[n] = new HotArea(c, n, this);
    for (int n = 1; n <= Face::Sliders; ++n)
        m_knobs[n] = new Knob(c, n, this);
    m_tmpBtn = new PressedButton(c, this);

    connect(&c.face, &Face::changed, this, &frmTonvik::onFaceChanged);
    connect(&c.cover, &CoverArt::nowPlayingChanged, this, [] {});

    c.win.setMainVisible = [this](bool on) { setMainVisible(on); };
    c.win.setOnTop = [this](bool on) { SetOnTop(on); };
    c.win.closeMain = [this] { close(); };
    c.win.processEvents = [] { QCoreApplication::processEvents(); };
    qApp->installEventFilter(this);
    syncAll();
}

frmTonvik::~frmTonvik()
{
    qApp->removeEventFilter(this);
    c.win = WindowHooks{};
}

void frmTonvik::skipTaskbar()
{
    winId(); // the native window the marks go on
    if (QWindow* w = windowHandle())
        c.svc.windows->skipTaskbar(*w);
}

void frmTonvik::setVisible(bool on)
{
    // A window manager drops the states of a window it no longer shows; Qt
    // keeps the states it finds when it maps the window, so set them before
    // every show, not once at start.
    if (on && !isVisible() && testAttribute(Qt::WA_WState_Created))
        skipTaskbar();
    QWidget::setVisible(on);
}

void frmTonvik::SetOnTop(bool on)
{
    m_onTop = on;
    if (QWindow* w = windowHandle())
        c.svc.windows->setOnTop(*w, on);
    // Entering the band brings the window to the front; leaving it must not
    // raise it over a window just opened in front of it (the selector, prefs).
    if (on && isVisible()) {
        raise();
        activateWindow();
    }
}

void frmTonvik::setMainVisible(bool on)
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

void frmTonvik::onFaceChanged(Face::Part part, int n)
{
    switch (part) {
    case Face::Part::Label: syncLabel(n); break;
    case Face::Part::Button: syncButton(n); break;
    case Face::Part::Light: update(c.face.Ind[n].rect.adjusted(-1, -1, 1, 1)); break;
    case Face::Part::Display: updateDisplay(n); break;
    case Face::Part::Slider: syncSlider(n); break;
    case Face::Part::PlaylistBox: syncPlaylistBox(); break;
    case Face::Part::Cover: syncCover(); break;
    case Face::Part::TmpBtn: syncTmpBtn(); break;
    case Face::Part::Pictures: update(); break;
    case Face::Part::Shape: syncShape(); break;
    case Face::Part::Window: syncWindow(); break;
    case Face::Part::All: syncAll(); break;
    }
}

void frmTonvik::syncLabel(int n)
{
    if (n < 1 || n > Face::Labels)
        return;
    const LabelEl& e = c.face.Lbl[n];
    QLabel* l = m_labels[n];
    l->setGeometry(e.rect);
    l->setFont(LabelFont(e));
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, opaque(e.color));
    pal.setColor(QPalette::Window, opaque(c.face.background));
    l->setPalette(pal);
    l->setAutoFillBackground(e.opaque);
    l->setAlignment((e.rightAlign ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    l->setToolTip(e.tip);
    l->setText(e.text);
    l->setVisible(e.visible);
}

void frmTonvik::syncButton(int n)
{
    if (n < 1 || n > Face::Buttons)
        return;
    const ButtonEl& e = c.face.Btn[n];
    HotArea* b = m_buttons[n];
    b->setGeometry(e.rect);
    b->setToolTip(e.tip);
    b->border = e.border;
    b->filled = e.opaque;
    b->setVisible(e.visible);
    b->update();
}

void frmTonvik::syncSlider(int n)
{
    if (n < 1 || n > Face::Sliders)
        return;
    const SliderEl& e = c.face.iSlider[n];
    Knob* k = m_knobs[n];
    // The monitor sets the position slider 40 times a second; a knob that
    // stays put must not be repainted each time.
    const bool same = k->geometry() == e.rect && k->isVisibleTo(this) == e.visible && k->shownKey == e.knob.cacheKey();
    k->setGeometry(e.rect);
    k->setToolTip(e.tip);
    k->setVisible(e.visible);
    if (!same)
        k->update();
    if (c.face.sliderFrames[n].count > 0)
        update(c.face.sliderFrames[n].rect); // the frame behind the knob follows its value
}

void frmTonvik::syncPlaylistBox()
{
    const ListBoxEl& e = c.face.PlNames;
    m_list->setGeometry(e.rect);
    QFont f(e.fontName.isEmpty() ? QStringLiteral("Arial") : e.fontName);
    if (e.fontSize > 0)
        f.setPointSizeF(e.fontSize);
    f.setBold(false);
    m_list->setFont(f);
    QPalette pal = m_list->palette();
    pal.setColor(QPalette::Base, opaque(e.back));
    pal.setColor(QPalette::Text, opaque(e.text));
    pal.setColor(QPalette::Highlight, opaque(e.text));
    pal.setColor(QPalette::HighlightedText, opaque(e.back));
    m_list->setPalette(pal);
    m_list->setToolTip(e.tip);
    m_list->setVisible(e.visible);
}

void frmTonvik::syncCover()
{
    m_cover->setGeometry(c.face.iCover.rect);
    m_cover->setToolTip(c.face.iCover.tip);
    m_cover->setVisible(c.face.iCover.visible);
    m_cover->update();
}

void frmTonvik::syncTmpBtn()
{
    const TmpBtnEl& e = c.face.TmpBtn;
    m_tmpBtn->setGeometry(e.rect);
    m_tmpBtn->setToolTip(e.tip);
    m_tmpBtn->setVisible(e.visible);
    if (e.visible)
        m_tmpBtn->raise();
    m_tmpBtn->repaint();
}

void frmTonvik::syncWindow()
{
    if (c.face.winSize.isValid() && c.face.winSize != size())
        resize(c.face.winSize);
    // Also a first move to where the window already is (0, 0): without one the
    // window manager chooses the place.
    if (c.face.winPos != pos() || !testAttribute(Qt::WA_Moved))
        move(c.face.winPos);
    syncShape();
}

void frmTonvik::syncShape()
{
    if (c.face.hasShape)
        setMask(c.face.shape);
    else
        clearMask();
    update();
}

void frmTonvik::syncAll()
{
    for (int n = 1; n <= Face::Labels; ++n)
        syncLabel(n);
    for (int n = 1; n <= Face::Buttons; ++n)
        syncButton(n);
    for (int n = 1; n <= Face::Sliders; ++n)
        syncSlider(n);
    syncPlaylistBox();
    syncCover();
    syncTmpBtn();
    syncWindow();
    update();
}

void frmTonvik::updateDisplay(int n)
{
    if (n < 0 || n > Face::Displays)
        return;
    QRect now;
    for (const DigCell& cell : c.face.Dig[n].cells)
        now |= QRect(cell.dst, cell.src.size());
    update(now | m_shownDisplay[n]);
    m_shownDisplay[n] = now;
}

bool frmTonvik::event(QEvent* e)
{
    // Displays are drawn on the face and have no widget of their own: their tips come from here.
    if (e->type() == QEvent::ToolTip) {
        auto* h = static_cast<QHelpEvent*>(e);
        for (int n = 1; n <= Face::Displays; ++n) {
            const DigEl& d = c.face.Dig[n];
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

void frmTonvik::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    PaintFace(p, c.face, e->rect());
}

void frmTonvik::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    c.binder.Repaint();
}

void frmTonvik::moveEvent(QMoveEvent* e)
{
    // A move by the window manager or a system move; a running drag owns the place.
    if (!c.drag.dragging())
        c.face.winPos = e->pos();
    QWidget::moveEvent(e);
}

bool frmTonvik::overDisplay(QPoint pos) const
{
    for (int n = 1; n <= Face::Displays; ++n)
        if (c.face.Dig[n].visible && c.face.Dig[n].rect.contains(pos))
            return true;
    return false;
}

void frmTonvik::mousePressEvent(QMouseEvent* e)
{
    if (overDisplay(e->position().toPoint()))
        return; // displays take the mouse like labels: no drag
    if (e->button() == Qt::LeftButton && c.sliders.TrackDown(e->position().toPoint()))
        return; // a slider's track: the knob jumps there instead of a window drag
    if ((e->buttons() & Qt::LeftButton) && c.svc.windows->movesWindows() && windowHandle()) {
        c.svc.windows->startSystemMove(*windowHandle());
        return;
    }
    if (!c.drag.dragging())
        c.face.winPos = pos();
    c.drag.MouseDown(e->buttons() | e->button(), e->position().toPoint());
}

void frmTonvik::mouseMoveEvent(QMouseEvent* e)
{
    if (c.sliders.trackDrag()) {
        c.sliders.TrackMove(e->position().toPoint());
        return;
    }
    if (c.drag.dragging()) {
        // Relative to where the drag has put the window, which the window
        // system may not have reported yet.
        c.drag.MouseMove(e->globalPosition().toPoint() - c.face.winPos);
        return;
    }
    if (!overDisplay(e->position().toPoint()))
        c.drag.MouseMove(e->position().toPoint());
}

void frmTonvik::mouseReleaseEvent(QMouseEvent*)
{
    if (int n = c.sliders.trackDrag())
        c.sliders.MouseUp(n);
    else
        c.drag.MouseUp();
}

void frmTonvik::leaveEvent(QEvent* e)
{
    // A button at the edge can be left straight for the desktop, without a
    // move over the bare face: leaving the window leaves the buttons too.
    if (!c.drag.dragging())
        c.buttons.LeaveButtons();
    QWidget::leaveEvent(e);
}

void frmTonvik::closeEvent(QCloseEvent* e)
{
    // Not inside a stream's open: it is cancelled, and the close comes after.
    if (c.playback.Defer([this] { close(); })) {
        e->ignore();
        return;
    }
    c.lifecycle.ShutDown();
    e->accept();
    // Queued: a close before the event loop runs (at the end of start-up)
    // must still end the program once it does.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void frmTonvik::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        c.lifecycle.Activate();
    QWidget::changeEvent(e);
}

void frmTonvik::dragEnterEvent(QDragEnterEvent* e)
{
    if (!LocalFiles(e->mimeData()).isEmpty())
        e->acceptProposedAction();
}

void frmTonvik::dropEvent(QDropEvent* e)
{
    QStringList files = LocalFiles(e->mimeData());
    if (!files.isEmpty()) {
        e->acceptProposedAction();
        if (ClassicSkinDrop(c.skin, *c.svc.dialogs, c.cfg).take(files))
            return; // a classic skin becomes the face
        c.playlist.DropFiles(files);
    }
}

// One of the program's other windows went away (a dialog, Track Info, the
// preferences): when that leaves the keyboard with nobody, it comes back to
// the player, as to a dialog's owner. A window manager that keeps tool
// windows out of its focus order would leave it nowhere. While another of
// the program's windows is still open, the window manager gives it to that.
void frmTonvik::keyboardBackLater(WId gone)
{
    QTimer::singleShot(0, this, [this, gone] {
        if (!isVisible() || isActiveWindow())
            return;
        QList<quintptr> own{quintptr(gone)};
        for (QWidget* w : QApplication::topLevelWidgets()) {
            const Qt::WindowType type = w->windowType();
            if (w != this && w->isVisible() && (type == Qt::Window || type == Qt::Dialog))
                return;
            if (w->testAttribute(Qt::WA_WState_Created))
                own << quintptr(w->winId());
        }
        if (c.svc.windows->keyboardFree(own))
            activateWindow();
    });
}

bool frmTonvik::eventFilter(QObject* watched, QEvent* e)
{
    // Clicks on labels 1 and 2.
    if (e->type() == QEvent::MouseButtonRelease) {
        for (int n : {1, 2})
            if (watched == m_labels[n]) {
                c.binder.LabelClick(n);
                return true;
            }
    }
    if (e->type() == QEvent::Hide && watched != this && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        const Qt::WindowType type = w->windowType();
        if ((type == Qt::Window || type == Qt::Dialog) && w->testAttribute(Qt::WA_WState_Created))
            keyboardBackLater(w->winId());
    }
    // The main window sees every typed character first, whatever has the focus.
    if (e->type() == QEvent::KeyPress && isActiveWindow()) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && (w == this || isAncestorOf(w))) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Delete && c.pl.selected() >= 0) {
                c.playlist.PlRemoveEntry(c.pl.selected());
                return true;
            }
            QString t = k->text();
            if (!t.isEmpty() && (t[0].isPrint() || t[0] == QChar(27))) {
                c.commands.KeyPress(t[0]);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, e);
}

} // namespace tonvik
