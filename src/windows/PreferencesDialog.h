#pragma once
// The preferences window: a tab a page, each page writing its settings in
// memory the moment a control changes. Opened modally for each use and
// destroyed on close; what the controls do is in PreferencesActions.
#include "windows/PreferencesPage.h"

#include <QDialog>
#include <QList>
#include <QTabWidget>

class QCheckBox;
class QLabel;
class QPushButton;

namespace tonvik {

class PreferencesDialog : public QDialog {
    Q_OBJECT
public:
    explicit PreferencesDialog(PreferencesLinks links, QWidget* parent = nullptr);
    ~PreferencesDialog() override;

    // Each time the window becomes active: what the pages show of the main
    // window (the on/off list, the skin text) is taken afresh.
    void activate();
    // The check box of that name, on whichever page it is.
    QCheckBox* check(const char* name) const;
    // The page of that class, for the tests.
    template <class T> T* page() const
    {
        for (int i = 0; i < m_tabs->count(); ++i)
            if (auto* t = qobject_cast<T*>(m_tabs->widget(i)))
                return t;
        return nullptr;
    }

    QTabWidget* tabs() const { return m_tabs; }
    QPushButton* okButton() const { return m_okButton; }
    QLabel* versionLabel() const { return m_versionLabel; }

    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    // A PreferencesPage is loaded and told of activation; any other page
    // (Sound) keeps itself up to date.
    void addPage(QWidget* page, const QString& title);
    void load();

    PreferencesLinks m_links;
    QTabWidget* m_tabs = nullptr;
    QList<PreferencesPage*> m_pages; // the tabs that are PreferencesPages
    QPushButton* m_okButton = nullptr;
    QLabel* m_versionLabel = nullptr;
};

} // namespace tonvik
