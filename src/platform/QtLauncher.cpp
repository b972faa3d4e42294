#include "platform/QtLauncher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace tonvik {

QUrl QtLauncher::targetUrl(const QString& target)
{
    // Skins often write web links without a scheme.
    if (target.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return QUrl(QStringLiteral("http://") + target, QUrl::TolerantMode);
    QUrl url(target, QUrl::StrictMode);
    // Anything without a scheme (or a one-letter "scheme", a drive) is a document path.
    if (!url.isValid() || url.scheme().size() < 2)
        url = QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
    return url;
}

void QtLauncher::openDocument(const QString& target)
{
    QDesktopServices::openUrl(targetUrl(target));
}

bool QtLauncher::startProgram(const QString& program, const QStringList& args)
{
    QProcess p;
    p.setProgram(program);
    p.setArguments(args);
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    return p.startDetached();
}

} // namespace tonvik
