#include "windows/PreferencesDialog.h"

#include "windows/AlarmOptionsBox.h"
#include "windows/SoundPage.h"

#include "common/Twips.h"
#include "common/WindowHooks.h"
#include "platform/Dialogs.h"
#include "skin/Face.h"
#include "common/Paths.h"
#include "platform/Screen.h"
#include "scheduler/Scheduler.h"
#include "skin/SkinLoader.h"
#include "windows/ClassicSkinList.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstring>

namespace tonvik {

namespace {

QLabel* caption(const char* text, QWidget* parent)
{
    auto* l = new QLabel(QLatin1String(text), parent);
    l->setTextFormat(Qt::PlainText);
    return l;
}

QPushButton* button(const char* text, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(QLatin1String(text), parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false); // Enter in a text box must not press a button
    return b;
}

QLineEdit* textBox(const char* name, int maxLength, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

QRadioButton* option(const char* text, const QString& name, QWidget* parent)
{
    auto* r = new QRadioButton(QLatin1String(text), parent);
    r->setObjectName(name);
    return r;
}

// A proportional face, small enough that a hand-wrapped line of the
// documents (up to 80 characters) fits the viewer.
QFont documentFont()
{
    QFont f(QStringLiteral("DejaVu Sans"));
    if (!QFontDatabase::hasFamily(f.family()))
        f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(8);
    return f;
}

// The folder a picker starts in for a box that may hold a file or a folder.
QString startFolder(const QString& text)
{
    return dirExists(text) ? text : getDir(text);
}

} // namespace

PreferencesDialog::PreferencesDialog(PreferencesLinks links, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_links(links)
{
    setWindowTitle(QStringLiteral("Tonvik Pro Prefs"));
    setObjectName(QStringLiteral("Pref"));
    setWindowIcon(QApplication::windowIcon());
    setAttribute(Qt::WA_QuitOnClose, false);
    setModal(true);

    m_tabs = new QTabWidget(this);
    m_tabs->addTab(buildInfo(), QStringLiteral("Info"));
    m_tabs->addTab(buildManual(), QStringLiteral("Manual"));
    m_tabs->addTab(buildOptions(), QStringLiteral("Options"));
    m_tabs->addTab(buildAuto(), QStringLiteral("Auto On/Off"));
    m_tabs->addTab(buildPaths(), QStringLiteral("Paths"));
    if (m_links.sound)
        m_tabs->addTab(new SoundPage(*m_links.sound), QStringLiteral("Sound"));

    m_okButton = button("Okay", "cmdOk", this);
    m_versionLabel = new QLabel(versionText(), this);
    m_versionLabel->setObjectName(QStringLiteral("lblVersion"));
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_versionLabel, 1);
    bottom->addWidget(m_okButton);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(6, 4, 6, 4);
    top->setSpacing(2);
    top->addWidget(m_tabs, 1);
    top->addLayout(bottom);

    // Close-set groups, so the designed size holds with the usual desktop fonts.
    for (QGroupBox* g : findChildren<QGroupBox*>())
        if (QLayout* gl = g->layout()) {
            gl->setContentsMargins(6, 2, 6, 3);
            gl->setSpacing(1);
        }
    for (int i = 0; i < m_tabs->count(); ++i)
        if (QLayout* pl = m_tabs->widget(i)->layout()) {
            pl->setContentsMargins(4, 3, 4, 3);
            pl->setSpacing(2);
        }
    applyTabOrder();

    // The designed size; larger only when the system's font needs more room,
    // so no control is ever cut off.
    const int tx = m_links.twips.x(), ty = m_links.twips.y();
    QSize want(7575 / tx, 4905 / ty);
    setFixedSize(want.expandedTo(minimumSizeHint()));

    load();
}

PreferencesDialog::~PreferencesDialog()
{
    m_links.win.prefsVisible = false;
}

QCheckBox* PreferencesDialog::makeCheck(const char* name, QWidget* parent)
{
    const auto& all = preferenceChecks();
    for (size_t i = 0; i < all.size(); ++i) {
        if (std::strcmp(all[i].name, name) != 0)
            continue;
        const PreferenceCheck& p = all[i];
        auto* b = new QCheckBox(QLatin1String(p.caption), parent);
        b->setObjectName(QLatin1String(p.name));
        connect(b, &QCheckBox::toggled, this, [this, &p](bool on) {
            if (!m_loading)
                storeCheck(m_links, p, on);
        });
        m_checks[i] = b;
        return b;
    }
    Q_ASSERT_X(false, "PreferencesDialog::makeCheck", name);
    return nullptr;
}

QCheckBox* PreferencesDialog::check(const char* name) const
{
    const auto& all = preferenceChecks();
    for (size_t i = 0; i < all.size(); ++i)
        if (std::strcmp(all[i].name, name) == 0)
            return m_checks[i];
    return nullptr;
}

QWidget* PreferencesDialog::buildInfo()
{
    auto* page = new QWidget;
    auto* group = new QGroupBox(QStringLiteral("Skin"), page);
    m_skinInfoLabel = new QLabel(group);
    m_skinInfoLabel->setObjectName(QStringLiteral("SkinInf"));
    m_skinInfoLabel->setTextFormat(Qt::PlainText); // a skin's text is never markup
    m_skinInfoLabel->setWordWrap(true);
    m_skinInfoLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_skinInfoLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_selectSkinButton = button("Select Skin", "cSelSkin", group);
    connect(m_selectSkinButton, &QPushButton::clicked, this, [this] {
        m_links.skin.selectSkin();
        m_skinInfoLabel->setText(skinInfoText(m_links.face.skinInfo));
    });

    auto* classic = new ClassicSkinList(m_links.skin, m_links.cfg(), m_links.dirs, group);
    connect(classic, &ClassicSkinList::skinLoaded, this,
            [this] { m_skinInfoLabel->setText(skinInfoText(m_links.face.skinInfo)); });

    auto* g = new QVBoxLayout(group);
    g->addWidget(m_skinInfoLabel, 1);
    g->addWidget(classic, 2);
    g->addWidget(m_selectSkinButton, 0, Qt::AlignLeft);
    auto* l = new QVBoxLayout(page);
    l->addWidget(group);
    return page;
}

QWidget* PreferencesDialog::buildManual()
{
    auto* page = new QWidget;
    auto* row = new QHBoxLayout;
    for (int i = 0; i < int(m_docButtons.size()); ++i) {
        m_docButtons[i] = option(preferenceDocs()[i].caption, QStringLiteral("optView%1").arg(i), page);
        // clicked, not toggled: choosing the shown document again reads it again
        connect(m_docButtons[i], &QRadioButton::clicked, this, [this, i] { openDoc(i); });
        row->addWidget(m_docButtons[i]);
    }
    row->addStretch(1);
    m_docText = new QPlainTextEdit(page);
    m_docText->setObjectName(QStringLiteral("txtMsg"));
    m_docText->setReadOnly(true); // typed characters are discarded
    m_docText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_docText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The documents are wrapped by hand: wrapping them again at the box's edge
    // breaks every line in two. A line longer than the box scrolls instead.
    m_docText->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_docText->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_docText->setFont(documentFont());

    auto* l = new QVBoxLayout(page);
    l->addLayout(row);
    l->addWidget(m_docText, 1);
    return page;
}

QWidget* PreferencesDialog::buildOptions()
{
    auto* page = new QWidget;

    auto* playback = new QGroupBox(QStringLiteral("Continuous Playback"), page);
    auto* overlapCaption = caption("Overlap (milliseconds):", playback);
    m_overlapEdit = textBox("PBOverlap", 4, playback);
    m_overlapEdit->setMaximumWidth(m_overlapEdit->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    connect(m_overlapEdit, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!m_loading)
            m_links.config.set(&Config::pbOverlap, overlapFromText(t));
    });
    auto* pl = new QHBoxLayout(playback);
    pl->addWidget(overlapCaption);
    pl->addWidget(m_overlapEdit);
    pl->addStretch(1);

