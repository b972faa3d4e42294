#pragma once
#include <QByteArray>

namespace tonvik {

// With no session bus to be found, libdbus starts one through X11 on the first
// connection, which Qt's accessibility bridge makes while the main window is
// shown: a wait for a process start on the way to the first paint, and a bus
// nobody else uses. This is the address to set for the start so that the
// connection fails at once instead; empty when the bus can be found (its
// address is set, or its socket is in the runtime folder).
QByteArray SessionBusStartAddress(const QByteArray& address, const QByteArray& runtimeDir);

} // namespace tonvik
