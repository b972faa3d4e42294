/*
 * Shows one song's tags in edit boxes with its cover and writes them back on request. getInfo()
 * fills the boxes, keeps what they then hold in m_shown and ends in setCover(); the timer calls it
 * when the song path differs from the file shown, unless Edit is ticked. saveIdTag() passes the
 * boxes to the save link, with m_shown if it names the same file, and the callback updates
 * m_shown. m_coverFile remembers where the visible cover came from, a picture file or the song
 * itself.
 */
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
    // An open window of this kind does not keep the application running once the last of the
    // others closes.
    setAttribute(Qt::WA_QuitOnClose, false);

    auto box = [this](int limit) {
        auto* e = new QLineEdit(this);
        if (limit > 0)
            e->setMaxLength(limit);
        return e;
    };
    m_fileNameEdit = box(0);
    m_fileNameEdit->setReadOnly(true);
    m_titleEdit = box(30);
    m_artistEdit = box(30);
    m_albumEdit = box(30);
    m_yearEdit = box(4);
    m_trackEdit = box(2);
    m_commentEdit = box(29);
    m_genreBox = new QComboBox(this);
    m_genreBox->setEditable(false);
    m_genreBox->addItems(genreNames());

    m_coverLabel = new QLabel(this);
    // The side shrinks as twipX grows: 15 gives 140 pixels. The lower bound of 1 prevents a
    // division by zero.
    const int side = 2100 / qMax<int>(1, twipX);
    m_coverLabel->setFixedSize(side, side);
    m_coverLabel->setFrameShape(QFrame::Box);
    m_coverLabel->setScaledContents(true);
    m_coverLabel->setToolTip(QStringLiteral("Album Cover"));

    m_editCheck = new QCheckBox(QStringLiteral("Edit"), this);
    m_currentButton = new QPushButton(QStringLiteral("Current"), this);
    m_saveButton = new QPushButton(QStringLiteral("Save"), this);
    m_saveButton->setEnabled(false);
    m_okButton = new QPushButton(QStringLiteral("OK"), this);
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
    addRow("File", m_fileNameEdit);
    addRow("Title", m_titleEdit);
    addRow("Artist", m_artistEdit);
    addRow("Album", m_albumEdit);
    addRow("Year", m_yearEdit);
    addRow("Track", m_trackEdit);
    addRow("Comment", m_commentEdit);
    addRow("Genre", m_genreBox);
    // Spans rows 1 to 7, beside Title down to Genre.
    grid->addWidget(m_coverLabel, 1, 2, 7, 1, Qt::AlignTop);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_editCheck);
    buttons->addStretch();
    buttons->addWidget(m_currentButton);
    buttons->addWidget(m_saveButton);
    buttons->addWidget(m_okButton);

    auto* top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addWidget(hint);
    top->addLayout(buttons);
    top->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_okButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_currentButton, &QPushButton::clicked, this, &TrackInfoWindow::getInfo);
    connect(m_saveButton, &QPushButton::clicked, this, &TrackInfoWindow::saveIdTag);
    // Ticking Edit during a running save must not enable Save; the save's callback does that
    // afterwards.
    connect(m_editCheck, &QCheckBox::toggled, this, [this](bool on) { m_saveButton->setEnabled(on && !m_saving); });

    m_refreshTimer.setInterval(2000);
    connect(&m_refreshTimer, &QTimer::timeout, this, &TrackInfoWindow::refreshTick);
    m_refreshTimer.start();
}

void TrackInfoWindow::setLimits(bool rich)
{
    // The widths belong to ID3v1; a richer tag takes whole texts, dates,
    // totals and genres of its own.
    m_titleEdit->setMaxLength(rich ? 32767 : 30);
    m_artistEdit->setMaxLength(rich ? 32767 : 30);
    m_albumEdit->setMaxLength(rich ? 32767 : 30);
    m_commentEdit->setMaxLength(rich ? 32767 : 29);
    m_yearEdit->setMaxLength(rich ? 32 : 4);
    m_trackEdit->setMaxLength(rich ? 16 : 2);
    m_genreBox->setEditable(rich);
}