    auto* misc = new QGroupBox(QStringLiteral("Misc"), page);
    auto* ml = new QVBoxLayout(misc);
    ml->setSpacing(1);
    for (const char* n : {"cbTimeFmt", "cbClrPl", "cbAutoPlay", "cbScrollName", "cbTagCover", "cbFriendly"})
        ml->addWidget(makeCheck(n, misc));

    auto* ext = new QGroupBox(QStringLiteral("DirAdd Extensions"), page);
    m_extensionsEdit = textBox("ValExt", 0, ext);
    connect(m_extensionsEdit, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!m_loading)
            m_links.config.set(&Config::validExt, extensionsFromText(t));
    });
    (new QHBoxLayout(ext))->addWidget(m_extensionsEdit);

    auto* startup = new QGroupBox(QStringLiteral("Startup"), page);
    auto* sl = new QGridLayout(startup);
    sl->setVerticalSpacing(1);
    const char* startCaptions[] = {"Blank Playlist", "Last Playlist", "File or Directory:"};
    for (int i = 0; i < 3; ++i) {
        m_startModeButtons[i] = option(startCaptions[i], QStringLiteral("StartOpt%1").arg(i), startup);
        connect(m_startModeButtons[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on && !m_loading)
                storeStartMode(m_links, i);
        });
        sl->addWidget(m_startModeButtons[i], i, 0, 1, 3);
    }
    m_startFileEdit = textBox("StartFile", 0, startup);
    connect(m_startFileEdit, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!m_loading)
            m_links.config.set(&Config::startFile, t);
    });
    m_pickStartFileButton = button("...F", "cSelFile", startup);
    m_pickStartDirButton = button("..D", "cSelDir", startup);
    for (QPushButton* b : {m_pickStartFileButton, m_pickStartDirButton})
        b->setMaximumWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("...F")) + 16);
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

    auto* shutdown = new QGroupBox(QStringLiteral("Shutdown"), page);
    QCheckBox* savePos = makeCheck("cbSaveWin", shutdown);
    (new QVBoxLayout(shutdown))->addWidget(savePos);

    auto* window = new QGroupBox(QStringLiteral("Window"), page);
    auto* wl = new QVBoxLayout(window);
    wl->setSpacing(1);
    QCheckBox* onTop = makeCheck("cbOnTop", window);
    QCheckBox* snap = makeCheck("cbSnap", window);
    wl->addWidget(onTop);
    wl->addWidget(snap);
    if (m_links.desktopPlaces) {
        // Snapping stays a setting for an X11 session; the topmost band cannot even be asked for.
        onTop->setEnabled(false);
        onTop->setToolTip(kOnTopNeedsX11);
        snap->setToolTip(kSnapNeedsX11);
        savePos->setToolTip(kSavePosNeedsX11);
        auto* note = new QLabel(kWindowNeedsX11, window);
        note->setObjectName(QStringLiteral("lblNeedsX11"));
        note->setWordWrap(true);
        wl->addWidget(note);
    }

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
    auto* l = new QHBoxLayout(page);
    l->setContentsMargins(4, 4, 4, 4);
    l->addLayout(left, 1);
    l->addLayout(right, 1);
    return page;
}

