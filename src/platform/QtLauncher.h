#pragma once
#include "platform/Launcher.h"

namespace tonvik {

// QDesktopServices for documents and addresses, QProcess::startDetached for
// programs, their output sent to the null device.
class QtLauncher : public Launcher {
public:
    void openDocument(const QString& addressOrPath) override;
    bool startProgram(const QString& program, const QStringList& args) override;
};

} // namespace tonvik
