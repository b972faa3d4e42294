#pragma once
// One tab of the preferences window. A page builds its controls, fills them
// from the settings on load() and stores every change the moment it is made;
// the window only puts the pages together.
#include "prefs/PreferencesActions.h"

#include <QWidget>

#include <utility>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tonvik {

class PreferencesPage : public QWidget {
    Q_OBJECT
public:
    explicit PreferencesPage(PreferencesLinks links, QWidget* parent = nullptr);

    // Fills the controls from the settings. Their handlers store nothing
    // meanwhile: the values are the settings already, and a stored "on top"
    // would put the main window back in front of this one.
    void load();
    // Each time the window becomes active: what may have changed behind it.
    virtual void activate() {}
    // Once the page is in its window: the Tab key's order where the layout's
    // own is not the one wanted.
    virtual void applyTabOrder() {}
    // This page's check box of that name, nullptr for another page's.
    QCheckBox* check(const char* name) const;

protected:
    virtual void loadControls() = 0;
    bool loading() const { return m_loading; }

    // A box of preferenceChecks(), storing its flag when clicked.
    QCheckBox* makeCheck(const char* name, QWidget* parent);
    static QLabel* caption(const char* text, QWidget* parent);
    static QPushButton* button(const char* text, const char* name, QWidget* parent);
    static QLineEdit* textBox(const char* name, int maxLength, QWidget* parent);
    static QRadioButton* option(const char* text, const QString& name, QWidget* parent);
    // Typing in the box stores the text in the setting as it is.
    void storeWhenEdited(QLineEdit* box, QString Config::*setting);

    PreferencesLinks m_links;

private:
    std::vector<std::pair<const PreferenceCheck*, QCheckBox*>> m_checks;
    bool m_loading = false;
};

} // namespace tonvik
