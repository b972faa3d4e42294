#pragma once
// Where the program's own files live: the program folder holds default.skin
// (beside the executable, or <prefix>/share/tonvikpro when installed). Files the
// program writes go to the per-user data folder when the program folder is not
// writable or is an installed one.
#include <QString>

namespace tonvik {

// Set once at start-up (tests point it at a fixture folder).
void setProgramDir(const QString& dir);
QString programDir(); // with a trailing "/"

// Finds the program folder from the executable's location.
QString findProgramDir(const QString& executableDir);

// The per-user data folder ($XDG_DATA_HOME/tonvikprodx), with a trailing "/".
QString userDataDir();

// An installed program folder (<prefix>/share/tonvikpro): shared by every user
// and owned by the package manager, so never written, even by root.
bool programDirIsInstalled();

// Where a file the program writes lives: in a program folder that is not an
// installed one when the file exists there or the folder is writable, else in
// the per-user data folder.
QString writableFile(const QString& name);

} // namespace tonvik
