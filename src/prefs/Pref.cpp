/*
 * Builds a modal preferences window and ties its controls to the running settings, the scheduler
 * and the skin. The constructor builds the five pages first, then evens out the spacing, sets the
 * tab order, fixes the size and fills the controls from the settings; the later steps use controls
 * that the earlier ones create. After that, most controls store their value from their own change
 * handler, so closing the window has nothing to gather or undo. While the controls are being
 * filled, m_loading mutes the handlers that store. The on/off list is edited as a copy of its rows
 * that is passed to the scheduler, and it is refilled each time the window is shown or becomes
 * active.
 */
#include "prefs/Pref.h"

#include "common/Twips.h"
#include "common/WindowHooks.h"
#include "platform/Dialogs.h"
#include "skin/Face.h"
#include "common/Paths.h"
#include "platform/Screen.h"
#include "scheduler/Scheduler.h"
#include "skin/SkinLoader.h"
#include "prefs/ClassicSkinList.h"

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

// A maxLength of 0 leaves Qt's own default limit in place.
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
QFont DocumentFont()
{
    QFont f(QStringLiteral("DejaVu Sans"));
    if (!QFontDatabase::hasFamily(f.family()))
        f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    f.setStyleHint(QFont::SansSerif);
    // Set after the fallback, so the system font is brought to 8 points too.
    f.setPointSizeF(8);
    return f;
}

// The folder a picker starts in for a box that may hold a file or a folder.
QString startFolder(const QString& text)
{
    return DirExists(text) ? text : GetDir(text);
}

} // namespace

Pref::Pref(PrefLinks links, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), c(links)
{
    setWindowTitle(QStringLiteral("Tonvik Pro Prefs"));
    setObjectName(QStringLiteral("Pref"));
    setWindowIcon(QApplication::windowIcon());
    // Closing this window must not count as closing the last window, which could end the
    // application while the main window is hidden.
    setAttribute(Qt::WA_QuitOnClose, false);
    setModal(true);

    tabs = new QTabWidget(this);
    tabs->addTab(buildInfo(), QStringLiteral("Info"));
    tabs->addTab(buildManual(), QStringLiteral("Manual"));
    tabs->addTab(buildOptions(), QStringLiteral("Options"));
    tabs->addTab(buildAuto(), QStringLiteral("Auto On/Off"));
    tabs->addTab(buildPaths(), QStringLiteral("Paths"));

    cmdOk = button("Okay", "cmdOk", this);
    lblVersion = new QLabel(VersionText(), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    connect(cmdOk, &QPushButton::clicked, this, &QDialog::accept);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblVersion, 1);
    bottom->addWidget(cmdOk);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(6, 4, 6, 4);
    top->setSpacing(2);
    top->addWidget(tabs, 1);
    top->addLayout(bottom);

    // Close-set groups, so the designed size holds with the usual desktop fonts.
    for (QGroupBox* g : findChildren<QGroupBox*>())
        if (QLayout* gl = g->layout()) {
            gl->setContentsMargins(6, 2, 6, 3);
            gl->setSpacing(1);
        }
    for (int i = 0; i < tabs->count(); ++i)
        if (QLayout* pl = tabs->widget(i)->layout()) {
            pl->setContentsMargins(4, 3, 4, 3);
            pl->setSpacing(2);
        }
    applyTabOrder();

    // The designed size; larger only when the system's font needs more room,
    // so no control is ever cut off.
    const int tx = c.twips.x(), ty = c.twips.y();
    // The designed size is in twips and is divided down to pixels: at 15 twips a pixel, 7575 by
    // 4905 becomes 505 by 327. Both divisors must be non-zero.
    QSize want(7575 / tx, 4905 / ty);
    // expandedTo takes the larger width and the larger height separately, so a font that needs
    // more height does not widen the window.
    setFixedSize(want.expandedTo(minimumSizeHint()));

    // Comes last because it centres the window by its final size and writes to controls on all the
    // pages.
    load();
}

Pref::~Pref()
{
    // If the window is destroyed while still shown, it is hidden from the base destructor, where
    // the hideEvent override no longer runs; the flag is therefore cleared here as well.
    c.win.prefsVisible = false;
}

