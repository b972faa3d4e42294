#pragma once
// The alarm's own settings on the on/off page: the fade's length, how late a
// missed on time may sound, waking a muted desktop; the "Test" button for the
// list's selected entry, and a plain word when the machine cannot be woken.
#include <QWidget>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace tonvik {
class ConfigOwner;
class Scheduler;

class AlarmOptionsBox : public QWidget {
    Q_OBJECT
public:
    // list: the on/off list whose selected entry "Test" plays.
    AlarmOptionsBox(ConfigOwner& config, Scheduler& scheduler, QListWidget& list, QWidget* parent = nullptr);
    ~AlarmOptionsBox() override;

    static const QString kNoWakeText;

    QSpinBox* fadeBox() const { return m_fade; }
    QSpinBox* lateBox() const { return m_late; }
    QCheckBox* unmuteCheck() const { return m_unmute; }
    QSpinBox* floorBox() const { return m_floor; }
    QPushButton* testButton() const { return m_test; } // placed beside the list by the window
    QLabel* noWakeLabel() const { return m_noWake; }

protected:
    // Any key ends a test.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    ConfigOwner& m_config;
    Scheduler& m_scheduler;
    QListWidget& m_list;
    QSpinBox* m_fade;
    QSpinBox* m_late;
    QCheckBox* m_unmute;
    QSpinBox* m_floor;
    QPushButton* m_test;
    QLabel* m_noWake;
};

} // namespace tonvik
