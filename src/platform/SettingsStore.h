#pragma once
#include <QString>

namespace tonvik {

// Per-user text values addressed by application, section and key; key names
// match without regard to case.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual QString read(const QString& app, const QString& section, const QString& key,
                         const QString& def) = 0;
    virtual void write(const QString& app, const QString& section, const QString& key,
                       const QString& text) = 0;
};

} // namespace tonvik