// Finds the name in the PrefChecks() table and keeps the new box in m_checks under the same index,
// which is how check() and load() find it again. load() uses a box for each row of the table, so a
// new row needs a makeCheck call in one of the builders and a place in m_checks. A name that is
// not in the table asserts in a debug build and otherwise gives null.
QCheckBox* Pref::makeCheck(const char* name, QWidget* parent)
{
    const auto& all = PrefChecks();
    for (size_t i = 0; i < all.size(); ++i) {
        if (std::strcmp(all[i].name, name) != 0)
            continue;
        const PrefCheck& p = all[i];
        auto* b = new QCheckBox(QLatin1String(p.caption), parent);
        b->setObjectName(QLatin1String(p.name));
        // The handler holds a reference to the table row, not a copy, so the table has to outlive
        // the window.
        connect(b, &QCheckBox::toggled, this, [this, &p](bool on) {
            if (!m_loading)
                StoreCheck(c, p, on);
        });
        m_checks[i] = b;
        return b;
    }
    Q_ASSERT_X(false, "Pref::makeCheck", name);
    return nullptr;
}

// Gives null for an unknown name, and also for a known one whose page has not been built yet.
QCheckBox* Pref::check(const char* name) const
{
    const auto& all = PrefChecks();
    for (size_t i = 0; i < all.size(); ++i)
        if (std::strcmp(all[i].name, name) == 0)
            return m_checks[i];
    return nullptr;
}

QWidget* Pref::buildInfo()
{
    auto* page = new QWidget;
    auto* group = new QGroupBox(QStringLiteral("Skin"), page);
    SkinInf = new QLabel(group);
    SkinInf->setObjectName(QStringLiteral("SkinInf"));
    SkinInf->setTextFormat(Qt::PlainText); // a skin's text is never markup
    SkinInf->setWordWrap(true);
    SkinInf->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // With the size hint ignored, a long skin text cannot raise the minimum size from which the
    // constructor fixes the window.
    SkinInf->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    cSelSkin = button("Select Skin", "cSelSkin", group);
    connect(cSelSkin, &QPushButton::clicked, this, [this] {
        c.skin.SelectSkin();
        // Read again after SelectSkin returns, since the label holds a copy of the text and does
        // not follow the skin by itself.
        SkinInf->setText(SkinInfoText(c.face.SkinInfo));
    });

    auto* classic = new ClassicSkinList(c.skin, c.cfg, group);
    connect(classic, &ClassicSkinList::skinLoaded, this, [this] { SkinInf->setText(SkinInfoText(c.face.SkinInfo)); });

    auto* g = new QVBoxLayout(group);
    g->addWidget(SkinInf, 1);
    g->addWidget(classic, 2);
    g->addWidget(cSelSkin, 0, Qt::AlignLeft);
    auto* l = new QVBoxLayout(page);
    l->addWidget(group);
    return page;
}

QWidget* Pref::buildManual()
{
    auto* page = new QWidget;
    auto* row = new QHBoxLayout;
    // The number of buttons comes from optView, so PrefDocs() must have at least that many
    // entries.
    for (int i = 0; i < int(optView.size()); ++i) {
        optView[i] = option(PrefDocs()[i].caption, QStringLiteral("optView%1").arg(i), page);
        // clicked, not toggled: choosing the shown document again reads it again
        connect(optView[i], &QRadioButton::clicked, this, [this, i] { OpenDoc(i); });
        row->addWidget(optView[i]);
    }
    row->addStretch(1);
    txtMsg = new QPlainTextEdit(page);
    txtMsg->setObjectName(QStringLiteral("txtMsg"));
    txtMsg->setReadOnly(true); // typed characters are discarded
    // Has to follow setReadOnly, which resets these flags to selection by mouse alone.
    txtMsg->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    txtMsg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The documents are wrapped by hand: wrapping them again at the box's edge
    // breaks every line in two. A line longer than the box scrolls instead.
    txtMsg->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    txtMsg->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtMsg->setFont(DocumentFont());

    auto* l = new QVBoxLayout(page);
    l->addLayout(row);
    l->addWidget(txtMsg, 1);
    return page;
}

