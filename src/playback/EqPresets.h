#pragma once
#include "platform/SoundSettings.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tonvik {

struct EqPreset {
    QString name;
    EqBands bandsDb{};
};

// The equalizer's named curves: the built-in ones and the user's own, which
// are kept in the settings as one line of text.
class EqPresets {
public:
    static const std::vector<EqPreset>& builtIn();
    static bool isBuiltIn(const QString& name);

    QStringList names() const; // built-in first, then the user's in the order saved
    std::optional<EqBands> find(const QString& name) const;
    // The name of a preset holding these bands: `preferred` when it does, else
    // the first in names(); empty when they are none's.
    QString holding(const EqBands& bandsDb, const QString& preferred) const;
    // Stores the user's curve under `name`, over an own one of that name;
    // false for an empty name or a built-in's (matched in any case).
    bool save(const QString& name, const EqBands& bandsDb);
    bool remove(const QString& name); // the user's own only
    const std::vector<EqPreset>& own() const { return m_own; }

    // "name:b0,...,b9;..." with the names percent-encoded. A damaged entry is
    // left out; the rest are read.
    QString toText() const;
    static EqPresets fromText(const QString& text);

private:
    const EqPreset* lookUp(const QString& name) const;

    std::vector<EqPreset> m_own;
};

// Ten gains, comma-separated, each held within the sliders' range; nullopt
// unless the text holds exactly ten numbers.
std::optional<EqBands> bandsFromText(const QString& text);
QString bandsText(const EqBands& bandsDb);

} // namespace tonvik
