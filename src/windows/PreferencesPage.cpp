/*
 * Gives the pages their shared plumbing: control factories and a table pairing check boxes with
 * their preference entries. makeCheck() fills the table, load() sets its boxes before the derived
 * page's loadControls() runs, and check() searches it. The handlers connected here store only
 * while m_loading is false.
 */
#include "windows/PreferencesPage.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstring>

namespace tonvik {

PreferencesPage::PreferencesPage(PreferencesLinks links, QWidget* parent) : QWidget(parent), m_links(links) {}

void PreferencesPage::load()
{
    // setChecked() emits toggled just as a click does, so the flag has to be up before the first
    // box is touched and stay up through loadControls().
    m_loading = true;
    for (const auto& [p, box] : m_checks)
        box->setChecked(checkShown(m_links.cfg(), *p));
    loadControls();
    m_loading = false;
}

QCheckBox* PreferencesPage::check(const char* name) const
{
    for (const auto& [p, box] : m_checks)
        if (std::strcmp(p->name, name) == 0)
            return box;
    return nullptr;
}

QCheckBox* PreferencesPage::makeCheck(const char* name, QWidget* parent)
{
    const PreferenceCheck& p = preferenceCheckNamed(name);
    auto* b = new QCheckBox(QLatin1String(p.caption), parent);
    b->setObjectName(QLatin1String(p.name));
    // p refers to the entry itself, not a copy, and m_checks keeps its address too, so the entry
    // must outlive the page.
    connect(b, &QCheckBox::toggled, this, [this, &p](bool on) {
        if (!m_loading)
            storeCheck(m_links, p, on);
    });
    m_checks.emplace_back(&p, b);
    return b;
}

QLabel* PreferencesPage::caption(const char* text, QWidget* parent)
{
    auto* l = new QLabel(QLatin1String(text), parent);
    l->setTextFormat(Qt::PlainText);
    return l;
}

QPushButton* PreferencesPage::button(const char* text, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(QLatin1String(text), parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false); // Enter in a text box must not press a button
    return b;
}

QLineEdit* PreferencesPage::textBox(const char* name, int maxLength, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    // Zero or less keeps QLineEdit's own default limit.
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

QRadioButton* PreferencesPage::option(const char* text, const QString& name, QWidget* parent)
{
    auto* r = new QRadioButton(QLatin1String(text), parent);
    r->setObjectName(name);
    return r;
}

void PreferencesPage::storeWhenEdited(QLineEdit* box, QString Config::*setting)
{
    // textChanged also fires for setText(), hence the same guard as in makeCheck().
    connect(box, &QLineEdit::textChanged, this, [this, setting](const QString& t) {
        if (!m_loading)
            m_links.config.set(setting, t);
    });
}

} // namespace tonvik