QWidget* Pref::buildOptions()
{
    auto* page = new QWidget;

    auto* playback = new QGroupBox(QStringLiteral("Continuous Playback"), page);
    auto* overlapCaption = caption("Overlap (milliseconds):", playback);
    // Four characters keep a typed number at 9999 or below. Nothing here limits the box to digits;
    // the text goes through OverlapFromText before it is stored.
    PBOverlap = textBox("PBOverlap", 4, playback);
    PBOverlap->setMaximumWidth(PBOverlap->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    connect(PBOverlap, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!m_loading)
            c.cfg.PBOverlap = OverlapFromText(t);
    });
    auto* pl = new QHBoxLayout(playback);
    pl->addWidget(overlapCaption);
    pl->addWidget(PBOverlap);
    pl->addStretch(1);

    auto* misc = new QGroupBox(QStringLiteral("Misc"), page);
    auto* ml = new QVBoxLayout(misc);
    ml->setSpacing(1);
    for (const char* n : {"cbTimeFmt", "cbClrPl", "cbAutoPlay", "cbScrollName", "cbTagCover", "cbFriendly"})
        ml->addWidget(makeCheck(n, misc));

    auto* ext = new QGroupBox(QStringLiteral("DirAdd Extensions"), page);
    ValExt = textBox("ValExt", 0, ext);
    connect(ValExt, &QLineEdit::textChanged, this, [this](const QString& t) {
        // The setting gets the converted text while the box keeps what was typed. Writing the
        // result back into the box here would move the cursor to the end in the middle of typing.
        if (!m_loading)
            c.cfg.ValidExt = ExtensionsFromText(t);
    });
    (new QHBoxLayout(ext))->addWidget(ValExt);

    auto* startup = new QGroupBox(QStringLiteral("Startup"), page);
    auto* sl = new QGridLayout(startup);
    sl->setVerticalSpacing(1);
    const char* startCaptions[] = {"Blank Playlist", "Last Playlist", "File or Directory:"};
    for (int i = 0; i < 3; ++i) {
        // The three buttons share one parent, which makes Qt treat them as exclusive. Their index
        // is the value kept as the start mode, so their order must not change without the stored
        // meaning.
        StartOpt[i] = option(startCaptions[i], QStringLiteral("StartOpt%1").arg(i), startup);
        connect(StartOpt[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // A new choice sends toggled twice, once from the button going off and once from the
            // one going on; the test for on stores just the new mode.
            if (on && !m_loading)
                StoreStartMode(c, i);
        });
        sl->addWidget(StartOpt[i], i, 0, 1, 3);
    }
    StartFile = textBox("StartFile", 0, startup);
    connect(StartFile, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!m_loading)
            c.cfg.StartFile = t;
    });
    cSelFile = button("...F", "cSelFile", startup);
    cSelDir = button("..D", "cSelDir", startup);
    for (QPushButton* b : {cSelFile, cSelDir})
        b->setMaximumWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("...F")) + 16);
    connect(cSelFile, &QPushButton::clicked, this, [this] {
        QString f;
        if (PickStartFile(c, f))
            StartFile->setText(f);
    });
    connect(cSelDir, &QPushButton::clicked, this, [this] {
        // The box may name a file, so the picker starts from a folder worked out from the text and
        // not from the text itself.
        QString d = PickFolder(c, kStartDirTitle, startFolder(StartFile->text()));
        if (!d.isEmpty())
            StartFile->setText(d);
    });
    sl->addWidget(StartFile, 3, 0);
    sl->addWidget(cSelFile, 3, 1);
    sl->addWidget(cSelDir, 3, 2);
    sl->addWidget(makeCheck("cbStartMin", startup), 4, 0, 1, 3);

    auto* shutdown = new QGroupBox(QStringLiteral("Shutdown"), page);
    (new QVBoxLayout(shutdown))->addWidget(makeCheck("cbSaveWin", shutdown));

    auto* window = new QGroupBox(QStringLiteral("Window"), page);
    auto* wl = new QVBoxLayout(window);
    wl->setSpacing(1);
    wl->addWidget(makeCheck("cbOnTop", window));
    wl->addWidget(makeCheck("cbSnap", window));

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

