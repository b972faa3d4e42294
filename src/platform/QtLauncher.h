#pragma once
#include "platform/Launcher.h"

#include <QUrl>

namespace tonvik {

// QDesktopServices for documents and addresses, QProcess::startDetached for
// programs, their output sent to the null device.
class QtLauncher : public Launcher {
public:
    void openDocument(const QString& addressOrPath) override;
    bool startProgram(const QString& program, const QStringList& args) override;
    // What a link or document text opens.
    static QUrl targetUrl(const QString& target);
};

} // namespace tonvik
