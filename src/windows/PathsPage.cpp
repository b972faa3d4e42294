/*
 * Lays out two folder rows, each with a caption, a text box and a picker button, and links them to
 * the settings. The rows store differently: the skin box is registered with storeWhenEdited(),
 * while the selector folder is written only by its picker. loadControls() refills both boxes from
 * the config.
 */
#include "windows/PathsPage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tonvik {

PathsPage::PathsPage(PreferencesLinks links, QWidget* parent) : PreferencesPage(links, parent)
{
    auto* group = new QGroupBox(QStringLiteral("Paths"), this);
    auto* g = new QGridLayout(group);

    auto* skinsCaption = caption("Skins:", group);
    m_skinDirEdit = textBox("SkinPath", 0, group);
    storeWhenEdited(m_skinDirEdit, &Config::skinPath);
    m_pickSkinDirButton = button("...", "cSetSkinDir", group);
    // A cancelled picker returns an empty string, and the box then keeps its text. The handler
    // itself writes no setting.
    connect(m_pickSkinDirButton, &QPushButton::clicked, this, [this] {
        QString d = pickFolder(m_links, kSkinDirTitle, m_skinDirEdit->text());
        if (!d.isEmpty())
            m_skinDirEdit->setText(d);
    });

    auto* selectorCaption = caption("Vis PL Selector:", group);
    m_selectorDirEdit = textBox("VisPLD", 0, group); // typing here changes no setting; only "..." does
    m_pickSelectorDirButton = button("...", "cSetVPD", group);
    connect(m_pickSelectorDirButton, &QPushButton::clicked, this, [this] {
        // Starts from the stored folder and not from the box, whose text may have been typed and
        // never stored.
        QString d = pickFolder(m_links, kSelectorDirTitle, m_links.cfg().visPlPath);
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
    g->addWidget(selectorCaption, 1, 0);
    g->addWidget(m_selectorDirEdit, 1, 1);
    g->addWidget(m_pickSelectorDirButton, 1, 2);
    auto* l = new QVBoxLayout(this);
    l->addWidget(group);
    l->addStretch(1);
}

void PathsPage::loadControls()
{
    // Overwrites both boxes, so text typed into the selector box without using the picker is lost
    // here.
    m_skinDirEdit->setText(m_links.cfg().skinPath);
    m_selectorDirEdit->setText(m_links.cfg().visPlPath);
}

} // namespace tonvik
