/*
 * Shows a four by four grid of playlist pictures and passes clicks, hovering and buttons on to
 * m_logic. The logic answers through the PlaylistSelectorView methods, which change the cells,
 * labels, preview list and cursor, so this class holds little state beyond colours, cell size and
 * cursor depth. layoutControls() computes all geometry from the window size and records the cell
 * size that cellSize() reports. Closing is subject to the logic's consent, whichever way it is
 * requested.
 */
#include "windows/PlaylistSelectorWindow.h"

#include "common/Twips.h"
#include "platform/Dialogs.h"
#include "windows/SelectorCell.h"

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

const QColor kGreen(0, 255, 0);
const QColor kYellow(255, 255, 0);

// Sets both role pairs because labels draw with Window and WindowText while lists draw with Base
// and Text. Auto-fill makes a child widget paint its own background instead of letting the window
// show through.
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

// Changes the text colour only; the background roles and auto-fill stay as they were, so a label
// keeps showing the window behind it.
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

// m_logic receives *this before any child widget exists, so its view calls are usable only once
// the constructor body has created them.
PlaylistSelectorWindow::PlaylistSelectorWindow(const SelectorLinks& core, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool), m_links(core), m_logic(core, *this)
{
    setWindowTitle(QStringLiteral("Tonvik Visual Playlist Selector"));
    setAttribute(Qt::WA_QuitOnClose, false);
    // Without tracking, Qt sends move events only while a button is held, and mouseMoveEvent()
    // could not clear the hover.
    setMouseTracking(true);
    // The designed lefts of the bottom row leave room for a small face only.
    QFont small(QStringLiteral("Liberation Sans"));
    small.setPointSize(8);
    setFont(small);

    for (int k = 0; k < PlaylistSelector::kCells; ++k) {
        auto* cell = new SelectorCell(k, this);
        connect(cell, &SelectorCell::hovered, this, [this](int i) { m_logic.hover(i); });
        connect(cell, &SelectorCell::clicked, this, [this](int i) { m_logic.selectCell(i); });
        // Selects first, so that loadSelected() acts on the cell that was double-clicked.
        connect(cell, &SelectorCell::doubleClicked, this, [this](int i) {
            m_logic.selectCell(i);
            m_logic.loadSelected();
        });
        // Cells stay hidden until showCell() gives them a picture.
        cell->hide();
        m_cells[size_t(k)] = cell;
    }

    m_previewList = new QListWidget(this);
    m_previewList->setUniformItemSizes(true);
    m_previewList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_previewList->addItem(QStringLiteral("*"));

    m_previewHeader = new QLabel(QStringLiteral("Selected Playlist:"), this);
    m_playlistNameLabel = new QLabel(this);
    m_pageLabel = new QLabel(this);
    m_titleLabel = new QLabel(QStringLiteral("Tonvik Visual Playlist Selector"), this);
    QFont big = m_titleLabel->font();
    big.setPointSize(18);
    m_titleLabel->setFont(big);

    m_setDefaultCheck = new QCheckBox(QStringLiteral("Set as Default"), this);
    connect(m_setDefaultCheck, &QCheckBox::toggled, &m_logic, &PlaylistSelector::setFolderAsDefault);

    auto button = [this](const char* caption, auto slot) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    m_cancelButton = button("&Cancel", [this] { m_logic.cancel(); });
    m_previousPageButton = button("Pg &Up", [this] { m_logic.pageUp(); });
    m_nextPageButton = button("Pg &Dn", [this] { m_logic.pageDown(); });
    // The selector's own questions stand over it, not over the main window,
    // which would otherwise be brought up over the selector when they close.
    // A window manager may still hand the focus to the main window when the
    // question goes, so the selector comes forward again.
    m_selectDirButton = button("&Select Dir", [this] {
        {
            // The inner braces end this owner before comeForward() runs, so the selector is raised
            // after the dialog ownership has been released.
            DialogOwner own(&m_links.dialogs, this);
            m_logic.selectDir();
        }
        comeForward();
    });
    m_backgroundButton = button("Bg", [this] { swapColours(); });
    m_printButton = button("Prnt", [this] { printWindow(); });
    m_loadButton = button("&Load", [this] {
        DialogOwner own(&m_links.dialogs, this);
        m_logic.loadSelected();
    });

    // Fixed colours: the header green, the page status yellow, the preview green.
    setColours(m_previewHeader, kGreen, Qt::black);
    setText(m_pageLabel, kYellow);
    applyColours();
    // Follows applyColours(), which leaves the preview list alone, and precedes frameColour(),
    // because setColours() would overwrite the frame's colour.
    setColours(m_previewList, Qt::black, kGreen);
    // A plain line round the preview, so its place shows while it is empty.
    m_previewList->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_previewList->setLineWidth(1);
    m_previewList->setForegroundRole(QPalette::WindowText);
    frameColour();
}

