/*
 * Declares a preferences page with two folder boxes and a picker button for each, exposed through
 * plain accessors.
 */
#pragma once
// "Paths": the folders the skin picker and the playlist selector start in.
#include "windows/PreferencesPage.h"

namespace tonvik {

class PathsPage : public PreferencesPage {
    Q_OBJECT
public:
    explicit PathsPage(PreferencesLinks links, QWidget* parent = nullptr);

    QLineEdit* skinDirEdit() const { return m_skinDirEdit; }
    QPushButton* pickSkinDirButton() const { return m_pickSkinDirButton; }
    QLineEdit* selectorDirEdit() const { return m_selectorDirEdit; }
    QPushButton* pickSelectorDirButton() const { return m_pickSelectorDirButton; }

private:
    void loadControls() override;

    // These pointers do not own the widgets; Qt's parent tree deletes them with the page.
    QLineEdit* m_skinDirEdit = nullptr;
    QPushButton* m_pickSkinDirButton = nullptr;
    QLineEdit* m_selectorDirEdit = nullptr;
    QPushButton* m_pickSelectorDirButton = nullptr;
};

} // namespace tonvik
