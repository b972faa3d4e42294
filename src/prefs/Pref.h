#pragma once
// The preferences window: five tabs of controls, each writing its setting in
// memory the moment it changes. Opened modally for each use and destroyed on
// close; what the controls do is in PrefLogic.
#include "prefs/PrefLogic.h"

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

class Pref : public QDialog {
    Q_OBJECT
public:
    explicit Pref(PrefLinks c, QWidget* parent = nullptr);
    ~Pref() override;

    // Each time the window becomes active: the on/off list and the skin text
    // are taken afresh from the main window.
    void Activate();
    // Shows document `index` of PrefDocs() in the viewer.
    void OpenDoc(int index);
    QStringList ooRows() const;
    QCheckBox* check(const char* name) const;

    QTabWidget* tabs;
    QPushButton* cmdOk;
    QLabel* lblVersion;
    // "Info"
    QLabel* SkinInf;
    QPushButton* cSelSkin;
    // "Manual"
    std::array<QRadioButton*, 4> optView;
    QPlainTextEdit* txtMsg;
    // "Options"
    QLineEdit* PBOverlap;
    QLineEdit* ValExt;
    std::array<QRadioButton*, 3> StartOpt;
    QLineEdit* StartFile;
    QPushButton *cSelFile, *cSelDir;
    // "Auto On/Off"
    std::array<QRadioButton*, 2> SnzMd;
    QComboBox* SnzMin;
    QLineEdit* SnoozeAt;
    QComboBox* OODay;
    QLineEdit *OOOnTime, *OOOffTime, *OOPreset;
    QPushButton *OOAddBtn, *OODelBtn;
    QListWidget* OOList;
    // "Paths"
    QLineEdit* SkinPath;
    QPushButton* cSetSkinDir;
    QLineEdit* VisPLD;
    QPushButton* cSetVPD;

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

    PrefLinks c;
    std::array<QCheckBox*, 13> m_checks{};
    bool m_loading = false; // filling the controls: their handlers store nothing
};

} // namespace tonvik