QWidget* PreferencesDialog::buildAuto()
{
    auto* page = new QWidget;

    auto* options = new QGroupBox(QStringLiteral("Options"), page);
    auto* ol = new QVBoxLayout(options);
    ol->setSpacing(1);
    ol->addWidget(makeCheck("cbAutoEn", options));
    ol->addWidget(makeCheck("cbMinOnSnz", options));

    auto* snooze = new QGroupBox(QStringLiteral("Snooze"), page);
    auto* sg = new QGridLayout(snooze);
    sg->setVerticalSpacing(1);
    m_snoozeModeButtons[0] = option("After:", QStringLiteral("SnzMd0"), snooze);
    m_snoozeMinutesBox = new QComboBox(snooze);
    m_snoozeMinutesBox->setObjectName(QStringLiteral("SnzMin"));
    m_snoozeMinutesBox->addItems(snoozeMinuteItems());
    // activated, not index changed: choosing the same count again re-arms it
    connect(m_snoozeMinutesBox, &QComboBox::activated, this, [this](int i) {
        if (i >= 0 && i < snoozeMinuteItems().size())
            m_links.scheduler.chooseSnoozeMinutes(snoozeMinuteItems()[i].toInt());
    });
    auto* minutes = caption("minutes", snooze);
    m_snoozeModeButtons[1] = option("Set Time:", QStringLiteral("SnzMd1"), snooze);
    m_snoozeTimeEdit = textBox("SnoozeAt", 5, snooze);
    connect(m_snoozeTimeEdit, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!m_loading)
            m_links.config.set(&Config::snoozeTime, t);
    });
    for (int i = 0; i < 2; ++i)
        connect(m_snoozeModeButtons[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on && !m_loading)
                storeSnoozeMode(m_links, i);
        });
    sg->addWidget(m_snoozeModeButtons[0], 0, 0);
    sg->addWidget(m_snoozeMinutesBox, 0, 1);
    sg->addWidget(minutes, 0, 2);
    sg->addWidget(m_snoozeModeButtons[1], 1, 0);
    sg->addWidget(m_snoozeTimeEdit, 1, 1);
    sg->addWidget(makeCheck("cbSnoozeEn", snooze), 2, 0, 1, 3);
    sg->setColumnStretch(3, 1);

    auto* list = new QGroupBox(QStringLiteral("Auto On/Off"), page);
    auto* lg = new QGridLayout(list);
    lg->setVerticalSpacing(2);
    m_dayBox = new QComboBox(list);
    m_dayBox->setObjectName(QStringLiteral("OODay"));
    m_dayBox->addItems(dayItems());
    m_onTimeEdit = textBox("OOOnTime", 0, list);
    m_offTimeEdit = textBox("OOOffTime", 0, list);
    m_presetEdit = textBox("OOPreset", 0, list);
    const int timeWidth = m_onTimeEdit->fontMetrics().horizontalAdvance(QStringLiteral("00:000")) + 14;
    for (QLineEdit* e : {m_onTimeEdit, m_offTimeEdit, m_presetEdit})
        e->setMinimumWidth(timeWidth);
    for (QLineEdit* e : {m_onTimeEdit, m_offTimeEdit})
        e->setText(QStringLiteral("00:00"));
    m_addEntryButton = button("Add", "OOAddBtn", list);
    m_onOffList = new QListWidget(list);
    m_onOffList->setObjectName(QStringLiteral("OOList"));
    m_onOffList->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont)); // entries are fixed columns
    // Room for the alarm's options below it in the designed size.
    m_onOffList->setMinimumHeight(56);
    m_deleteEntryButton = button("Delete Selected", "OODelBtn", list);
    connect(m_addEntryButton, &QPushButton::clicked, this, &PreferencesDialog::addEntry);
    connect(m_deleteEntryButton, &QPushButton::clicked, this, &PreferencesDialog::deleteEntry);

    lg->addWidget(caption("Day", list), 0, 0);
    lg->addWidget(m_dayBox, 0, 1, 1, 3);
    lg->addWidget(caption("Time: On:", list), 1, 0);
    lg->addWidget(m_onTimeEdit, 1, 1);
    lg->addWidget(caption("Off:", list), 1, 2);
    lg->addWidget(m_offTimeEdit, 1, 3);
    lg->addWidget(caption("File/Playlist:", list), 2, 0);
    lg->addWidget(m_presetEdit, 2, 1);
    lg->addWidget(m_addEntryButton, 2, 3);
    lg->addWidget(caption("On/Off List:", list), 3, 0, 1, 4);
    lg->addWidget(m_onOffList, 4, 0, 1, 4);
    m_alarmBox = new AlarmOptionsBox(m_links.config, m_links.scheduler, *m_onOffList, page);
    auto* under = new QHBoxLayout;
    under->addWidget(m_alarmBox->testButton());
    under->addStretch(1);
    under->addWidget(m_deleteEntryButton);
    lg->addLayout(under, 5, 0, 1, 4);
    lg->setRowStretch(4, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(options);
    left->addWidget(snooze);
    left->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 2);
    columns->addWidget(list, 3);
    auto* l = new QVBoxLayout(page);
    l->setContentsMargins(4, 4, 4, 4);
    l->addLayout(columns, 1);
    l->addWidget(m_alarmBox);
    return page;
}