QWidget* Pref::buildAuto()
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
    SnzMd[0] = option("After:", QStringLiteral("SnzMd0"), snooze);
    SnzMin = new QComboBox(snooze);
    SnzMin->setObjectName(QStringLiteral("SnzMin"));
    SnzMin->addItems(SnoozeMinuteItems());
    // activated, not index changed: choosing the same count again re-arms it
    connect(SnzMin, &QComboBox::activated, this, [this](int i) {
        // The number is read from the same list that filled the box, so the index and the minutes
        // stay in step.
        if (i >= 0 && i < SnoozeMinuteItems().size())
            c.scheduler.ChooseSnoozeMinutes(SnoozeMinuteItems()[i].toInt());
    });
    auto* minutes = caption("minutes", snooze);
    SnzMd[1] = option("Set Time:", QStringLiteral("SnzMd1"), snooze);
    // Five characters hold a time written like 00:00. The text is stored as typed, without a check
    // here.
    SnoozeAt = textBox("SnoozeAt", 5, snooze);
    connect(SnoozeAt, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!m_loading)
            c.cfg.SnoozeTime = t;
    });
    // As with the start modes, the index of the button is the stored snooze mode, and just the
    // button going on stores it.
    for (int i = 0; i < 2; ++i)
        connect(SnzMd[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on && !m_loading)
                StoreSnoozeMode(c, i);
        });
    sg->addWidget(SnzMd[0], 0, 0);
    sg->addWidget(SnzMin, 0, 1);
    sg->addWidget(minutes, 0, 2);
    sg->addWidget(SnzMd[1], 1, 0);
    sg->addWidget(SnoozeAt, 1, 1);
    sg->addWidget(makeCheck("cbSnoozeEn", snooze), 2, 0, 1, 3);
    sg->setColumnStretch(3, 1);

    auto* list = new QGroupBox(QStringLiteral("Auto On/Off"), page);
    auto* lg = new QGridLayout(list);
    lg->setVerticalSpacing(2);
    OODay = new QComboBox(list);
    OODay->setObjectName(QStringLiteral("OODay"));
    OODay->addItems(DayItems());
    OOOnTime = textBox("OOOnTime", 0, list);
    OOOffTime = textBox("OOOffTime", 0, list);
    OOPreset = textBox("OOPreset", 0, list);
    const int timeWidth = OOOnTime->fontMetrics().horizontalAdvance(QStringLiteral("00:000")) + 14;
    // These three boxes have no change handler: their text is read when Add is pressed, so typing
    // in them alone changes no setting.
    for (QLineEdit* e : {OOOnTime, OOOffTime, OOPreset})
        e->setMinimumWidth(timeWidth);
    for (QLineEdit* e : {OOOnTime, OOOffTime})
        e->setText(QStringLiteral("00:00"));
    OOAddBtn = button("Add", "OOAddBtn", list);
    OOList = new QListWidget(list);
    OOList->setObjectName(QStringLiteral("OOList"));
    OOList->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont)); // entries are fixed columns
    OODelBtn = button("Delete Selected", "OODelBtn", list);
    connect(OOAddBtn, &QPushButton::clicked, this, &Pref::addEntry);
    connect(OODelBtn, &QPushButton::clicked, this, &Pref::deleteEntry);

    lg->addWidget(caption("Day", list), 0, 0);
    lg->addWidget(OODay, 0, 1, 1, 3);
    lg->addWidget(caption("Time: On:", list), 1, 0);
    lg->addWidget(OOOnTime, 1, 1);
    lg->addWidget(caption("Off:", list), 1, 2);
    lg->addWidget(OOOffTime, 1, 3);
    lg->addWidget(caption("File/Playlist:", list), 2, 0);
    lg->addWidget(OOPreset, 2, 1);
    lg->addWidget(OOAddBtn, 2, 3);
    lg->addWidget(caption("On/Off List:", list), 3, 0, 1, 4);
    lg->addWidget(OOList, 4, 0, 1, 4);
    lg->addWidget(OODelBtn, 5, 0, 1, 4, Qt::AlignRight);
    lg->setRowStretch(4, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(options);
    left->addWidget(snooze);
    left->addStretch(1);
    auto* l = new QHBoxLayout(page);
    l->setContentsMargins(4, 4, 4, 4);
    l->addLayout(left, 2);
    l->addWidget(list, 3);
    return page;
}

