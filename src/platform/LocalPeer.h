#pragma once
// Local sockets that only this user may reach: the folder they live in, who
// is at the other end of one, and the lock that makes one process the player.
#include <QString>

namespace tonvik {

// $XDG_RUNTIME_DIR when it is a private folder of this user, else
// <temp>/tonvikpro-<uid>, else <cache>/tonvikpro/run ($XDG_CACHE_HOME or
// ~/.cache), each made with mode 0700. A folder counts only when it is a real
// folder (not a link), owned by this user and closed to everyone else: another
// user may have made the one in <temp> first. "" when none is.
QString privateRuntimeDir();

// Whether the process at the other end of a connected local socket runs as
// this user (SO_PEERCRED); false when that cannot be told.
bool peerIsThisUser(qintptr socketDescriptor);

// Takes an exclusive flock on the file (made 0600 when missing, never through
// a link) without waiting: the open descriptor, which holds the lock until it
// is closed or the process ends, or -1 when another process holds it or the
// file cannot be opened. Not inherited by programs the player starts.
int tryLockFile(const QString& path);

} // namespace tonvik
