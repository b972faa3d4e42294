#include "playlist/PlaylistOps.h"

#include "app/Core.h"

namespace tonvik {

bool PlaylistOps::SelectFile() { return false; }
void PlaylistOps::PlAdd() {}
void PlaylistOps::AddFromDir() {}
void PlaylistOps::PlRemoveEntry(int) {}
void PlaylistOps::PlDelete() {}
void PlaylistOps::PlMoveEntry(int) {}
void PlaylistOps::PlClear() {}
void PlaylistOps::PlShowCount() {}
void PlaylistOps::PlRead(const QString&) {}
bool PlaylistOps::WritePL(const QString&) { return false; }
void PlaylistOps::PlLoad() {}
void PlaylistOps::PlSave() {}
void PlaylistOps::DropFiles(const QStringList&) {}
void PlaylistOps::DoubleClick(int) {}

} // namespace tonvik
