/*
 * Builds the options page as two columns of group boxes and ties each control to the settings.
 * Edits are stored as they happen: a text change or a chosen start mode goes to the config at
 * once, so there is no separate save step. loadControls() runs the other way and fills the
 * controls from the config. The two directions share the loading() flag, which keeps the handlers
 * here from storing values that are only being displayed.
 */
#include "windows/OptionsPage.h"

#include "common/Paths.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tonvik {

namespace {

// The folder a picker starts in for a box that may hold a file or a folder.
QString startFolder(const QString& text)
{
    // An existing folder is used as it stands. Other text, such as a file path or a folder that is
    // gone, goes through getDir() first.
    return dirExists(text) ? text : getDir(text);
}

} // namespace

OptionsPage::OptionsPage(PreferencesLinks links, QWidget* parent) : PreferencesPage(links, parent)
{
    auto* playback = new QGroupBox(QStringLiteral("Continuous Playback"), this);
    auto* overlapCaption = caption("Overlap (milliseconds):", playback);
    m_overlapEdit = textBox("PBOverlap", 4, playback);
    // Caps the box at the width of five zeros in its own font plus 12 pixels; the stretch in the
    // row takes the remaining space.
    m_overlapEdit->setMaximumWidth(m_overlapEdit->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    // textChanged also fires for setText(), so without the loading() test, filling the box in
    // loadControls() would write the setting back.
    connect(m_overlapEdit, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!loading())
            m_links.config.set(&Config::playbackOverlap, overlapFromText(t));
    });
    auto* pl = new QHBoxLayout(playback);
    pl->addWidget(overlapCaption);
    pl->addWidget(m_overlapEdit);
    pl->addStretch(1);

    auto* misc = new QGroupBox(QStringLiteral("Misc"), this);
    auto* ml = new QVBoxLayout(misc);
    ml->setSpacing(1);
    for (const char* n : {"cbTimeFmt", "cbClrPl", "cbAutoPlay", "cbScrollName", "cbTagCover", "cbFriendly"})
        ml->addWidget(makeCheck(n, misc));

    auto* ext = new QGroupBox(QStringLiteral("DirAdd Extensions"), this);
    m_extensionsEdit = textBox("ValExt", 0, ext);
    connect(m_extensionsEdit, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!loading())
            m_links.config.set(&Config::validExtensions, extensionsFromText(t));
    });
    (new QHBoxLayout(ext))->addWidget(m_extensionsEdit);

    QWidget* startup = buildStartup();
    auto* shutdown = new QGroupBox(QStringLiteral("Shutdown"), this);
    QCheckBox* savePos = makeCheck("cbSaveWin", shutdown);
    (new QVBoxLayout(shutdown))->addWidget(savePos);
    // The Shutdown group has to exist by now, because buildWindow() may put a tooltip on its check
    // box.
    QWidget* window = buildWindow(savePos);

    auto* left = new QVBoxLayout;
    left->addWidget(playback);
    left->addWidget(misc);
    left->addWidget(ext);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(startup);
    right->addWidget(shutdown);
    right->addWidget(window);
    right->addStretch(1);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->addLayout(left, 1);
    l->addLayout(right, 1);
}

QWidget* OptionsPage::buildStartup()
{
    auto* startup = new QGroupBox(QStringLiteral("Startup"), this);
    auto* sl = new QGridLayout(startup);
    sl->setVerticalSpacing(1);
    const char* startCaptions[] = {"Blank Playlist", "Last Playlist", "File or Directory:"};
    for (int i = 0; i < 3; ++i) {
        m_startModeButtons[i] = option(startCaptions[i], QStringLiteral("StartOpt%1").arg(i), startup);
        // toggled fires for the button going off as well as the one going on. Testing `on` stores
        // the new mode once: moving from button 0 to button 2 stores only 2.
        connect(m_startModeButtons[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on && !loading())
                storeStartMode(m_links, i);
        });
        // The captions span all three columns because row 3 splits them between the text box and
        // its two picker buttons.
        sl->addWidget(m_startModeButtons[i], i, 0, 1, 3);
    }
    m_startFileEdit = textBox("StartFile", 0, startup);
    storeWhenEdited(m_startFileEdit, &Config::startFile);
    m_pickStartFileButton = button("...F", "cSelFile", startup);
    m_pickStartDirButton = button("..D", "cSelDir", startup);
    for (QPushButton* b : {m_pickStartFileButton, m_pickStartDirButton})
        b->setMaximumWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("...F")) + 16);
    // The text is replaced only when pickStartFile() returns true, so an abandoned choice keeps
    // the old entry.
    connect(m_pickStartFileButton, &QPushButton::clicked, this, [this] {
        QString f;
        if (pickStartFile(m_links, f))
            m_startFileEdit->setText(f);
    });
    connect(m_pickStartDirButton, &QPushButton::clicked, this, [this] {
        QString d = pickFolder(m_links, kStartDirTitle, startFolder(m_startFileEdit->text()));
        if (!d.isEmpty())
            m_startFileEdit->setText(d);
    });
    sl->addWidget(m_startFileEdit, 3, 0);
    sl->addWidget(m_pickStartFileButton, 3, 1);
    sl->addWidget(m_pickStartDirButton, 3, 2);
    sl->addWidget(makeCheck("cbStartMin", startup), 4, 0, 1, 3);
    return startup;
}

QWidget* OptionsPage::buildWindow(QCheckBox* savePosition)
{
    auto* window = new QGroupBox(QStringLiteral("Window"), this);
    auto* wl = new QVBoxLayout(window);
    wl->setSpacing(1);
    QCheckBox* onTop = makeCheck("cbOnTop", window);
    QCheckBox* snap = makeCheck("cbSnap", window);
    wl->addWidget(onTop);
    wl->addWidget(snap);
    // Only the on-top box is disabled here. Snapping and position saving stay clickable and merely
    // get a tooltip, and the note below them gives the reason in the page itself.
    if (m_links.desktopPlaces) {
        // Snapping stays a setting for an X11 session; the topmost band cannot even be asked for.
        onTop->setEnabled(false);
        onTop->setToolTip(kOnTopNeedsX11);
        snap->setToolTip(kSnapNeedsX11);
        savePosition->setToolTip(kSavePosNeedsX11);
        auto* note = new QLabel(kWindowNeedsX11, window);
        note->setObjectName(QStringLiteral("lblNeedsX11"));
        note->setWordWrap(true);
        wl->addWidget(note);
    }
    return window;
}

void OptionsPage::loadControls()
{
    const Config& cfg = m_links.cfg();
    // A stored mode outside 0 to 2 checks nothing, which also keeps it from indexing past the
    // button array.
    if (cfg.startMd >= 0 && cfg.startMd < int(m_startModeButtons.size()))
        m_startModeButtons[cfg.startMd]->setChecked(true);
    m_startFileEdit->setText(cfg.startFile);
    // The stored list goes through the same conversion as typed text and is written back before
    // the box is filled. This explicit write is needed because the box's own handler stores
    // nothing while loading() is true.
    m_links.config.set(&Config::validExtensions, extensionsFromText(cfg.validExtensions));
    m_extensionsEdit->setText(cfg.validExtensions);
    m_extensionsEdit->setCursorPosition(0); // a long list shows its first kinds, not a cut word
    m_overlapEdit->setText(QString::number(cfg.playbackOverlap));
}

} // namespace tonvik