QWidget* PreferencesDialog::buildPaths()
{
    auto* page = new QWidget;
    auto* group = new QGroupBox(QStringLiteral("Paths"), page);
    auto* g = new QGridLayout(group);

    auto* skinsCaption = caption("Skins:", group);
    m_skinDirEdit = textBox("SkinPath", 0, group);
    connect(m_skinDirEdit, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!m_loading)
            m_links.config.set(&Config::skinPath, t);
    });
    m_pickSkinDirButton = button("...", "cSetSkinDir", group);
    connect(m_pickSkinDirButton, &QPushButton::clicked, this, [this] {
        QString d = pickFolder(m_links, kSkinDirTitle, m_skinDirEdit->text());
        if (!d.isEmpty())
            m_skinDirEdit->setText(d);
    });

    auto* visCaption = caption("Vis PL Selector:", group);
    m_selectorDirEdit = textBox("VisPLD", 0, group); // typing here changes no setting; only "..." does
    m_pickSelectorDirButton = button("...", "cSetVPD", group);
    connect(m_pickSelectorDirButton, &QPushButton::clicked, this, [this] {
        QString d = pickFolder(m_links, kVisPLDirTitle, m_links.cfg().visPlPath);
        if (d.isEmpty())
            return;
        m_selectorDirEdit->setText(d);
        m_links.config.set(&Config::visPlPath, d);
    });
    for (QPushButton* b : {m_pickSkinDirButton, m_pickSelectorDirButton})
        b->setMaximumWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 20);

    g->addWidget(skinsCaption, 0, 0);
    g->addWidget(m_skinDirEdit, 0, 1);
    g->addWidget(m_pickSkinDirButton, 0, 2);
    g->addWidget(visCaption, 1, 0);
    g->addWidget(m_selectorDirEdit, 1, 1);
    g->addWidget(m_pickSelectorDirButton, 1, 2);
    auto* l = new QVBoxLayout(page);
    l->addWidget(group);
    l->addStretch(1);
    return page;
}

