/*
 * Lays out the page for timed switching and snooze, and passes the user's actions on to the
 * scheduler. The list widget holds plain text rows: adding and deleting read them back with
 * rows(), let the scheduler change that copy, and show the result through setRows(). activate()
 * replaces the rows with the scheduler's own list, and loadControls() ends with it. The building
 * order matters, since buildList() also creates the alarm panel that the constructor places last.
 */
#include "windows/AutoOnOffPage.h"

#include "scheduler/Scheduler.h"
#include "windows/AlarmOptionsBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tonvik {

AutoOnOffPage::AutoOnOffPage(PreferencesLinks links, QWidget* parent) : PreferencesPage(links, parent)
{
    auto* options = new QGroupBox(QStringLiteral("Options"), this);
    auto* ol = new QVBoxLayout(options);
    ol->setSpacing(1);
    ol->addWidget(makeCheck("cbAutoEn", options));
    ol->addWidget(makeCheck("cbMinOnSnz", options));
    // Both builders run before the layouts are filled. m_alarmBox is still null until buildList()
    // has run, and it is added to the page at the end.
    QWidget* snooze = buildSnooze();
    QWidget* list = buildList();

    auto* left = new QVBoxLayout;
    left->addWidget(options);
    left->addWidget(snooze);
    left->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 2);
    columns->addWidget(list, 3);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->addLayout(columns, 1);
    l->addWidget(m_alarmBox);
}

QWidget* AutoOnOffPage::buildSnooze()
{
    auto* snooze = new QGroupBox(QStringLiteral("Snooze"), this);
    auto* sg = new QGridLayout(snooze);
    sg->setVerticalSpacing(1);
    m_snoozeModeButtons[0] = option("After:", QStringLiteral("SnzMd0"), snooze);
    m_snoozeMinutesBox = new QComboBox(snooze);
    m_snoozeMinutesBox->setObjectName(QStringLiteral("SnzMin"));
    m_snoozeMinutesBox->addItems(snoozeMinuteItems());
    // activated, not index changed: choosing the same count again re-arms it
    connect(m_snoozeMinutesBox, &QComboBox::activated, this, [this](int i) {
        // Guards the lookup, because the index is used directly on the item list.
        if (i >= 0 && i < snoozeMinuteItems().size())
            m_links.scheduler.chooseSnoozeMinutes(snoozeMinuteItems()[i].toInt());
    });
    auto* minutes = caption("minutes", snooze);
    m_snoozeModeButtons[1] = option("Set Time:", QStringLiteral("SnzMd1"), snooze);
    m_snoozeTimeEdit = textBox("SnoozeAt", 5, snooze);
    storeWhenEdited(m_snoozeTimeEdit, &Config::snoozeTime);
    for (int i = 0; i < 2; ++i)
        connect(m_snoozeModeButtons[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // Switching modes fires toggled() on both buttons, and only the one going on may store
            // its number. The loading() test keeps loadControls() from writing back a mode it is
            // merely showing.
            if (on && !loading())
                storeSnoozeMode(m_links, i);
        });
    sg->addWidget(m_snoozeModeButtons[0], 0, 0);
    sg->addWidget(m_snoozeMinutesBox, 0, 1);
    sg->addWidget(minutes, 0, 2);
    sg->addWidget(m_snoozeModeButtons[1], 1, 0);
    sg->addWidget(m_snoozeTimeEdit, 1, 1);
    sg->addWidget(makeCheck("cbSnoozeEn", snooze), 2, 0, 1, 3);
    // Column 3 is empty and takes the spare width, which keeps the controls together on the left.
    sg->setColumnStretch(3, 1);
    return snooze;
}

QWidget* AutoOnOffPage::buildList()
{
    auto* list = new QGroupBox(QStringLiteral("Auto On/Off"), this);
    auto* lg = new QGridLayout(list);
    lg->setVerticalSpacing(2);
    m_dayBox = new QComboBox(list);
    m_dayBox->setObjectName(QStringLiteral("OODay"));
    m_dayBox->addItems(dayItems());
    m_onTimeEdit = textBox("OOOnTime", 0, list);
    m_offTimeEdit = textBox("OOOffTime", 0, list);
    m_presetEdit = textBox("OOPreset", 0, list);
    // Measured in the box's own font, with one digit more than a time has and 14 pixels for the
    // frame, so that "00:00" fits whatever the font.
    const int timeWidth = m_onTimeEdit->fontMetrics().horizontalAdvance(QStringLiteral("00:000")) + 14;
    for (QLineEdit* e : {m_onTimeEdit, m_offTimeEdit, m_presetEdit})
        e->setMinimumWidth(timeWidth);
    for (QLineEdit* e : {m_onTimeEdit, m_offTimeEdit})
        e->setText(QStringLiteral("00:00"));
    m_addEntryButton = button("Add", "OOAddBtn", list);
    m_onOffList = new QListWidget(list);
    m_onOffList->setObjectName(QStringLiteral("onOffList"));
    m_onOffList->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont)); // entries are fixed columns
    // Room for the alarm's options below it in the designed size.
    m_onOffList->setMinimumHeight(56);
    m_deleteEntryButton = button("Delete Selected", "OODelBtn", list);
    connect(m_addEntryButton, &QPushButton::clicked, this, &AutoOnOffPage::addEntry);
    connect(m_deleteEntryButton, &QPushButton::clicked, this, &AutoOnOffPage::deleteEntry);

    lg->addWidget(caption("Day", list), 0, 0);
    lg->addWidget(m_dayBox, 0, 1, 1, 3);
    lg->addWidget(caption("Time: On:", list), 1, 0);
    lg->addWidget(m_onTimeEdit, 1, 1);
    lg->addWidget(caption("Off:", list), 1, 2);
    lg->addWidget(m_offTimeEdit, 1, 3);
    lg->addWidget(caption("File/Playlist:", list), 2, 0);
    lg->addWidget(m_presetEdit, 2, 1);
    lg->addWidget(m_addEntryButton, 2, 3);
    lg->addWidget(caption("On/Off List:", list), 3, 0, 1, 4);
    lg->addWidget(m_onOffList, 4, 0, 1, 4);
    // The panel connects to the list in its constructor, so m_onOffList must exist by now. Its
    // test button is then taken into the row under the list, beside the delete button.
    m_alarmBox = new AlarmOptionsBox(m_links.config, m_links.scheduler, *m_onOffList, this);
    auto* under = new QHBoxLayout;
    under->addWidget(m_alarmBox->testButton());
    under->addStretch(1);
    under->addWidget(m_deleteEntryButton);
    lg->addLayout(under, 5, 0, 1, 4);
    lg->setRowStretch(4, 1);
    return list;
}

