#pragma once
// The stored settings and their one owner: every part reads them through
// values(); the few that change one (a chosen folder, the loaded skin, the
// snooze switch, the preferences, start-up) do it through set().
#include "common/Config.h"

#include <type_traits>
#include <utility>

namespace tonvik {
namespace fakes {
struct StateAccess;
}

class ConfigOwner {
    friend struct fakes::StateAccess;

public:
    const Config& values() const { return m_values; }
    template <class T> void set(T Config::*field, std::type_identity_t<T> value) { m_values.*field = std::move(value); }

private:
    Config m_values;
};

} // namespace tonvik