QWidget* Pref::buildPaths()
{
    auto* page = new QWidget;
    auto* group = new QGroupBox(QStringLiteral("Paths"), page);
    auto* g = new QGridLayout(group);

    auto* skinsCaption = caption("Skins:", group);
    SkinPath = textBox("SkinPath", 0, group);
    connect(SkinPath, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!m_loading)
            c.cfg.SkinPath = t;
    });
    cSetSkinDir = button("...", "cSetSkinDir", group);
    connect(cSetSkinDir, &QPushButton::clicked, this, [this] {
        // Starts from the text of the box, which its handler keeps equal to the setting.
        QString d = PickFolder(c, kSkinDirTitle, SkinPath->text());
        if (!d.isEmpty())
            SkinPath->setText(d);
    });

    auto* visCaption = caption("Vis PL Selector:", group);
    VisPLD = textBox("VisPLD", 0, group); // typing here changes no setting; only "..." does
    cSetVPD = button("...", "cSetVPD", group);
    connect(cSetVPD, &QPushButton::clicked, this, [this] {
        // Starts from the setting and not from the box, because the box may hold typed text that
        // was not stored.
        QString d = PickFolder(c, kVisPLDirTitle, c.cfg.VisPLPath);
        if (d.isEmpty())
            return;
        VisPLD->setText(d);
        // Stored by hand, as this box has no textChanged handler to do it. An empty result,
        // handled above, leaves both the box and the setting as they were.
        c.cfg.VisPLPath = d;
    });
    for (QPushButton* b : {cSetSkinDir, cSetVPD})
        b->setMaximumWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 20);

    g->addWidget(skinsCaption, 0, 0);
    g->addWidget(SkinPath, 0, 1);
    g->addWidget(cSetSkinDir, 0, 2);
    g->addWidget(visCaption, 1, 0);
    g->addWidget(VisPLD, 1, 1);
    g->addWidget(cSetVPD, 1, 2);
    auto* l = new QVBoxLayout(page);
    l->addWidget(group);
    l->addStretch(1);
    return page;
}