// The order of the design: both snooze modes before the minutes box, and
// "Delete Selected" before the list it acts on.
void AutoOnOffPage::applyTabOrder()
{
    const QList<QWidget*> chain = {
        check("cbAutoEn"),   check("cbMinOnSnz"), m_snoozeModeButtons[0], m_snoozeModeButtons[1],
        m_snoozeMinutesBox,  m_snoozeTimeEdit,    check("cbSnoozeEn"),    m_dayBox,
        m_onTimeEdit,        m_offTimeEdit,       m_presetEdit,           m_addEntryButton,
        m_deleteEntryButton, m_onOffList};
    // setTabOrder() links two widgets at a time, so the loop starts at 1 and ties each widget to
    // the one before it. A control added to the page needs a place in the chain to be reached in
    // this order.
    for (int i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

void AutoOnOffPage::loadControls()
{
    const Config& cfg = m_links.cfg();
    // A stored mode other than 0 or 1 would index past the array; it is skipped and the buttons
    // stay as they are.
    if (cfg.snoozeMode >= 0 && cfg.snoozeMode < int(m_snoozeModeButtons.size()))
        m_snoozeModeButtons[cfg.snoozeMode]->setChecked(true);
    m_snoozeTimeEdit->setText(cfg.snoozeTime);
    // The day and minutes boxes show fixed starting choices, not stored ones. Setting an index
    // from code does not emit activated(), so the scheduler has to be told of the minutes
    // separately below.
    m_dayBox->setCurrentIndex(kEveryDayIndex);
    m_snoozeMinutesBox->setCurrentIndex(kThirtyMinutesIndex);
    // Opening the window re-arms a 30-minute snooze count, whatever it was.
    m_links.scheduler.chooseSnoozeMinutes(snoozeMinuteItems()[kThirtyMinutesIndex].toInt());
    activate();
}

// Rows are rebuilt without asking for a selection, so one made earlier is lost when the page is
// activated again.
void AutoOnOffPage::activate()
{
    setRows(m_links.scheduler.state().autoList);
}

QStringList AutoOnOffPage::rows() const
{
    QStringList rows;
    for (int i = 0; i < m_onOffList->count(); ++i)
        rows << m_onOffList->item(i)->text();
    return rows;
}

// Clearing the widget drops the current row too. A `select` outside the new rows, such as the
// default -1 or any index on an empty list, asks for no row.
void AutoOnOffPage::setRows(const QStringList& rows, int select)
{
    m_onOffList->clear();
    m_onOffList->addItems(rows);
    if (select >= 0 && select < m_onOffList->count())
        m_onOffList->setCurrentRow(select);
}

// The scheduler gets the rows as a copy to change. When it returns false the widget is left alone,
// so the list keeps its selection and the entry boxes keep their text for correction.
void AutoOnOffPage::addEntry()
{
    QStringList shown = rows();
    if (m_links.scheduler.addAutoEntry(shown, m_dayBox->currentText(), m_onTimeEdit->text(), m_offTimeEdit->text(),
                                       m_presetEdit->text()))
        setRows(shown);
}

void AutoOnOffPage::deleteEntry()
{
    int row = m_onOffList->currentRow();
    // A row can be current without being selected, for instance after a Ctrl+click has deselected
    // it. It is then passed as -1, so that a row not highlighted is not taken for the chosen one.
    if (row >= 0 && !m_onOffList->item(row)->isSelected())
        row = -1;
    QStringList shown = rows();
    // The return value is the row to select afterwards, and setRows() ignores it when it lies
    // outside the list.
    int next = m_links.scheduler.deleteAutoEntry(shown, row);
    setRows(shown, next);
}

} // namespace tonvik