void TrackInfoWindow::getInfo()
{
    const TagBoxes b = m_info.infoBoxes();
    // The limits come first, as setText() cuts a text to the limit in force.
    setLimits(b.rich);
    // Another song's boxes never stand beside the last one's cover.
    if (b.fileName != m_fileNameEdit->text() && m_coverFile != b.fileName) {
        m_coverLabel->clear();
        // Forgotten together with the picture: a kept name could make setCover() return early and
        // leave the label empty.
        m_coverFile.clear();
    }
    m_fileNameEdit->setText(b.fileName);
    m_titleEdit->setText(b.title);
    m_artistEdit->setText(b.artist);
    m_albumEdit->setText(b.album);
    m_yearEdit->setText(b.year);
    m_commentEdit->setText(b.comment);
    // The limit holds back typing only: a track up to 255 shows all its digits,
    // so a save gives back the number the tag had.
    m_trackEdit->setMaxLength(qMax(m_trackEdit->maxLength(), int(b.track.size())));
    m_trackEdit->setText(b.track);
    m_genreBox->setCurrentIndex(b.genrePos);
    if (b.rich)
        m_genreBox->setEditText(b.genre);
    // A text longer than its box shows its beginning; the file box keeps the
    // end, where the file's own name is.
    for (QLineEdit* e : {m_titleEdit, m_artistEdit, m_albumEdit, m_yearEdit, m_trackEdit, m_commentEdit})
        e->setCursorPosition(0);
    // Read back from the boxes, not copied from b, so a text cut to its limit does not later look
    // like an edit.
    m_shown = boxes();
    setCover();
}

// Looks for a picture file by folder, artist and album, then for a cover inside the song, and
// clears the label if neither gives a picture.
void TrackInfoWindow::setCover()
{
    const QString album = trimBlanks(m_albumEdit->text());
    if (album.isEmpty())
        return; // the picture shown stays
    const QString file = tagCoverFile(getDir(m_fileNameEdit->text()), trimBlanks(m_artistEdit->text()), album);
    if (file == m_coverFile && !file.isEmpty())
        return; // already shown: no second decode
    QPixmap pic;
    // A file that fails to load leaves pic null, so the song's own cover gets its turn.
    if (!file.isEmpty())
        pic.load(file);
    if (pic.isNull()) {
        // No picture file: the cover stored in the music file itself.
        const QString song = m_fileNameEdit->text();
        // The visible cover was taken from this song, so it is not read and decoded again.
        if (song == m_coverFile && !song.isEmpty())
            return;
        pic = QPixmap::fromImage(QImage::fromData(readTrackTags(song, true).cover));
        if (!pic.isNull()) {
            m_coverLabel->setPixmap(pic);
            m_coverFile = song;
            return;
        }
    }
    if (pic.isNull()) {
        m_coverLabel->clear();
        m_coverFile.clear();
    } else {
        m_coverLabel->setPixmap(pic);
        m_coverFile = file;
    }
}

TagBoxes TrackInfoWindow::boxes() const
{
    TagBoxes b;
    b.fileName = m_fileNameEdit->text();
    b.title = m_titleEdit->text();
    b.artist = m_artistEdit->text();
    b.album = m_albumEdit->text();
    b.year = m_yearEdit->text();
    b.track = m_trackEdit->text();
    b.comment = m_commentEdit->text();
    // setLimits() makes the genre box editable for rich tags only, so that state serves as the
    // flag.
    b.rich = m_genreBox->isEditable();
    b.genre = m_genreBox->currentText();
    // A typed genre is matched without regard to case: "rock" finds a "Rock" in the list.
    b.genrePos = b.rich ? m_genreBox->findText(b.genre, Qt::MatchFixedString) : m_genreBox->currentIndex();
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
    // Set before the save starts, so the state is right even if the callback runs before save()
    // returns.
    m_saving = true;
    m_saveButton->setEnabled(false);
    // The window may be gone when the outcome arrives.
    QPointer<TrackInfoWindow> self(this);
    m_links.save(request, [self, now](const SaveOutcome& out) {
        if (!self)
            return;
        self->m_saving = false;
        // Edit may have been switched while the save ran, so its present state decides.
        self->m_saveButton->setEnabled(self->m_editCheck->isChecked());
        // On success m_shown becomes what was sent, not what the boxes hold by now. If the window
        // has moved to another song meanwhile, the file names differ and the next save goes
        // without it.
        if (out.result == TagWrite::Updated || out.result == TagWrite::Added)
            self->m_shown = now;
        // The player's file: the refresh pauses, and comes back only with playback.
        if (out.releasedPlayer) {
            if (out.resumed)
                self->m_refreshTimer.start();
            else
                self->m_refreshTimer.stop();
        }
    });
}

void TrackInfoWindow::refreshTick()
{
    // While Edit is ticked the boxes stay on their song, so typing is not replaced when another
    // song starts.
    if (m_editCheck->isChecked())
        return;
    if (m_fileNameEdit->text() != m_links.songPath())
        getInfo();
}

} // namespace tonvik