// The order of the design: both snooze modes before the minutes box, and
// "Delete Selected" before the list it acts on.
void Pref::applyTabOrder()
{
    // Needs the Options and Auto pages built and placed in the window: check() would give null
    // before that, and setTabOrder works on widgets of the same window.
    const QList<QWidget*> chain = {
        check("cbAutoEn"), check("cbMinOnSnz"), SnzMd[0], SnzMd[1], SnzMin,   SnoozeAt, check("cbSnoozeEn"), OODay,
        OOOnTime,          OOOffTime,           OOPreset, OOAddBtn, OODelBtn, OOList};
    // Linked in pairs from front to back, so each call puts the next control straight after one
    // that is already in place.
    for (int i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

void Pref::load()
{
    const QSize s = c.screen.size();
    // Centres the window from the fixed size set just before. On a 1920 by 1080 screen, a 505 by
    // 327 window goes to 707, 376, since the halves are rounded down.
    move((s.width() - width()) / 2, (s.height() - height()) / 2);

    // Filling the controls stores nothing back (the values are the settings
    // already), and in particular does not put the main window back on top
    // while this window is open in front of it.
    m_loading = true;
    const auto& all = PrefChecks();
    for (size_t i = 0; i < all.size(); ++i)
        m_checks[i]->setChecked(CheckShown(c.cfg, all[i]));
    // A stored mode outside the array leaves both buttons off instead of reading past its end. The
    // start mode below is guarded in the same way.
    if (c.cfg.SnoozeMode >= 0 && c.cfg.SnoozeMode < int(SnzMd.size()))
        SnzMd[c.cfg.SnoozeMode]->setChecked(true);
    if (c.cfg.StartMd >= 0 && c.cfg.StartMd < int(StartOpt.size()))
        StartOpt[c.cfg.StartMd]->setChecked(true);
    SnoozeAt->setText(c.cfg.SnoozeTime);
    StartFile->setText(c.cfg.StartFile);
    SkinPath->setText(c.cfg.SkinPath);
    VisPLD->setText(c.cfg.VisPLPath);
    // The setting itself is converted first, because the box's handler is muted at this point; the
    // box and the setting then start with the same text.
    c.cfg.ValidExt = ExtensionsFromText(c.cfg.ValidExt);
    ValExt->setText(c.cfg.ValidExt);
    PBOverlap->setText(QString::number(c.cfg.PBOverlap));
    OODay->setCurrentIndex(EveryDayIndex);
    // A change made from code does not send activated, so this moves the box without arming
    // anything; the scheduler is told separately below.
    SnzMin->setCurrentIndex(ThirtyMinutesIndex);
    m_loading = false;

    // Opening the window re-arms a 30-minute snooze count, whatever it was.
    c.scheduler.ChooseSnoozeMinutes(SnoozeMinuteItems()[ThirtyMinutesIndex].toInt());

    SkinInf->setText(SkinInfoText(c.face.SkinInfo));
    // setChecked does not send clicked, so the first document has to be opened by a call of its
    // own.
    optView[0]->setChecked(true);
    OpenDoc(0);
    setRows(c.scheduler.state().AutoList);
    tabs->setCurrentIndex(0);
}

// Runs from showEvent and from changeEvent, so a change made elsewhere shows up when the user
// comes back to this window. The list is refilled with no row asked for as the selected one.
void Pref::Activate()
{
    setRows(c.scheduler.state().AutoList);
    SkinInf->setText(SkinInfoText(c.face.SkinInfo));
}

void Pref::OpenDoc(int index)
{
    // An index out of range leaves the document that is already shown.
    if (index < 0 || index >= int(PrefDocs().size()))
        return;
    // The qualified name is needed: inside the class, a plain OpenDoc would find this member,
    // which takes an index, and not the function that takes the file name.
    txtMsg->setPlainText(tonvik::OpenDoc(QLatin1String(PrefDocs()[index].file)));
}

// Copies the rows out of the list widget in the order shown. Adding and deleting both work on such
// a copy and then refill the widget.
QStringList Pref::ooRows() const
{
    QStringList rows;
    for (int i = 0; i < OOList->count(); ++i)
        rows << OOList->item(i)->text();
    return rows;
}

// Replaces all the rows, which also drops the old selection. A select value outside the new rows,
// such as the default -1, sets no current row; this also covers a list that has just become empty.
void Pref::setRows(const QStringList& rows, int select)
{
    OOList->clear();
    OOList->addItems(rows);
    if (select >= 0 && select < OOList->count())
        OOList->setCurrentRow(select);
}

void Pref::addEntry()
{
    QStringList rows = ooRows();
    // The list is refilled only when the scheduler reports success; otherwise the rows and the
    // selection on screen stay as they are.
    if (c.scheduler.AddAutoEntry(rows, OODay->currentText(), OOOnTime->text(), OOOffTime->text(), OOPreset->text()))
        setRows(rows);
}

void Pref::deleteEntry()
{
    // A list can have a current row that is not selected, for example after Ctrl+click has
    // deselected it. Such a row is passed on as -1, so that nothing the user sees as unselected is
    // named for deletion.
    int row = OOList->currentRow();
    if (row >= 0 && !OOList->item(row)->isSelected())
        row = -1;
    QStringList rows = ooRows();
    // The result is the row to select afterwards; setRows ignores it if it does not fit the
    // shortened list.
    int next = c.scheduler.DeleteAutoEntry(rows, row);
    setRows(rows, next);
}

// Okay, Escape and the title bar's close button all end here, through accept or reject. The main
// window's on-top state is therefore put back from the setting whichever way the window is closed.
void Pref::done(int r)
{
    c.win.onTop(c.cfg.WinOnTop != 0);
    QDialog::done(r);
}

void Pref::showEvent(QShowEvent* e)
{
    // Set before the base class handles the event, so the flag already holds while the dialog is
    // being shown.
    c.win.prefsVisible = true;
    QDialog::showEvent(e);
    Activate();
}

void Pref::hideEvent(QHideEvent* e)
{
    // Minimised is still open: only a real close ends it.
    if (!e->spontaneous())
        c.win.prefsVisible = false;
    QDialog::hideEvent(e);
}

void Pref::changeEvent(QEvent* e)
{
    // This event comes both when the window gains activation and when it loses it; the second test
    // keeps just the gain.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        Activate();
    QDialog::changeEvent(e);
}

} // namespace tonvik
