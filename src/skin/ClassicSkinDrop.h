#pragma once
// A classic skin dropped on the main window: it becomes the face, and a copy
// in the user's skin folder is offered so the skin list shows it from then on.
#include <QString>
#include <QStringList>

namespace tonvik {

class Dialogs;
class SkinLoader;
class ConfigOwner;

class ClassicSkinDrop {
public:
    ClassicSkinDrop(SkinLoader& skin, Dialogs& dialogs, ConfigOwner& config)
        : m_skin(skin), m_dialogs(dialogs), m_config(config)
    {
    }

    // The skin a drop names: one .wsz, one classic folder or its main.bmp
    // ("" for anything else, which goes to the playlist).
    static QString skinOf(const QStringList& files);

    // Loads the skin the files name; false when they name none.
    bool take(const QStringList& files);

    // Copies the skin into `folder` under a name not taken yet; the copy's
    // path (its main.bmp for a folder), or "" when it cannot be made.
    static QString keepCopy(const QString& skin, const QString& folder);

private:
    SkinLoader& m_skin;
    Dialogs& m_dialogs;
    ConfigOwner& m_config;
};

} // namespace tonvik
