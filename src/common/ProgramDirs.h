#pragma once
// Where the program's own files live: the program folder holds default.skin
// (beside the executable, or <prefix>/share/tonvikpro when installed). Files the
// program writes go to the per-user data folder when the program folder is not
// writable or is an installed one.
#include <QString>

namespace tonvik {

class ProgramDirs {
public:
    // The program folder; tests point it at a fixture folder.
    explicit ProgramDirs(const QString& programDir);

    const QString& programDir() const { return m_programDir; } // with a trailing "/"

    // An installed program folder (<prefix>/share/tonvikpro): shared by every
    // user and owned by the package manager, so never written, even by root.
    bool installed() const;

    // Where a file the program writes lives: in a program folder that is not
    // an installed one when the file exists there or the folder is writable,
    // else in the per-user data folder.
    QString writableFile(const QString& name) const;

    // Finds the program folder from the executable's location.
    static QString find(const QString& executableDir);
    // The per-user data folder ($XDG_DATA_HOME/tonvikprodx), with a trailing "/".
    static QString userDataDir();

private:
    QString m_programDir;
};

} // namespace tonvik
