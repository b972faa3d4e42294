#pragma once
#include <QString>

class QWidget;

namespace tonvik {

// One file question: the filter is written as pairs "Description|pattern|..."
// and filterIndex is 1-based. On return `fileName` holds the name now in the
// question (also after a cancel) and `filterIndex` the pair chosen.
struct FileQuestion {
    QString title;
    QString filter;
    int filterIndex = 1;
    QString startDir;
    QString fileName; // preset, and the result
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // True when the user chose a file; false on cancel.
    virtual bool openFile(FileQuestion& q) = 0;
    virtual bool saveFile(FileQuestion& q) = 0;
    // The chosen folder ending in "/", or "" on cancel.
    virtual QString browseDir(const QString& title, const QString& startDir = QString()) = 0;
    // A message box with an OK button; the title "" means the program's title.
    virtual void message(const QString& text, const QString& title = QString()) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool askYesNo(const QString& text, const QString& title = QString())
    {
        (void)text;
        (void)title;
        return false;
    }

    // The window the questions belong to: they stand over it and give it the
    // focus back when they close. nullptr means the main window.
    virtual void setOwner(QWidget* owner) { m_owner = owner; }
    QWidget* owner() const { return m_owner; }

private:
    QWidget* m_owner = nullptr;
};

// Makes `owner` the owner of the questions asked while it lives.
class DialogOwner {
public:
    DialogOwner(Dialogs* d, QWidget* owner) : m_dialogs(d), m_prev(d ? d->owner() : nullptr)
    {
        if (m_dialogs)
            m_dialogs->setOwner(owner);
    }
    ~DialogOwner()
    {
        if (m_dialogs)
            m_dialogs->setOwner(m_prev);
    }
    DialogOwner(const DialogOwner&) = delete;
    DialogOwner& operator=(const DialogOwner&) = delete;

private:
    Dialogs* m_dialogs;
    QWidget* m_prev;
};

} // namespace tonvik
