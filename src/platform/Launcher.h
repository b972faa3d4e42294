#pragma once
#include <QString>
#include <QStringList>

namespace tonvik {

// Fire and forget, never through a shell.
class Launcher {
public:
    virtual ~Launcher() = default;
    virtual void openDocument(const QString& addressOrPath) = 0;
    // False when the program cannot be started.
    virtual bool startProgram(const QString& program, const QStringList& args) = 0;
};

} // namespace tonvik
