#pragma once
// "Info": the skin's own description, the classic skins to pick from and the
// skin file picker.
#include "windows/PreferencesPage.h"

namespace tonvik {

class SkinPage : public PreferencesPage {
    Q_OBJECT
public:
    explicit SkinPage(PreferencesLinks links, QWidget* parent = nullptr);

    void activate() override;

    QLabel* skinInfoLabel() const { return m_skinInfoLabel; }
    QPushButton* selectSkinButton() const { return m_selectSkinButton; }

private:
    void loadControls() override;
    void showSkinInfo();

    QLabel* m_skinInfoLabel = nullptr;
    QPushButton* m_selectSkinButton = nullptr;
};

} // namespace tonvik
