#pragma once
#include <QString>

namespace tonvik {
struct Core;

// Applies a skin file to the main window's face.
class SkinLoader {
public:
    explicit SkinLoader(Core& c) : c(c) {}
    void LoadSkin(const QString& skinName, bool useSavedImport);
    void SelectSkin();
    QString LastSkinDir;

private:
    Core& c;
};

} // namespace tonvik
