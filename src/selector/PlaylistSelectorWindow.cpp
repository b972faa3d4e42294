/*
 * Builds the selector's window from plain widgets and draws what the logic in m_logic asks for.
 * Input flows one way: cells, buttons and keys call m_logic; results come back through the view
 * methods at the end, which set labels, cells and the cursor. Open hands m_logic a function that
 * shows and lays out the window, so the cell size is known before a picture is decoded to it.
 * Colours live in the widgets' palettes, and the cells read theirs from the window when they
 * paint. Printing paints a grab of the window on the default printer or into a PDF.
 */
#include "selector/PlaylistSelectorWindow.h"

#include "common/Twips.h"
#include "platform/Dialogs.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>

namespace tonvik {

namespace {

const QColor Green(0, 255, 0);
const QColor Yellow(255, 255, 0);

// Labels and plain widgets draw with Window and WindowText, lists with Base and Text, so both
// pairs are set. Without auto-fill a child label would let its parent's background show through
// instead of its own.
void setColours(QWidget* w, const QColor& back, const QColor& text)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::Base, back);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Text, text);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Changes the text colour alone, so the label keeps the background it had.
void setText(QWidget* w, const QColor& text)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Text, text);
    w->setPalette(p);
}

// A name in the folder that no file has yet: "name.pdf", "name (2).pdf", ...
QString freeName(const QString& dir, const QString& base)
{
    QString p = dir + u'/' + base + QStringLiteral(".pdf");
    for (int n = 2; QFileInfo::exists(p); ++n)
        p = dir + u'/' + base + QStringLiteral(" (%1).pdf").arg(n);
    return p;
}

} // namespace

// --- SelectorCell ---------------------------------------------------------------