// The list draws its frame with WindowText and its entries with Text, so the frame can match the
// window while the entries keep their own colour. setColours() sets both roles alike, so this must
// run after each such call on the list.
void PlaylistSelectorWindow::frameColour()
{
    QPalette p = m_previewList->palette();
    p.setColor(QPalette::WindowText, palette().color(QPalette::WindowText));
    m_previewList->setPalette(p);
}

PlaylistSelectorWindow::~PlaylistSelectorWindow()
{
    // Override cursors belong to the whole application. Any still pushed by this window would
    // otherwise leave the wait cursor showing after it is gone.
    while (m_cursorDepth > 0)
        setBusyCursor(false);
}

void PlaylistSelectorWindow::open()
{
    // The logic decides when to run this callback. Once it has finished, the window has its
    // geometry and cellSize() holds a real value.
    m_logic.open([this] {
        // Without a window manager nothing maximizes: start at the full work area.
        if (QScreen* s = screen())
            setGeometry(s->availableGeometry());
        showMaximized();
        comeForward();    // above the main window, which was just activated by the click that opened us
        layoutControls(); // again on the resize a window manager sends
    });
}

void PlaylistSelectorWindow::comeForward()
{
    raise();
    activateWindow();
}

// The grid is sized from the height alone. At 1920 x 1080 with 15 twips per pixel, t is 1045, g is
// 246, l is 1004 and w is 916, so the right-hand column starts just past four cells of 246. The
// button row mixes this with designed twip positions: 375 twips give a height of 25 pixels. Both
// twip values must be non-zero, as they are divisors.
void PlaylistSelectorWindow::layoutControls()
{
    const int sw = width(), sh = height();
    const int t = sh - 35;
    const int g = (t - 60) / 4;
    const int l = 4 * g + 20;
    const int w = qMax(0, sw - l);
    const int tx = m_links.twips.x(), ty = m_links.twips.y();
    auto px = [tx](int twips) { return twips / tx; };
    const int bh = 375 / ty;

    m_loadButton->setGeometry(l, t, w, bh);
    m_cancelButton->setGeometry(px(75), t, px(825), bh);
    m_previousPageButton->setGeometry(px(960), t, px(705), bh);
    m_nextPageButton->setGeometry(px(1695), t, px(795), bh);
    m_selectDirButton->setGeometry(px(2535), t, px(900), bh);
    m_backgroundButton->setGeometry(px(4890), t, px(420), bh);
    m_printButton->setGeometry(px(5325), t, px(495), bh);
    m_setDefaultCheck->setGeometry(px(3510), t + 4, px(1350), 255 / ty);
    m_pageLabel->setGeometry(px(75), t - 16, qMax(0, 4 * g), 225 / ty);
    m_titleLabel->setGeometry(5, 0, qMax(0, 4 * g), 35);
    m_previewHeader->setGeometry(l, 5, w, 255 / ty);
    m_playlistNameLabel->setGeometry(l, 23, w, 300 / ty);
    // The qMax() calls keep sizes from going negative in a very small window; here that happens
    // below a height of 95.
    m_previewList->setGeometry(l, 45, w, qMax(0, t - 60));

    const int side = qMax(0, g - 10);
    m_cellSize = QSize(side, side);
    // Cells run left to right, then down. With g at 246, cell 5 is in column 1, row 1, at x 251
    // and y 281, with sides of 236.
    for (int k = 0; k < PlaylistSelector::kCells; ++k)
        m_cells[size_t(k)]->setGeometry(g * (k % 4) + 5, g * (k / 4) + 35, side, side);
}

void PlaylistSelectorWindow::resizeEvent(QResizeEvent*)
{
    // A window manager can finish maximizing after the first layout.
    layoutControls();
}

// Recolours the window and the parts that follow it. The preview list, its header and the yellow
// page label have colours of their own and are not touched.
void PlaylistSelectorWindow::applyColours()
{
    const QColor back = m_black ? QColor(Qt::black) : QColor(Qt::white);
    const QColor text = m_black ? QColor(Qt::white) : QColor(Qt::black);
    setColours(this, back, text);
    setColours(m_setDefaultCheck, back, text);
    // Starts from the palette setColours() has just written; doing this earlier would let that
    // call overwrite the white tick box.
    QPalette box = m_setDefaultCheck->palette();
    box.setColor(QPalette::Button, back);    // some styles fill the caption with it
    box.setColor(QPalette::Base, Qt::white); // the tick box stays visible on black
    box.setColor(QPalette::Text, Qt::black);
    m_setDefaultCheck->setPalette(box);
    setText(m_titleLabel, text);
    setText(m_playlistNameLabel, text);
    update();
}

