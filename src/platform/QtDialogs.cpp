#include "platform/QtDialogs.h"

#include "common/Paths.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QStringList>

namespace tonvik {

// The owner named, else the window the user works in (a tag saved from
// Track Info is answered over Track Info, not over the player), else the
// main window.
QWidget* QtDialogs::parentWidget() const
{
    if (owner())
        return owner();
    QWidget* active = QApplication::activeWindow();
    if (active && active->isVisible() && (active->windowType() == Qt::Window || active->windowType() == Qt::Dialog))
        return active;
    return m_parent;
}

QStringList QtDialogs::nameFilters(const QString& filter)
{
    QStringList parts = filter.split(u'|');
    QStringList out;
    // Label and patterns come in pairs: Lists|*.m3u;*.pls becomes Lists (*.m3u *.pls). A last part
    // without a partner is dropped, so an empty filter ends up as all files.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        out.append(parts[i] + QStringLiteral(" (") + patterns + u')');
    }
    if (out.isEmpty())
        out.append(QStringLiteral("All files (*)"));
    return out;
}

QStringList QtDialogs::setUp(QFileDialog& dlg, const FileQuestion& q, bool save)
{
    dlg.setWindowTitle(q.title);
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dlg.setOption(QFileDialog::ReadOnly, false);
    // Saving a playlist over an existing one asks nothing.
    dlg.setOption(QFileDialog::DontConfirmOverwrite, save);
    // Linux file dialogs match patterns case-sensitively; files made elsewhere
    // use either case, so offer both spellings.
    QStringList filters = nameFilters(q.filter);
    for (QString& f : filters) {
        int open = int(f.lastIndexOf(u'('));
        QString pats = f.mid(open + 1, f.size() - open - 2);
        QStringList both;
        for (const QString& p : pats.split(u' ', Qt::SkipEmptyParts)) {
            both << p;
            if (p.toLower() != p)
                both << p.toLower();
            else if (p.toUpper() != p)
                both << p.toUpper();
        }
        f = f.left(open + 1) + both.join(u' ') + u')';
    }
    dlg.setNameFilters(filters);
    if (q.filterIndex >= 1 && q.filterIndex <= filters.size())
        dlg.selectNameFilter(filters[q.filterIndex - 1]);
    QString start = q.startDir.isEmpty() ? getDir(q.fileName) : q.startDir;
    if (!start.isEmpty() && dirExists(start))
        dlg.setDirectory(start);
    if (!q.fileName.isEmpty())
        dlg.selectFile(getFileName(q.fileName));
    return filters;
}

bool QtDialogs::ask(FileQuestion& q, bool save)
{
    QFileDialog dlg(parentWidget());
    const QStringList filters = setUp(dlg, q, save);
    bool ok = dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty();
    if (ok) {
        q.fileName = dlg.selectedFiles().constFirst();
        // A filter that is not found gives -1 + 1 = 0, which is raised to 1 to keep the number
        // valid.
        q.filterIndex = int(filters.indexOf(dlg.selectedNameFilter())) + 1;
        if (q.filterIndex < 1)
            q.filterIndex = 1;
    }
    return ok;
}

bool QtDialogs::openFile(FileQuestion& q)
{
    return ask(q, false);
}
bool QtDialogs::saveFile(FileQuestion& q)
{
    return ask(q, true);
}

QString QtDialogs::browseDir(const QString& title, const QString& startDir)
{
    QString d = QFileDialog::getExistingDirectory(parentWidget(), title, startDir);
    return addSlash(d);
}

void QtDialogs::fitTitle(QMessageBox& box)
{
    // A short message makes a box narrower than its title bar needs: the
    // window manager then shows "..." where the program's name should be.
    // Room for the title in a bold face, and for the bar's icon and buttons.
    const int want = box.fontMetrics().horizontalAdvance(box.windowTitle()) * 6 / 5 + 160;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(want, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

void QtDialogs::message(const QString& text, const QString& title)
{
    QMessageBox box(QMessageBox::NoIcon, title.isEmpty() ? QStringLiteral("Tonvik Pro") : title, text, QMessageBox::Ok,
                    parentWidget());
    fitTitle(box);
    box.exec();
}

bool QtDialogs::askYesNo(const QString& text, const QString& title)
{
    QMessageBox box(QMessageBox::Question, title.isEmpty() ? QStringLiteral("Tonvik Pro") : title, text,
                    QMessageBox::Yes | QMessageBox::No, parentWidget());
    box.setDefaultButton(QMessageBox::Yes);
    fitTitle(box);
    return box.exec() == QMessageBox::Yes;
}

} // namespace tonvik
