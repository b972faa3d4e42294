/*
 * Builds the alarm's settings as a small panel and writes each change straight to the
 * configuration, with no separate apply step. The controls are filled from the stored values first
 * and connected afterwards, so opening the panel stores nothing. Its test button hands the text of
 * the list's current entry to the scheduler. While a test runs, an event filter on the whole
 * application turns the next key press into a stop. The configuration, scheduler and list are held
 * by reference and must outlive the panel's use of them.
 */
#include "windows/AlarmOptionsBox.h"

#include "common/ConfigOwner.h"
#include "scheduler/Scheduler.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

namespace tonvik {

namespace {

// A stored value outside the range is shown as the nearest end: a floor of 5 appears as 20. The
// configuration keeps the old number until the user changes the box, since nothing is connected
// yet.
QSpinBox* numberBox(const char* name, int from, int to, int value, const char* suffix, QWidget* parent)
{
    auto* b = new QSpinBox(parent);
    b->setObjectName(QLatin1String(name));
    b->setRange(from, to);
    b->setValue(std::clamp(value, from, to));
    b->setSuffix(QLatin1String(suffix));
    return b;
}

QLabel* caption(const char* text, QWidget* parent)
{
    auto* l = new QLabel(QLatin1String(text), parent);
    // Without this QLabel would guess the format, and text that looks like markup would be
    // rendered as such.
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace

const QString AlarmOptionsBox::kNoWakeText =
    QStringLiteral("This computer will not wake from sleep for an alarm; the player keeps it from going to sleep "
                   "by itself while an alarm is due");

AlarmOptionsBox::AlarmOptionsBox(ConfigOwner& config, Scheduler& scheduler, QListWidget& list, QWidget* parent)
    : QWidget(parent), m_config(config), m_scheduler(scheduler), m_list(list)
{
    const Config& cfg = config.values();
    m_fade = numberBox("AlarmFade", 0, Alarm::kMaxFadeSeconds, cfg.alarmFade, " s", this);
    m_fade->setToolTip(QStringLiteral("How long the on time fades in (0: at once; up to 10 minutes for a slow "
                                      "wake). The off time fades out over at most 10 seconds of it."));
    m_late = numberBox("AlarmLate", 0, 12 * 60, cfg.alarmLate, " min", this);
    m_late->setToolTip(QStringLiteral("An on time missed while the computer slept still sounds when it wakes, "
                                      "before its off time and at most this late."));
    m_unmute = new QCheckBox(QStringLiteral("Wake even when the desktop is muted"), this);
    m_unmute->setObjectName(QStringLiteral("cbAlarmUnmute"));
    // Exactly 1 counts as on; another stored number shows as unchecked.
    m_unmute->setChecked(cfg.alarmUnmute == 1);
    m_floor = numberBox("AlarmFloor", 20, 100, cfg.alarmFloor, " %", this);
    auto* raiseTo = caption("Raise it to:", this);
    auto* note = caption("the only time the player sets the desktop's volume", this);
    const QString why = QStringLiteral(
        "At an on time a muted desktop, or one below 20 %, is unmuted and raised to this level, and put back at "
        "the off time or when you stop the alarm.");
    // The casts give the braces one common element type, without which the loop's list cannot be
    // deduced.
    for (QWidget* w : {static_cast<QWidget*>(m_unmute), static_cast<QWidget*>(m_floor), static_cast<QWidget*>(raiseTo)})
        w->setToolTip(why);
    // Created here but not added to this panel's layout: the owner fetches it through testButton()
    // and places it, which also gives it a new parent widget.
    m_test = new QPushButton(QStringLiteral("Test"), this);
    m_test->setObjectName(QStringLiteral("OOTestBtn"));
    // In a dialog an auto-default button can be pressed by Enter from another field, which would
    // start a test by accident.
    m_test->setAutoDefault(false);
    m_test->setToolTip(QStringLiteral("Plays the selected entry's on time now, with a 5 s fade; it stops after "
                                      "20 s or at any key."));
    m_noWake = new QLabel(kNoWakeText, this);
    m_noWake->setObjectName(QStringLiteral("AlarmNoWake"));
    m_noWake->setWordWrap(true);
    m_noWake->setVisible(!scheduler.wakesFromSleep());

    // Two lines across the page, below the snooze and the list.
    auto* g = new QGridLayout(this);
    g->setContentsMargins(6, 2, 2, 2);
    g->setVerticalSpacing(1);
    g->setHorizontalSpacing(3);
    g->addWidget(caption("Fade:", this), 0, 0);
    g->addWidget(m_fade, 0, 1);
    g->addWidget(caption("Late:", this), 0, 2);
    g->addWidget(m_late, 0, 3);
    g->addWidget(m_unmute, 0, 4);
    auto* raiseRow = new QHBoxLayout;
    raiseRow->setSpacing(3);
    raiseRow->addWidget(raiseTo);
    raiseRow->addWidget(m_floor);
    raiseRow->addWidget(note, 1);
    g->addLayout(raiseRow, 1, 0, 1, 5);
    g->addWidget(m_noWake, 2, 0, 1, 5);
    g->setColumnStretch(4, 1);

    // The casts to int16_t lose nothing, because the ranges set above end at 720 minutes and 100
    // %, and the fade's tooltip gives 10 minutes, 600 seconds, as its top.
    connect(m_fade, &QSpinBox::valueChanged, this, [this](int v) { m_config.set(&Config::alarmFade, int16_t(v)); });
    connect(m_late, &QSpinBox::valueChanged, this, [this](int v) { m_config.set(&Config::alarmLate, int16_t(v)); });
    connect(m_floor, &QSpinBox::valueChanged, this, [this](int v) { m_config.set(&Config::alarmFloor, int16_t(v)); });
    connect(m_unmute, &QCheckBox::toggled, this, [this](bool on) {
        m_config.set(&Config::alarmUnmute, int16_t(on ? 1 : 0));
        m_floor->setEnabled(on);
    });
    // toggled() fires only on a change, so the starting state of the level box has to be set by
    // hand.
    m_floor->setEnabled(m_unmute->isChecked());

    // Run once directly as well as on each change of row, since a list that already has its
    // current row sends no signal for it. With no current row, -1, the button is disabled.
    auto selectionShown = [this] { m_test->setEnabled(m_list.currentRow() >= 0); };
    connect(&m_list, &QListWidget::currentRowChanged, this, selectionShown);
    selectionShown();
    connect(m_test, &QPushButton::clicked, this, [this] {
        if (QListWidgetItem* item = m_list.currentItem())
            m_scheduler.testEntry(item->text());
    });
    // Installed on the application object, the filter sees key presses whichever widget has the
    // focus.
    qApp->installEventFilter(this);
}

AlarmOptionsBox::~AlarmOptionsBox()
{
    qApp->removeEventFilter(this);
    m_scheduler.stopTest(); // leaving the page's window ends a test too
}

bool AlarmOptionsBox::eventFilter(QObject* watched, QEvent* e)
{
    // Outside a test keys pass through untouched. During one the key is swallowed, so that it does
    // not also type into a field or press a button.
    if (e->type() == QEvent::KeyPress && m_scheduler.testing()) {
        m_scheduler.stopTest();
        return true; // the key only ends the test
    }
    return QWidget::eventFilter(watched, e);
}

} // namespace tonvik
