#pragma once
#include "platform/Dialogs.h"

class QWidget;

namespace tonvik {

class QtDialogs : public Dialogs {
public:
    void setParent(QWidget* parent) { m_parent = parent; }
    bool openFile(FileQuestion& q) override;
    bool saveFile(FileQuestion& q) override;
    QString browseDir(const QString& title, const QString& startDir) override;
    void message(const QString& text, const QString& title) override;

    // "Desc|*.a;*.b|Desc2|*.c" as Qt name filters.
    static QStringList nameFilters(const QString& filter);

private:
    bool ask(FileQuestion& q, bool save);
    QWidget* m_parent = nullptr;
};

} // namespace tonvik
