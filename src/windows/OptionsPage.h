#pragma once
// "Options": the overlap of continuous playback, the everyday flags, the folder
// add's extensions, what the player starts with, and the window's behaviour.
#include "windows/PreferencesPage.h"

#include <array>

namespace tonvik {

class OptionsPage : public PreferencesPage {
    Q_OBJECT
public:
    explicit OptionsPage(PreferencesLinks links, QWidget* parent = nullptr);

    QLineEdit* overlapEdit() const { return m_overlapEdit; }
    QLineEdit* extensionsEdit() const { return m_extensionsEdit; }
    const std::array<QRadioButton*, 3>& startModeButtons() const { return m_startModeButtons; }
    QLineEdit* startFileEdit() const { return m_startFileEdit; }
    QPushButton* pickStartFileButton() const { return m_pickStartFileButton; }
    QPushButton* pickStartDirButton() const { return m_pickStartDirButton; }

private:
    void loadControls() override;
    QWidget* buildStartup();
    QWidget* buildWindow(QCheckBox* savePosition);

    QLineEdit* m_overlapEdit = nullptr;
    QLineEdit* m_extensionsEdit = nullptr;
    std::array<QRadioButton*, 3> m_startModeButtons{};
    QLineEdit* m_startFileEdit = nullptr;
    QPushButton* m_pickStartFileButton = nullptr;
    QPushButton* m_pickStartDirButton = nullptr;
};

} // namespace tonvik
