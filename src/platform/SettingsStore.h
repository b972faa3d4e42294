#pragma once
#include <QString>

namespace tonvik {

// Per-user text values addressed by application, section and key; key names
// match without regard to case.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual QString read(const QString& app, const QString& section, const QString& key, const QString& def) = 0;
    // Changes the value in memory; save() makes the changes lasting.
    virtual void write(const QString& app, const QString& section, const QString& key, const QString& text) = 0;
    // Saves what write() changed since the last save. False when something
    // could not be saved; `why` then names the file and the reason.
    virtual bool save(QString* why = nullptr)
    {
        (void)why;
        return true;
    }
};

} // namespace tonvik
