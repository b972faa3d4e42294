#pragma once
#include "platform/SettingsStore.h"

#include <QHash>
#include <QString>

namespace tonvik {

// One INI file per application under the XDG config folder
// (<config>/<app>.ini), sections as INI groups, keys folded to lower case.
// Every write is saved at once through a temporary file, so a failed save
// leaves the old file whole.
class IniSettingsStore : public SettingsStore {
public:
    // configDir "" means $XDG_CONFIG_HOME or ~/.config.
    explicit IniSettingsStore(QString configDir = QString());
    QString read(const QString& app, const QString& section, const QString& key,
                 const QString& def) override;
    void write(const QString& app, const QString& section, const QString& key,
               const QString& text) override;
    QString fileFor(const QString& app) const;

private:
    struct File {
        bool loaded = false;
        // section -> (folded key -> (written key, value))
        QHash<QString, QHash<QString, QPair<QString, QString>>> sections;
        QStringList order; // sections in file order
    };
    File& load(const QString& app);
    void save(const QString& app, const File& f);
    QString m_dir;
    QHash<QString, File> m_files;
};

} // namespace tonvik
