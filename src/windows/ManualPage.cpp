#include "windows/ManualPage.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tonvik {

namespace {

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

} // namespace

ManualPage::ManualPage(PreferencesLinks links, QWidget* parent) : PreferencesPage(links, parent)
{
    auto* row = new QHBoxLayout;
    for (int i = 0; i < int(m_docButtons.size()); ++i) {
        m_docButtons[i] = option(preferenceDocs()[i].caption, QStringLiteral("optView%1").arg(i), this);
        // clicked, not toggled: choosing the shown document again reads it again
        connect(m_docButtons[i], &QRadioButton::clicked, this, [this, i] { openDoc(i); });
        row->addWidget(m_docButtons[i]);
    }
    row->addStretch(1);
    m_docText = new QPlainTextEdit(this);
    m_docText->setObjectName(QStringLiteral("txtMsg"));
    m_docText->setReadOnly(true); // typed characters are discarded
    m_docText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_docText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The documents are wrapped by hand: wrapping them again at the box's edge
    // breaks every line in two. A line longer than the box scrolls instead.
    m_docText->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_docText->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_docText->setFont(documentFont());

    auto* l = new QVBoxLayout(this);
    l->addLayout(row);
    l->addWidget(m_docText, 1);
}

void ManualPage::loadControls()
{
    m_docButtons[0]->setChecked(true);
    openDoc(0);
}

void ManualPage::openDoc(int index)
{
    if (index < 0 || index >= int(preferenceDocs().size()))
        return;
    m_docText->setPlainText(tonvik::openDoc(m_links.dirs, QLatin1String(preferenceDocs()[index].file)));
}

} // namespace tonvik
