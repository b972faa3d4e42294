#include "windows/TrackInfoWindow.h"

#include "common/Paths.h"
#include "common/NumberText.h"
#include "mediainfo/MediaInfo.h"
#include "mediainfo/TagFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tonvik {

TrackInfoWindow::TrackInfoWindow(const MediaInfo& info, int twipX, Links links, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_info(info),
      m_links(std::move(links))
{
    setWindowTitle(QStringLiteral("Track Info"));
    setWindowIcon(QApplication::windowIcon());
    setAttribute(Qt::WA_QuitOnClose, false);

    auto box = [this](int limit) {
        auto* e = new QLineEdit(this);
        if (limit > 0)
            e->setMaxLength(limit);
        return e;
    };
    txtFileName = box(0);
    txtFileName->setReadOnly(true);
    txtTitle = box(30);
    txtArtist = box(30);
    txtAlbum = box(30);
    txtYear = box(4);
    txtTrack = box(2);
    txtComment = box(29);
    cboGenre = new QComboBox(this);
    cboGenre->setEditable(false);
    cboGenre->addItems(genreNames());

    imgCover = new QLabel(this);
    const int side = 2100 / qMax<int>(1, twipX);
    imgCover->setFixedSize(side, side);
    imgCover->setFrameShape(QFrame::Box);
    imgCover->setScaledContents(true);
    imgCover->setToolTip(QStringLiteral("Album Cover"));

    cbEdit = new QCheckBox(QStringLiteral("Edit"), this);
    cmdCurrent = new QPushButton(QStringLiteral("Current"), this);
    cmdSave = new QPushButton(QStringLiteral("Save"), this);
    cmdSave->setEnabled(false);
    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    auto* hint = new QLabel(
        QStringLiteral("Click \"Edit\" to avoid tag updates. Click \"Current\" to load tag from current song."), this);
    hint->setWordWrap(true);

    auto* grid = new QGridLayout;
    int row = 0;
    auto addRow = [&](const char* caption, QWidget* w) {
        grid->addWidget(new QLabel(QLatin1String(caption), this), row, 0);
        grid->addWidget(w, row, 1);
        ++row;
    };
    addRow("File", txtFileName);
    addRow("Title", txtTitle);
    addRow("Artist", txtArtist);
    addRow("Album", txtAlbum);
    addRow("Year", txtYear);
    addRow("Track", txtTrack);
    addRow("Comment", txtComment);
    addRow("Genre", cboGenre);
    grid->addWidget(imgCover, 1, 2, 7, 1, Qt::AlignTop);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cbEdit);
    buttons->addStretch();
    buttons->addWidget(cmdCurrent);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdOk);

    auto* top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addWidget(hint);
    top->addLayout(buttons);
    top->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOk, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdCurrent, &QPushButton::clicked, this, &TrackInfoWindow::getInfo);
    connect(cmdSave, &QPushButton::clicked, this, &TrackInfoWindow::saveIdTag);
    connect(cbEdit, &QCheckBox::toggled, this, [this](bool on) { cmdSave->setEnabled(on && !m_saving); });

    refreshTimer.setInterval(2000);
    connect(&refreshTimer, &QTimer::timeout, this, &TrackInfoWindow::refreshTick);
    refreshTimer.start();
}

void TrackInfoWindow::setLimits(bool rich)
{
    // The widths belong to ID3v1; a richer tag takes whole texts, dates,
    // totals and genres of its own.
    txtTitle->setMaxLength(rich ? 32767 : 30);
    txtArtist->setMaxLength(rich ? 32767 : 30);
    txtAlbum->setMaxLength(rich ? 32767 : 30);
    txtComment->setMaxLength(rich ? 32767 : 29);
    txtYear->setMaxLength(rich ? 32 : 4);
    txtTrack->setMaxLength(rich ? 16 : 2);
    cboGenre->setEditable(rich);
}

void TrackInfoWindow::getInfo()
{
    const TagBoxes b = m_info.infoBoxes();
    setLimits(b.rich);
    // Another song's boxes never stand beside the last one's cover.
    if (b.fileName != txtFileName->text() && coverFile != b.fileName) {
        imgCover->clear();
        coverFile.clear();
    }
    txtFileName->setText(b.fileName);
    txtTitle->setText(b.title);
    txtArtist->setText(b.artist);
    txtAlbum->setText(b.album);
    txtYear->setText(b.year);
    txtComment->setText(b.comment);
    // The limit holds back typing only: a track up to 255 shows all its digits,
    // so a save gives back the number the tag had.
    txtTrack->setMaxLength(qMax(txtTrack->maxLength(), int(b.track.size())));
    txtTrack->setText(b.track);
    cboGenre->setCurrentIndex(b.genrePos);
    if (b.rich)
        cboGenre->setEditText(b.genre);
    m_shown = boxes();
    setCover();
}

void TrackInfoWindow::setCover()
{
    const QString album = trimBlanks(txtAlbum->text());
    if (album.isEmpty())
        return; // the picture shown stays
    const QString file = tagCoverFile(getDir(txtFileName->text()), trimBlanks(txtArtist->text()), album);
    if (file == coverFile && !file.isEmpty())
        return; // already shown: no second decode
    QPixmap pic;
    if (!file.isEmpty())
        pic.load(file);
    if (pic.isNull()) {
        // No picture file: the cover stored in the music file itself.
        const QString song = txtFileName->text();
        if (song == coverFile && !song.isEmpty())
            return;
        pic = QPixmap::fromImage(QImage::fromData(readTrackTags(song, true).cover));
        if (!pic.isNull()) {
            imgCover->setPixmap(pic);
            coverFile = song;
            return;
        }
    }
    if (pic.isNull()) {
        imgCover->clear();
        coverFile.clear();
    } else {
        imgCover->setPixmap(pic);
        coverFile = file;
    }
}

TagBoxes TrackInfoWindow::boxes() const
{
    TagBoxes b;
    b.fileName = txtFileName->text();
    b.title = txtTitle->text();
    b.artist = txtArtist->text();
    b.album = txtAlbum->text();
    b.year = txtYear->text();
    b.track = txtTrack->text();
    b.comment = txtComment->text();
    b.rich = cboGenre->isEditable();
    b.genre = cboGenre->currentText();
    b.genrePos = b.rich ? cboGenre->findText(b.genre, Qt::MatchFixedString) : cboGenre->currentIndex();
    if (b.rich && b.genrePos < 0)
        b.genrePos = 0; // a genre of its own: none in the ID3v1 list
    return b;
}

void TrackInfoWindow::saveIdTag()
{
    if (m_saving)
        return;
    const TagBoxes now = boxes();
    // Only boxes of the file shown count as shown: a save names its file.
    TagSaveRequest request{now, m_shown.fileName == now.fileName ? std::optional(m_shown) : std::nullopt};
    m_saving = true;
    cmdSave->setEnabled(false);
    QPointer<TrackInfoWindow> self(this);
    m_links.save(request, [self, now](const SaveOutcome& out) {
        if (!self)
            return;
        self->m_saving = false;
        self->cmdSave->setEnabled(self->cbEdit->isChecked());
        if (out.result == TagWrite::Updated || out.result == TagWrite::Added)
            self->m_shown = now;
        // The player's file: the refresh pauses, and comes back only with playback.
        if (out.releasedPlayer) {
            if (out.resumed)
                self->refreshTimer.start();
            else
                self->refreshTimer.stop();
        }
    });
}

void TrackInfoWindow::refreshTick()
{
    if (cbEdit->isChecked())
        return;
    if (txtFileName->text() != m_links.songPath())
        getInfo();
}

} // namespace tonvik
