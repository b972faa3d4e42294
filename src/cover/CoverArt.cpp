#include "cover/CoverArt.h"

#include "app/Core.h"

namespace tonvik {

void CoverArt::LoadCover(const QString&) {}
void CoverArt::LoadTagCover(const QString&, const QString&, const QString&) {}
void CoverArt::SelectCover() {}
void CoverArt::ToggleAlbum() {}

} // namespace tonvik
