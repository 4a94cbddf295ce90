/*
 * Starts the base store from an empty object or from the given entries, which the base ignores
 * unless they form an object.
 */
#include "KestrovaneShared/Defaults/InMemoryUserDefaultsStore.hpp"

#include <nlohmann/json.hpp>

namespace kestrovane {

InMemoryUserDefaultsStore::InMemoryUserDefaultsStore() : UserDefaultsStore(nlohmann::json::object()) {}

InMemoryUserDefaultsStore::InMemoryUserDefaultsStore(const nlohmann::json& entries) : UserDefaultsStore(entries) {}

} // namespace kestrovane
