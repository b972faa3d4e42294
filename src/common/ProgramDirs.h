#pragma once
// Where the program's own files live: the program folder holds default.skin
// (beside the executable, or <prefix>/share/tonvikpro when installed). Files the
// program writes go to the per-user data folder when the program folder is not
// writable.
#include <QString>

namespace tonvik {

class ProgramDirs {
public:
    // The program folder; tests point it at a fixture folder.
    explicit ProgramDirs(const QString& programDir);

    const QString& programDir() const { return m_programDir; } // with a trailing "/"

    // Where a file the program writes lives: in the program folder when it
    // exists there or the folder is writable, else in the per-user data folder.
    QString writableFile(const QString& name) const;

    // Finds the program folder from the executable's location.
    static QString find(const QString& executableDir);
    // The per-user data folder ($XDG_DATA_HOME/tonvikprodx), with a trailing "/".
    static QString userDataDir();

private:
    QString m_programDir;
};

} // namespace tonvik
