#pragma once
// The Visual Playlist Selector window: full screen, frameless, a grid of
// sixteen playlist pictures with the preview list on the right.
#include "selector/PlaylistSelector.h"

#include <QImage>
#include <QWidget>

#include <array>

class QCheckBox;
class QLabel;
class QListWidget;
class QPagedPaintDevice;
class QPushButton;

namespace tonvik {

class SelectorCell;

class PlaylistSelectorWindow : public QWidget, public PlaylistSelectorView {
    Q_OBJECT
public:
    explicit PlaylistSelectorWindow(const SelectorLinks& c, QWidget* parent = nullptr);
    ~PlaylistSelectorWindow() override;

    // Maximizes, lays out and shows the start folder.
    void open();
    PlaylistSelector& logic() { return m_logic; }
    SelectorCell* cell(int k) const { return m_cells[size_t(k)]; }

    // "Bg": black on white or white on black.
    void swapColours();
    bool blackBackground() const { return m_black; }
    // "Prnt": the window's image onto the default printer, or into a PDF in
    // the user's documents folder when there is none.
    void printWindow();
    bool printTo(QPagedPaintDevice& printer);

    // The controls, for the tests.
    QListWidget* previewList() const { return m_previewList; }
    QLabel* previewHeader() const { return m_previewHeader; }
    QLabel* playlistNameLabel() const { return m_playlistNameLabel; }
    QLabel* pageLabel() const { return m_pageLabel; }
    QLabel* titleLabel() const { return m_titleLabel; }
    QCheckBox* setDefaultCheck() const { return m_setDefaultCheck; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    QPushButton* previousPageButton() const { return m_previousPageButton; }
    QPushButton* nextPageButton() const { return m_nextPageButton; }
    QPushButton* selectDirButton() const { return m_selectDirButton; }
    QPushButton* backgroundButton() const { return m_backgroundButton; }
    QPushButton* printButton() const { return m_printButton; }
    QPushButton* loadButton() const { return m_loadButton; }

    // PlaylistSelectorView
    QSize cellSize() const override { return m_cellSize; }
    void showCell(int k, const QImage& picture, const QString& tip) override;
    void hideCell(int k) override;
    void setCellBorder(int k, bool on) override;
    void setPageText(const QString& text) override;
    void setPlaylistName(const QString& text) override;
    void setPlayList(const QStringList& lines) override;
    void setBusyCursor(bool on) override;
    void closeWindow() override;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void layoutControls();
    void comeForward();
    void applyColours();
    void frameColour();

    SelectorLinks m_links;
    PlaylistSelector m_logic;
    std::array<SelectorCell*, PlaylistSelector::kCells> m_cells{};
    QListWidget* m_previewList = nullptr;
    QLabel* m_previewHeader = nullptr;
    QLabel* m_playlistNameLabel = nullptr;
    QLabel* m_pageLabel = nullptr;
    QLabel* m_titleLabel = nullptr;
    QCheckBox* m_setDefaultCheck = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_previousPageButton = nullptr;
    QPushButton* m_nextPageButton = nullptr;
    QPushButton* m_selectDirButton = nullptr;
    QPushButton* m_backgroundButton = nullptr;
    QPushButton* m_printButton = nullptr;
    QPushButton* m_loadButton = nullptr;
    QSize m_cellSize;
    bool m_black = true;
    int m_cursorDepth = 0;
};

} // namespace tonvik
