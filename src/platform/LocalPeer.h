#pragma once
// Local sockets that only this user may reach: the folder they live in, and
// who is at the other end of one.
#include <QString>

namespace tonvik {

// $XDG_RUNTIME_DIR when it is a private folder of this user, else
// <temp>/tonvikpro-<uid>, made with mode 0700. A folder counts only when it is
// a real folder (not a link), owned by this user and closed to everyone else.
// "" when neither is: then there is no safe place for a socket.
QString privateRuntimeDir();

// Whether the process at the other end of a connected local socket runs as
// this user (SO_PEERCRED); false when that cannot be told.
bool peerIsThisUser(qintptr socketDescriptor);

} // namespace tonvik
