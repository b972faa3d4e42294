#pragma once
#include "platform/Dialogs.h"

class QFileDialog;
class QMessageBox;
class QWidget;

namespace tonvik {

class QtDialogs : public Dialogs {
public:
    void setParent(QWidget* parent) { m_parent = parent; }
    bool openFile(FileQuestion& q) override;
    bool saveFile(FileQuestion& q) override;
    QString browseDir(const QString& title, const QString& startDir) override;
    void message(const QString& text, const QString& title) override;
    bool askYesNo(const QString& text, const QString& title) override;

    // "Desc|*.a;*.b|Desc2|*.c" as Qt name filters.
    static QStringList nameFilters(const QString& filter);
    // Puts the question into a file dialog; returns the name filters offered.
    static QStringList setUp(QFileDialog& dlg, const FileQuestion& q, bool save);
    // Widens a message box so that its title bar has room for its title.
    static void fitTitle(QMessageBox& box);

private:
    bool ask(FileQuestion& q, bool save);
    QWidget* parentWidget() const;
    QWidget* m_parent = nullptr;
};

} // namespace tonvik
