/*
 * Finds, matches and stores equalizer curves, and turns the user's own into one line of text and
 * back. The built-in curves are a fixed shared list that is searched first; save keeps their names
 * out of m_own, so a name leads to one curve at most. fromText passes each entry through save, so
 * stored text obeys the same rules as a curve saved directly.
 */
#include "playback/EqPresets.h"

#include <QUrl>

#include <algorithm>
#include <cmath>

namespace tonvik {

namespace {

// The pointer leads into the list itself and holds only until that list changes.
const EqPreset* findIn(const std::vector<EqPreset>& list, const QString& name)
{
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const EqPreset& p) { return p.name.compare(name, Qt::CaseInsensitive) == 0; });
    return it == list.end() ? nullptr : &*it;
}

// Closer than a hundredth of a dB is the same curve to the ear and survives
// the settings' text.
bool sameBands(const EqBands& a, const EqBands& b)
{
    // 3.004 matches 3, while 3.02 does not.
    return std::equal(a.begin(), a.end(), b.begin(), [](double x, double y) { return std::abs(x - y) < 0.01; });
}

} // namespace

const std::vector<EqPreset>& EqPresets::builtIn()
{
    // 31 Hz .. 16 kHz, in dB.
    static const std::vector<EqPreset> kPresets = {
        {QStringLiteral("Flat"), {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {QStringLiteral("Rock"), {5, 4, 3, 1, -1, -1, 1, 3, 4, 5}},
        {QStringLiteral("Pop"), {-1, 1, 3, 4, 3, 1, -1, -1, -1, -1}},
        {QStringLiteral("Jazz"), {3, 2, 1, 2, -1, -1, 0, 1, 2, 3}},
        {QStringLiteral("Classical"), {4, 3, 2, 1, 0, 0, 0, 1, 2, 3}},
        {QStringLiteral("Dance"), {6, 5, 2, 0, 0, -2, -3, -3, 0, 0}},
        {QStringLiteral("Bass boost"), {7, 6, 4, 2, 0, 0, 0, 0, 0, 0}},
        {QStringLiteral("Treble boost"), {0, 0, 0, 0, 0, 1, 3, 5, 6, 7}},
        {QStringLiteral("Vocal"), {-2, -3, -2, 1, 3, 4, 3, 1, 0, -1}},
        {QStringLiteral("Loudness"), {6, 4, 0, 0, -2, 0, -1, -3, 4, 1}},
    };
    return kPresets;
}

bool EqPresets::isBuiltIn(const QString& name)
{
    return findIn(builtIn(), name.trimmed()) != nullptr;
}

QStringList EqPresets::names() const
{
    QStringList out;
    for (const auto* list : {&builtIn(), &m_own})
        for (const EqPreset& p : *list)
            out.append(p.name);
    return out;
}

const EqPreset* EqPresets::lookUp(const QString& name) const
{
    const EqPreset* p = findIn(builtIn(), name);
    return p ? p : findIn(m_own, name);
}

std::optional<EqBands> EqPresets::find(const QString& name) const
{
    const EqPreset* p = lookUp(name);
    return p ? std::optional(p->bandsDb) : std::nullopt;
}

QString EqPresets::holding(const EqBands& bandsDb, const QString& preferred) const
{
    // Several presets may hold the same bands: without this step a user's copy of Flat would be
    // reported as Flat. The name comes back as stored, not as `preferred` spells it.
    if (const EqPreset* p = lookUp(preferred); p && sameBands(p->bandsDb, bandsDb))
        return p->name;
    for (const auto* list : {&builtIn(), &m_own})
        for (const EqPreset& p : *list)
            if (sameBands(p.bandsDb, bandsDb))
                return p.name;
    return {};
}

bool EqPresets::save(const QString& name, const EqBands& bandsDb)
{
    const QString n = name.trimmed();
    if (n.isEmpty() || isBuiltIn(n))
        return false;
    EqBands held{};
    // 15 is held as 12 and -20 as -12; a NaN or an infinity becomes 0.
    std::transform(bandsDb.begin(), bandsDb.end(), held.begin(),
                   [](double v) { return std::isfinite(v) ? std::clamp(v, -kGainRangeDb, kGainRangeDb) : 0.0; });
    // An existing curve is replaced in its place, so the order of names() stays, and it takes on
    // the new spelling.
    if (const EqPreset* p = findIn(m_own, n))
        m_own[size_t(p - m_own.data())] = {n, held};
    else
        m_own.push_back({n, held});
    return true;
}

bool EqPresets::remove(const QString& name)
{
    return std::erase_if(
               m_own, [&](const EqPreset& p) { return p.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0; }) > 0;
}

QString EqPresets::toText() const
{
    QStringList entries;
    // The encoding keeps separators out of names: "Bass; soft" becomes "Bass%3B%20soft".
    for (const EqPreset& p : m_own)
        entries.append(QString::fromLatin1(QUrl::toPercentEncoding(p.name)) + u':' + bandsText(p.bandsDb));
    return entries.join(u';');
}

EqPresets EqPresets::fromText(const QString& text)
{
    EqPresets out;
    for (const QString& entry : text.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype colon = entry.indexOf(u':');
        if (colon < 0)
            continue;
        const QString name = QUrl::fromPercentEncoding(entry.left(colon).trimmed().toLatin1());
        // When a name occurs twice, the later entry wins; one with a built-in's name is dropped by
        // save.
        if (const auto bands = bandsFromText(entry.mid(colon + 1)))
            out.save(name, *bands);
    }
    return out;
}

std::optional<EqBands> bandsFromText(const QString& text)
{
    // Empty parts are kept, so a doubled comma fails as a number instead of shifting the bands
    // after it.
    const QStringList parts = text.split(u',');
    if (parts.size() != kEqBandCount)
        return std::nullopt;
    EqBands bands{};
    for (int i = 0; i < kEqBandCount; ++i) {
        bool ok = false;
        const double v = parts[i].trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(v))
            return std::nullopt;
        bands[size_t(i)] = std::clamp(v, -kGainRangeDb, kGainRangeDb);
    }
    return bands;
}

QString bandsText(const EqBands& bandsDb)
{
    QStringList parts;
    // Six significant digits are written, so 12.3456789 becomes 12.3457, well within the tolerance
    // of sameBands.
    for (double v : bandsDb)
        parts.append(QString::number(v));
    return parts.join(u',');
}

} // namespace tonvik
