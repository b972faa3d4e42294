/*
 * Shows the current skin's text above a classic skin list and a picker button. Both ways of
 * changing the skin end in showSkinInfo(), which reads the text afresh from the linked face;
 * loading the page and activating the window lead there too.
 */
#include "windows/SkinPage.h"

#include "skin/Face.h"
#include "skin/SkinLoader.h"
#include "windows/ClassicSkinList.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tonvik {

SkinPage::SkinPage(PreferencesLinks links, QWidget* parent) : PreferencesPage(links, parent)
{
    auto* group = new QGroupBox(QStringLiteral("Skin"), this);
    m_skinInfoLabel = new QLabel(group);
    m_skinInfoLabel->setObjectName(QStringLiteral("SkinInf"));
    m_skinInfoLabel->setTextFormat(Qt::PlainText); // a skin's text is never markup
    m_skinInfoLabel->setWordWrap(true);
    m_skinInfoLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Ignored in both directions, so a long skin text cannot stretch the window; the label takes
    // its share of the 1 to 2 split with the list below.
    m_skinInfoLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_selectSkinButton = button("Select Skin", "cSelSkin", group);
    connect(m_selectSkinButton, &QPushButton::clicked, this, [this] {
        m_links.skin.selectSkin();
        showSkinInfo();
    });

    auto* classic = new ClassicSkinList(m_links.skin, m_links.cfg(), m_links.dirs, group);
    connect(classic, &ClassicSkinList::skinLoaded, this, &SkinPage::showSkinInfo);

    auto* g = new QVBoxLayout(group);
    g->addWidget(m_skinInfoLabel, 1);
    g->addWidget(classic, 2);
    g->addWidget(m_selectSkinButton, 0, Qt::AlignLeft);
    auto* l = new QVBoxLayout(this);
    l->addWidget(group);
}

void SkinPage::loadControls()
{
    showSkinInfo();
}

void SkinPage::activate()
{
    showSkinInfo();
}

void SkinPage::showSkinInfo()
{
    m_skinInfoLabel->setText(skinInfoText(m_links.face.skinInfo));
}

} // namespace tonvik
