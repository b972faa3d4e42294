/*
 * Assembles the preference pages into a modal, fixed-size tab dialog and passes events on to them.
 * addPage() collects the pages in m_pages, which load(), activate() and check() then walk in tab
 * order. Construction ends with load(), and the pages are activated when the dialog is shown or
 * becomes the active window. The shared prefsVisible flag follows showing and hiding, and closing
 * reapplies the on-top setting.
 */
#include "windows/PreferencesDialog.h"

#include "common/Twips.h"
#include "common/WindowHooks.h"
#include "platform/Screen.h"
#include "windows/AutoOnOffPage.h"
#include "windows/ManualPage.h"
#include "windows/OptionsPage.h"
#include "windows/PathsPage.h"
#include "windows/SkinPage.h"
#include "windows/SoundPage.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tonvik {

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
    addPage(new SkinPage(m_links), QStringLiteral("Info"));
    addPage(new ManualPage(m_links), QStringLiteral("Manual"));
    addPage(new OptionsPage(m_links), QStringLiteral("Options"));
    addPage(new AutoOnOffPage(m_links), QStringLiteral("Auto On/Off"));
    addPage(new PathsPage(m_links), QStringLiteral("Paths"));
    // The Sound tab exists only when sound links were supplied.
    if (m_links.sound)
        addPage(new SoundPage(*m_links.sound), QStringLiteral("Sound"));

    m_okButton = new QPushButton(QStringLiteral("Okay"), this);
    m_okButton->setObjectName(QStringLiteral("cmdOk"));
    m_okButton->setAutoDefault(false);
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
    for (PreferencesPage* p : m_pages)
        p->applyTabOrder();

    // The designed size; larger only when the system's font needs more room,
    // so no control is ever cut off.
    const int tx = m_links.twips.x(), ty = m_links.twips.y();
    // At 15 twips per pixel this is 505 x 327. expandedTo() takes the larger value for width and
    // height separately. The margins above must already be set, as they affect the size hint.
    QSize want(7575 / tx, 4905 / ty);
    setFixedSize(want.expandedTo(minimumSizeHint()));

    // Comes after the size is fixed, because load() centres the dialog by its width and height.
    load();
}

PreferencesDialog::~PreferencesDialog()
{
    // Covers deletion while the dialog is still visible: by the time the base destructor hides it,
    // the hideEvent() override is no longer reached.
    m_links.win.prefsVisible = false;
}

void PreferencesDialog::addPage(QWidget* page, const QString& title)
{
    m_tabs->addTab(page, title);
    // A widget of another type still gets its tab, but is left out of loading, activation and
    // check().
    if (auto* p = qobject_cast<PreferencesPage*>(page))
        m_pages << p;
}

// Returns the first match in tab order, or null when no page has a box of that name.
QCheckBox* PreferencesDialog::check(const char* name) const
{
    for (PreferencesPage* p : m_pages)
        if (QCheckBox* box = p->check(name))
            return box;
    return nullptr;
}

void PreferencesDialog::load()
{
    const QSize s = m_links.screen.size();
    // On a 1920 x 1080 screen, a dialog of 505 x 327 lands at 707, 376.
    move((s.width() - width()) / 2, (s.height() - height()) / 2);
    for (PreferencesPage* p : m_pages)
        p->load();
    m_tabs->setCurrentIndex(0);
}

void PreferencesDialog::activate()
{
    for (PreferencesPage* p : m_pages)
        p->activate();
}

// Okay, Escape and the close button all end here, so the on-top state is reapplied from the
// current config whichever way the dialog closes.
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
    // The event also arrives when activation is lost, hence the second test. Opening can reach
    // activate() both here and from showEvent(), so pages must tolerate repeated calls.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        activate();
    QDialog::changeEvent(e);
}

} // namespace tonvik
