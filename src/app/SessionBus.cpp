/*
 * Looks for a bus by address, then by socket file, and otherwise returns the socket path it did
 * not find.
 */
#include "app/SessionBus.h"

#include <QFileInfo>

namespace tonvik {

QByteArray SessionBusStartAddress(const QByteArray& address, const QByteArray& runtimeDir)
{
    if (!address.isEmpty())
        return {};
    // An empty runtimeDir leads to /nonexistent/bus.
    const QByteArray dir = runtimeDir.isEmpty() ? QByteArray("/nonexistent") : runtimeDir;
    const QByteArray socket = dir + "/bus";
    if (QFileInfo(QString::fromLocal8Bit(socket)).exists())
        return {};
    return "unix:path=" + socket;
}

} // namespace tonvik