SelectorCell::SelectorCell(int index, QWidget* parent) : QWidget(parent), m_index(index)
{
    // Without tracking, Qt reports moves only while a button is held, and hovering would not be
    // noticed.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void SelectorCell::setPicture(const QImage& picture)
{
    // The picture is kept as it came, so a later resize scales from it and not from an already
    // scaled copy.
    m_image = picture;
    rescale();
    update();
}

void SelectorCell::rescale()
{
    if (m_image.isNull() || size().isEmpty()) {
        m_pixmap = QPixmap();
        return;
    }
    // The cell stretches its picture; done here once, not on every paint.
    m_pixmap = QPixmap::fromImage(
        m_image.size() == size() ? m_image : m_image.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void SelectorCell::setBorder(bool on)
{
    if (m_border == on)
        return;
    m_border = on;
    update();
}

void SelectorCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!m_pixmap.isNull())
        p.drawPixmap(0, 0, m_pixmap);
    if (m_border) {
        // The border takes the window's text colour at paint time, so it stays visible on either
        // background; a colour change must therefore repaint the cells.
        p.setPen(QPen(parentWidget()->palette().color(QPalette::WindowText), 1));
        p.setBrush(Qt::NoBrush);
        // A one-pixel outline reaches one pixel past the rectangle's width and height: a 100 by
        // 100 cell needs 99 by 99, or its right and bottom edges would be clipped.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void SelectorCell::resizeEvent(QResizeEvent*)
{
    // A cell without a picture has a pixmap of size 0 by 0, so it comes through here too, and
    // rescale leaves it empty.
    if (m_pixmap.size() != size())
        rescale();
}

void SelectorCell::mouseMoveEvent(QMouseEvent*)
{
    if (onHover)
        onHover(m_index);
}

void SelectorCell::mouseReleaseEvent(QMouseEvent* e)
{
    // The widget pressed receives the release wherever it happens, so the position is tested:
    // dragging off the cell before letting go is no click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onClick)
        onClick(m_index);
}

void SelectorCell::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && onDoubleClick)
        onDoubleClick(m_index);
}

// --- PlaylistSelectorWindow ------------------------------------------------------------

PlaylistSelectorWindow::PlaylistSelectorWindow(const SelectorLinks& core, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool), c(core), m_logic(core, *this)
{
    setWindowTitle(QStringLiteral("Tonvik Visual Playlist Selector"));
    // Closing the selector must not count as closing the application's last window, which would
    // quit it.
    setAttribute(Qt::WA_QuitOnClose, false);
    setMouseTracking(true);
    // The designed lefts of the bottom row leave room for a small face only.
    QFont small(QStringLiteral("Liberation Sans"));
    small.setPointSize(8);
    setFont(small);

    for (int k = 0; k < PlaylistSelector::Cells; ++k) {
        auto* cell = new SelectorCell(k, this);
        cell->onHover = [this](int i) { m_logic.Hover(i); };
        cell->onClick = [this](int i) { m_logic.SelectPic(i); };
        // Selects first, so that the load acts on the cell under the mouse and not on an earlier
        // choice.
        cell->onDoubleClick = [this](int i) {
            m_logic.SelectPic(i);
            m_logic.LoadSelected();
        };
        cell->hide();
        m_cells[size_t(k)] = cell;
    }

    PlayList = new QListWidget(this);
    PlayList->setUniformItemSizes(true);
    PlayList->setSelectionMode(QAbstractItemView::SingleSelection);
    PlayList->addItem(QStringLiteral("*"));

    lPlHeader = new QLabel(QStringLiteral("Selected Playlist:"), this);
    PName = new QLabel(this);
    lPgStat = new QLabel(this);
    lblVPS = new QLabel(QStringLiteral("Tonvik Visual Playlist Selector"), this);
    QFont big = lblVPS->font();
    big.setPointSize(18);
    lblVPS->setFont(big);

    chkSetDef = new QCheckBox(QStringLiteral("Set as Default"), this);
    connect(chkSetDef, &QCheckBox::toggled, this, [this](bool on) { m_logic.SetDef = on; });

    auto button = [this](const char* caption, auto slot) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    cCancel = button("&Cancel", [this] { m_logic.Cancel(); });
    cPrev = button("Pg &Up", [this] { m_logic.PageUp(); });
    cNext = button("Pg &Dn", [this] { m_logic.PageDown(); });
    // The selector's own questions stand over it, not over the main window,
    // which would otherwise be brought up over the selector when they close.
    cSelDir = button("&Select Dir", [this] {
        DialogOwner own(&c.dialogs, this);
        m_logic.SelectDir();
    });
    cmdBg = button("Bg", [this] { SwapColours(); });
    cmdPrnt = button("Prnt", [this] { PrintWindow(); });
    cLoad = button("&Load", [this] {
        DialogOwner own(&c.dialogs, this);
        m_logic.LoadSelected();
    });

    // Fixed colours: the header green, the page status yellow, the preview green.
    setColours(lPlHeader, Green, Qt::black);
    setText(lPgStat, Yellow);
    // Comes before frameColour below, which copies the text colour that this puts in the window's
    // palette.
    applyColours();
    setColours(PlayList, Qt::black, Green);
    // A plain line round the preview, so its place shows while it is empty.
    PlayList->setFrameStyle(QFrame::Box | QFrame::Plain);
    PlayList->setLineWidth(1);
    PlayList->setForegroundRole(QPalette::WindowText);
    frameColour();
}

// The list's entries are drawn with Text and its frame with WindowText, so the frame can follow
// the window while the entries keep another colour. Call it after setColours on the list, which
// overwrites WindowText.
void PlaylistSelectorWindow::frameColour()
{
    QPalette p = PlayList->palette();
    p.setColor(QPalette::WindowText, palette().color(QPalette::WindowText));
    PlayList->setPalette(p);
}

PlaylistSelectorWindow::~PlaylistSelectorWindow()
{
    // Override cursors are stacked for the whole application; any left by this window would stay
    // on over the others after it is gone.
    while (m_cursorDepth > 0)
        setBusyCursor(false);
}

void PlaylistSelectorWindow::Open()
{
    m_logic.Open([this] {
        // Without a window manager nothing maximizes: start at the full work area.
        if (QScreen* s = screen())
            setGeometry(s->availableGeometry());
        showMaximized();
        raise(); // above the main window, which was just activated by the click that opened us
        activateWindow();
        QCoreApplication::processEvents(); // the maximized size arrives
        // Comes after the events have run, because the layout is worked out from the width and
        // height the window has now.
        layoutControls();
    });
}

// The picture grid takes a square part on the left, the preview the rest. At 1920 by 1080, T is
// 1045, G is 985 / 4 = 246 and L is 1004, which leaves the preview 916 wide; the pictures are 236
// square.
void PlaylistSelectorWindow::layoutControls()
{
    const int SW = width(), SH = height();
    const int T = SH - 35;
    const int G = (T - 60) / 4;
    const int L = 4 * G + 20;
    const int W = qMax(0, SW - L);
    // Twips per pixel, used as divisors, so neither may be zero. At 15, the usual value at 96 dpi,
    // the buttons are 375 / 15 = 25 pixels high and end 10 above the window's lower edge.
    const int tx = c.twips.x(), ty = c.twips.y();
    auto px = [tx](int twips) { return twips / tx; };
    const int bh = 375 / ty;

    cLoad->setGeometry(L, T, W, bh);
    cCancel->setGeometry(px(75), T, px(825), bh);
    cPrev->setGeometry(px(960), T, px(705), bh);
    cNext->setGeometry(px(1695), T, px(795), bh);
    cSelDir->setGeometry(px(2535), T, px(900), bh);
    cmdBg->setGeometry(px(4890), T, px(420), bh);
    cmdPrnt->setGeometry(px(5325), T, px(495), bh);
    chkSetDef->setGeometry(px(3510), T + 4, px(1350), 255 / ty);
    lPgStat->setGeometry(px(75), T - 16, qMax(0, 4 * G), 225 / ty);
    lblVPS->setGeometry(5, 0, qMax(0, 4 * G), 35);
    lPlHeader->setGeometry(L, 5, W, 255 / ty);
    PName->setGeometry(L, 23, W, 300 / ty);
    PlayList->setGeometry(L, 45, W, qMax(0, T - 60));

    // Ten pixels of each grid step are the gap. A window too low for the grid gives side 0, an
    // empty size, for which the cells hold no pixmap.
    const int side = qMax(0, G - 10);
    m_cellSize = QSize(side, side);
    // k % 4 is the column and k / 4 the row: with G at 246, cell 5 lies at x 251, y 281.
    for (int k = 0; k < PlaylistSelector::Cells; ++k)
        m_cells[size_t(k)]->setGeometry(G * (k % 4) + 5, G * (k / 4) + 35, side, side);
}

void PlaylistSelectorWindow::resizeEvent(QResizeEvent*)
{
    // A window manager can finish maximizing after the first layout.
    layoutControls();
}

// Leaves the preview list and the two fixed-colour labels alone; whoever changes m_black later has
// to colour the list and its frame as well.
void PlaylistSelectorWindow::applyColours()
{
    const QColor back = m_black ? QColor(Qt::black) : QColor(Qt::white);
    const QColor text = m_black ? QColor(Qt::white) : QColor(Qt::black);
    setColours(this, back, text);
    setColours(chkSetDef, back, text);
    QPalette box = chkSetDef->palette();
    box.setColor(QPalette::Button, back);    // some styles fill the caption with it
    box.setColor(QPalette::Base, Qt::white); // the tick box stays visible on black
    box.setColor(QPalette::Text, Qt::black);
    chkSetDef->setPalette(box);
    setText(lblVPS, text);
    setText(PName, text);
    update();
}

// The preview is green until the first swap; from then on it is black and white like the window.
// frameColour follows both colour changes because it reads the new window palette and corrects the
// list's.
void PlaylistSelectorWindow::SwapColours()
{
    m_black = !m_black;
    applyColours();
    setColours(PlayList, m_black ? QColor(Qt::black) : QColor(Qt::white),
               m_black ? QColor(Qt::white) : QColor(Qt::black));
    frameColour();
    for (SelectorCell* cell : m_cells)
        cell->update();
}

bool PlaylistSelectorWindow::PrintTo(QPagedPaintDevice& printer)
{
    // Taken before the painter starts, and as an image, so the scaling to the page works from the
    // window's own pixels.
    const QImage shot = grab().toImage();
    QPainter p;
    if (!p.begin(&printer))
        return false;
    p.setRenderHint(QPainter::LosslessImageRendering);
    const QSize page(p.device()->width(), p.device()->height());
    // The largest size that fits with the proportions kept: 1920 by 1080 on a page of 3000 by 2000
    // becomes 3000 by 1687, drawn from the top left corner.
    const QSize fit = shot.size().scaled(page, Qt::KeepAspectRatio);
    p.drawImage(QRect(QPoint(0, 0), fit), shot);
    return p.end();
}

void PlaylistSelectorWindow::PrintWindow()
{
    const QPrinterInfo def = QPrinterInfo::defaultPrinter();
    QPrinter printer(QPrinter::HighResolution);
    // Stays empty when there is a printer; the message at the end uses this to tell whether a file
    // was written.
    QString pdf;
    if (!def.isNull()) {
        printer.setPrinterName(def.printerName());
    } else {
        QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (docs.isEmpty())
            docs = QDir::homePath();
        QDir().mkpath(docs);
        pdf = freeName(docs, QStringLiteral("Tonvik Visual Playlist Selector"));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    }
    // Has to be set before PrintTo starts painting, which is when the page takes its shape and the
    // image is fitted to it.
    printer.setPageOrientation(QPageLayout::Landscape);
    const bool ok = PrintTo(printer);
    DialogOwner own(&c.dialogs, this);
    if (!ok)
        c.dialogs.message(QStringLiteral("Unable to print!"));
    else if (!pdf.isEmpty())
        c.dialogs.message(QStringLiteral("No printer found. The window was saved as ") + pdf);
}

void PlaylistSelectorWindow::keyPressEvent(QKeyEvent* e)
{
    // Escape takes the way of the Cancel button instead of closing directly, so it is refused
    // during a load and the main window's on-top state is restored.
    if (e->key() == Qt::Key_Escape) {
        m_logic.Cancel();
        return;
    }
    QWidget::keyPressEvent(e);
}

void PlaylistSelectorWindow::mouseMoveEvent(QMouseEvent* e)
{
    // The cells keep their own mouse moves, so one that arrives here is not over a picture, and
    // the last border is taken off.
    m_logic.Hover(PlaylistSelector::NoPic);
    QWidget::mouseMoveEvent(e);
}

void PlaylistSelectorWindow::closeEvent(QCloseEvent* e)
{
    // Refused while a folder or page loads. The logic's own close passes this test because it
    // waits until nothing is running.
    if (!m_logic.CanClose())
        e->ignore();
    else
        e->accept();
}

// --- PlaylistSelectorView -----------------------------------------------------------------

void PlaylistSelectorWindow::showCell(int k, const QImage& picture, const QString& tip)
{
    // k indexes the array unchecked, so callers must stay within 0 to 15.
    SelectorCell* cell = m_cells[size_t(k)];
    cell->setPicture(picture);
    cell->setToolTip(tip);
    cell->show();
}

void PlaylistSelectorWindow::hideCell(int k)
{
    m_cells[size_t(k)]->hide();
}

void PlaylistSelectorWindow::setCellBorder(int k, bool on)
{
    m_cells[size_t(k)]->setBorder(on);
}

void PlaylistSelectorWindow::setPageText(const QString& text)
{
    lPgStat->setText(text);
}

void PlaylistSelectorWindow::setPName(const QString& text)
{
    PName->setText(text);
}

void PlaylistSelectorWindow::setPlayList(const QStringList& lines)
{
    PlayList->clear();
    PlayList->addItems(lines);
}

// Each call with on pushes a cursor and needs one call without it. m_cursorDepth counts this
// window's pushes, so a surplus call cannot take off a cursor set elsewhere.
void PlaylistSelectorWindow::setBusyCursor(bool on)
{
    if (on) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++m_cursorDepth;
    } else if (m_cursorDepth > 0) {
        QApplication::restoreOverrideCursor();
        --m_cursorDepth;
    }
}

void PlaylistSelectorWindow::letEventsRun()
{
    QCoreApplication::processEvents();
}

void PlaylistSelectorWindow::closeWindow()
{
    // Goes through closeEvent like any other close, so the logic must no longer be busy when it
    // asks for this.
    close();
}

} // namespace tonvik