// The order of the design: both snooze modes before the minutes box, and
// "Delete Selected" before the list it acts on.
void PreferencesDialog::applyTabOrder()
{
    const QList<QWidget*> chain = {
        check("cbAutoEn"),   check("cbMinOnSnz"), m_snoozeModeButtons[0], m_snoozeModeButtons[1],
        m_snoozeMinutesBox,  m_snoozeTimeEdit,    check("cbSnoozeEn"),    m_dayBox,
        m_onTimeEdit,        m_offTimeEdit,       m_presetEdit,           m_addEntryButton,
        m_deleteEntryButton, m_onOffList};
    for (int i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

void PreferencesDialog::load()
{
    const QSize s = m_links.screen.size();
    move((s.width() - width()) / 2, (s.height() - height()) / 2);

    // Filling the controls stores nothing back (the values are the settings
    // already), and in particular does not put the main window back on top
    // while this window is open in front of it.
    m_loading = true;
    const auto& all = preferenceChecks();
    for (size_t i = 0; i < all.size(); ++i)
        m_checks[i]->setChecked(checkShown(m_links.cfg(), all[i]));
    if (m_links.cfg().snoozeMode >= 0 && m_links.cfg().snoozeMode < int(m_snoozeModeButtons.size()))
        m_snoozeModeButtons[m_links.cfg().snoozeMode]->setChecked(true);
    if (m_links.cfg().startMd >= 0 && m_links.cfg().startMd < int(m_startModeButtons.size()))
        m_startModeButtons[m_links.cfg().startMd]->setChecked(true);
    m_snoozeTimeEdit->setText(m_links.cfg().snoozeTime);
    m_startFileEdit->setText(m_links.cfg().startFile);
    m_skinDirEdit->setText(m_links.cfg().skinPath);
    m_selectorDirEdit->setText(m_links.cfg().visPlPath);
    m_links.config.set(&Config::validExt, extensionsFromText(m_links.cfg().validExt));
    m_extensionsEdit->setText(m_links.cfg().validExt);
    m_overlapEdit->setText(QString::number(m_links.cfg().pbOverlap));
    m_dayBox->setCurrentIndex(kEveryDayIndex);
    m_snoozeMinutesBox->setCurrentIndex(kThirtyMinutesIndex);
    m_loading = false;

    // Opening the window re-arms a 30-minute snooze count, whatever it was.
    m_links.scheduler.chooseSnoozeMinutes(snoozeMinuteItems()[kThirtyMinutesIndex].toInt());

    m_skinInfoLabel->setText(skinInfoText(m_links.face.skinInfo));
    m_docButtons[0]->setChecked(true);
    openDoc(0);
    setRows(m_links.scheduler.state().autoList);
    m_tabs->setCurrentIndex(0);
}

void PreferencesDialog::activate()
{
    setRows(m_links.scheduler.state().autoList);
    m_skinInfoLabel->setText(skinInfoText(m_links.face.skinInfo));
}

void PreferencesDialog::openDoc(int index)
{
    if (index < 0 || index >= int(preferenceDocs().size()))
        return;
    m_docText->setPlainText(tonvik::openDoc(m_links.dirs, QLatin1String(preferenceDocs()[index].file)));
}

QStringList PreferencesDialog::ooRows() const
{
    QStringList rows;
    for (int i = 0; i < m_onOffList->count(); ++i)
        rows << m_onOffList->item(i)->text();
    return rows;
}

void PreferencesDialog::setRows(const QStringList& rows, int select)
{
    m_onOffList->clear();
    m_onOffList->addItems(rows);
    if (select >= 0 && select < m_onOffList->count())
        m_onOffList->setCurrentRow(select);
}

void PreferencesDialog::addEntry()
{
    QStringList rows = ooRows();
    if (m_links.scheduler.addAutoEntry(rows, m_dayBox->currentText(), m_onTimeEdit->text(), m_offTimeEdit->text(),
                                       m_presetEdit->text()))
        setRows(rows);
}

void PreferencesDialog::deleteEntry()
{
    int row = m_onOffList->currentRow();
    if (row >= 0 && !m_onOffList->item(row)->isSelected())
        row = -1;
    QStringList rows = ooRows();
    int next = m_links.scheduler.deleteAutoEntry(rows, row);
    setRows(rows, next);
}

void PreferencesDialog::done(int r)
{
    m_links.win.onTop(m_links.cfg().winOnTop != 0);
    QDialog::done(r);
}

void PreferencesDialog::showEvent(QShowEvent* e)
{
    m_links.win.prefsVisible = true;
    QDialog::showEvent(e);
    activate();
}

void PreferencesDialog::hideEvent(QHideEvent* e)
{
    // Minimised is still open: only a real close ends it.
    if (!e->spontaneous())
        m_links.win.prefsVisible = false;
    QDialog::hideEvent(e);
}

void PreferencesDialog::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        activate();
    QDialog::changeEvent(e);
}

} // namespace tonvik
