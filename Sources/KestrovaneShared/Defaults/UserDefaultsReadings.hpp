#pragma once

#include <string_view>

namespace kestrovane {

class UserDefaultsStore;

// A stored value of any kind read as a Boolean, as preferences read their
// switches: non-zero numbers and the texts "true", "yes" and "1" are true,
// everything else (a missing value included) false.
[[nodiscard]] bool booleanReading(const UserDefaultsStore& store, std::string_view key);

} // namespace kestrovane
