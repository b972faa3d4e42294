#pragma once
// The preferences window: five tabs of controls, each writing its setting in
// memory the moment it changes. Opened modally for each use and destroyed on
// close; what the controls do is in PreferencesActions.
#include "prefs/PreferencesActions.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace tonvik {
class AlarmOptionsBox;

class PreferencesDialog : public QDialog {
    Q_OBJECT
public:
    explicit PreferencesDialog(PreferencesLinks c, QWidget* parent = nullptr);
    ~PreferencesDialog() override;

    // Each time the window becomes active: the on/off list and the skin text
    // are taken afresh from the main window.
    void activate();
    // Shows document `index` of preferenceDocs() in the viewer.
    void openDoc(int index);
    QStringList ooRows() const;
    QCheckBox* check(const char* name) const;

    // The controls, for the tests.
    QTabWidget* tabs() const { return m_tabs; }
    QPushButton* okButton() const { return m_okButton; }
    QLabel* versionLabel() const { return m_versionLabel; }
    QLabel* skinInfoLabel() const { return m_skinInfoLabel; }
    QPushButton* selectSkinButton() const { return m_selectSkinButton; }
    const std::array<QRadioButton*, 4>& docButtons() const { return m_docButtons; }
    QPlainTextEdit* docText() const { return m_docText; }
    QLineEdit* overlapEdit() const { return m_overlapEdit; }
    QLineEdit* extensionsEdit() const { return m_extensionsEdit; }
    const std::array<QRadioButton*, 3>& startModeButtons() const { return m_startModeButtons; }
    QLineEdit* startFileEdit() const { return m_startFileEdit; }
    QPushButton* pickStartFileButton() const { return m_pickStartFileButton; }
    QPushButton* pickStartDirButton() const { return m_pickStartDirButton; }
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
    QLineEdit* skinDirEdit() const { return m_skinDirEdit; }
    QPushButton* pickSkinDirButton() const { return m_pickSkinDirButton; }
    QLineEdit* selectorDirEdit() const { return m_selectorDirEdit; }
    QPushButton* pickSelectorDirButton() const { return m_pickSelectorDirButton; }

    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    QWidget* buildInfo();
    QWidget* buildManual();
    QWidget* buildOptions();
    QWidget* buildAuto();
    QWidget* buildPaths();
    QCheckBox* makeCheck(const char* name, QWidget* parent);
    void load();
    void applyTabOrder();
    void setRows(const QStringList& rows, int select = -1);
    void addEntry();
    void deleteEntry();

    PreferencesLinks m_links;
    QTabWidget* m_tabs = nullptr;
    QPushButton* m_okButton = nullptr;
    QLabel* m_versionLabel = nullptr;
    // "Info"
    QLabel* m_skinInfoLabel = nullptr;
    QPushButton* m_selectSkinButton = nullptr;
    // "Manual"
    std::array<QRadioButton*, 4> m_docButtons{};
    QPlainTextEdit* m_docText = nullptr;
    // "Options"
    QLineEdit* m_overlapEdit = nullptr;
    QLineEdit* m_extensionsEdit = nullptr;
    std::array<QRadioButton*, 3> m_startModeButtons{};
    QLineEdit* m_startFileEdit = nullptr;
    QPushButton* m_pickStartFileButton = nullptr;
    QPushButton* m_pickStartDirButton = nullptr;
    // "Auto On/Off"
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
    // "Paths"
    QLineEdit* m_skinDirEdit = nullptr;
    QPushButton* m_pickSkinDirButton = nullptr;
    QLineEdit* m_selectorDirEdit = nullptr;
    QPushButton* m_pickSelectorDirButton = nullptr;
    std::array<QCheckBox*, 13> m_checks{};
    bool m_loading = false; // filling the controls: their handlers store nothing
};

} // namespace tonvik
