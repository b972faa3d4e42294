#pragma once
// "Auto On/Off": the switches of the timed list and of snooze, the snooze's
// length or time, the on/off list with its entry boxes, and the alarm's options.
#include "windows/PreferencesPage.h"

#include <array>

class QComboBox;
class QListWidget;

namespace tonvik {
class AlarmOptionsBox;

class AutoOnOffPage : public PreferencesPage {
    Q_OBJECT
public:
    explicit AutoOnOffPage(PreferencesLinks links, QWidget* parent = nullptr);

    // The on/off list is taken afresh from the scheduler.
    void activate() override;
    void applyTabOrder() override;
    // The on/off list as shown.
    QStringList rows() const;

    const std::array<QRadioButton*, 2>& snoozeModeButtons() const { return m_snoozeModeButtons; }
    QComboBox* snoozeMinutesBox() const { return m_snoozeMinutesBox; }
    QLineEdit* snoozeTimeEdit() const { return m_snoozeTimeEdit; }
    QComboBox* dayBox() const { return m_dayBox; }
    QLineEdit* onTimeEdit() const { return m_onTimeEdit; }
    QLineEdit* offTimeEdit() const { return m_offTimeEdit; }
    QLineEdit* presetEdit() const { return m_presetEdit; }
    QPushButton* addEntryButton() const { return m_addEntryButton; }
    QPushButton* deleteEntryButton() const { return m_deleteEntryButton; }
    QListWidget* onOffList() const { return m_onOffList; }
    AlarmOptionsBox* alarmBox() const { return m_alarmBox; }

private:
    void loadControls() override;
    QWidget* buildSnooze();
    QWidget* buildList();
    void setRows(const QStringList& rows, int select = -1);
    void addEntry();
    void deleteEntry();

    std::array<QRadioButton*, 2> m_snoozeModeButtons{};
    QComboBox* m_snoozeMinutesBox = nullptr;
    QLineEdit* m_snoozeTimeEdit = nullptr;
    QComboBox* m_dayBox = nullptr;
    QLineEdit* m_onTimeEdit = nullptr;
    QLineEdit* m_offTimeEdit = nullptr;
    QLineEdit* m_presetEdit = nullptr;
    QPushButton* m_addEntryButton = nullptr;
    QPushButton* m_deleteEntryButton = nullptr;
    QListWidget* m_onOffList = nullptr;
    AlarmOptionsBox* m_alarmBox = nullptr;
};

} // namespace tonvik