void PlaylistSelectorWindow::swapColours()
{
    m_black = !m_black;
    applyColours();
    // The list now takes the window's pair of colours, so the green entries it starts with do not
    // return on a second swap.
    setColours(m_previewList, m_black ? QColor(Qt::black) : QColor(Qt::white),
               m_black ? QColor(Qt::white) : QColor(Qt::black));
    frameColour();
    for (SelectorCell* cell : m_cells)
        cell->update();
}

// Scales a snapshot of the window to the largest size that fits the page and draws it from the top
// left corner. A 1920 x 1080 shot on a 3000 x 2000 page becomes 3000 x 1687. Returns false if
// painting cannot begin or end.
bool PlaylistSelectorWindow::printTo(QPagedPaintDevice& printer)
{
    const QImage shot = grab().toImage();
    QPainter p;
    if (!p.begin(&printer))
        return false;
    // Asks for lossless images, so a PDF does not store the small text of the snapshot as JPEG.
    p.setRenderHint(QPainter::LosslessImageRendering);
    const QSize page(p.device()->width(), p.device()->height());
    const QSize fit = shot.size().scaled(page, Qt::KeepAspectRatio);
    p.drawImage(QRect(QPoint(0, 0), fit), shot);
    return p.end();
}

void PlaylistSelectorWindow::printWindow()
{
    const QPrinterInfo def = QPrinterInfo::defaultPrinter();
    QPrinter printer(QPrinter::HighResolution);
    QString pdf;
    if (!def.isNull()) {
        printer.setPrinterName(def.printerName());
    } else {
        QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (docs.isEmpty())
            docs = QDir::homePath();
        // The reported documents folder may not exist yet, and the PDF needs a folder to be
        // written into.
        QDir().mkpath(docs);
        pdf = freeName(docs, QStringLiteral("Tonvik Visual Playlist Selector"));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    }
    // Has to precede printTo(), since the page layout must be settled before the painter begins.
    printer.setPageOrientation(QPageLayout::Landscape);
    const bool ok = printTo(printer);
    {
        // `pdf` is empty when a real printer was used, so a successful print there shows no
        // message; only a failure or a saved PDF is reported.
        DialogOwner own(&m_links.dialogs, this);
        if (!ok)
            m_links.dialogs.message(QStringLiteral("Unable to print!"));
        else if (!pdf.isEmpty())
            m_links.dialogs.message(QStringLiteral("No printer found. The window was saved as ") + pdf);
    }
    comeForward();
}

void PlaylistSelectorWindow::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        m_logic.cancel();
        return;
    }
    QWidget::keyPressEvent(e);
}

void PlaylistSelectorWindow::mouseMoveEvent(QMouseEvent* e)
{
    // A move that reaches the window itself clears the hover; cells report theirs through their
    // hovered signal.
    m_logic.hover(PlaylistSelector::kNoCell);
    QWidget::mouseMoveEvent(e);
}

// The logic can refuse, and the window then stays open. closeWindow() goes through close() and so
// meets the same test.
void PlaylistSelectorWindow::closeEvent(QCloseEvent* e)
{
    if (!m_logic.canClose())
        e->ignore();
    else
        e->accept();
}

// --- PlaylistSelectorView -----------------------------------------------------------------

void PlaylistSelectorWindow::showCell(int k, const QImage& picture, const QString& tip)
{
    // k indexes the array directly and must lie between 0 and kCells - 1, as in the other cell
    // methods.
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
    m_pageLabel->setText(text);
}

void PlaylistSelectorWindow::setPlaylistName(const QString& text)
{
    m_playlistNameLabel->setText(text);
}

void PlaylistSelectorWindow::setPlayList(const QStringList& lines)
{
    // Replaces the whole preview, including the initial "*"; an empty list leaves it blank.
    m_previewList->clear();
    m_previewList->addItems(lines);
}

// Qt stacks override cursors, so m_cursorDepth counts this window's own. Two calls with true and
// one with false leave a depth of 1 and the wait cursor still showing. A surplus false is ignored,
// so it cannot remove a cursor set elsewhere.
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

void PlaylistSelectorWindow::closeWindow()
{
    close();
}

} // namespace tonvik
