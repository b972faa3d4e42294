#include "skin/SkinLoader.h"

#include "app/Core.h"

namespace tonvik {

void SkinLoader::LoadSkin(const QString&, bool) {}
void SkinLoader::SelectSkin() {}

} // namespace tonvik
