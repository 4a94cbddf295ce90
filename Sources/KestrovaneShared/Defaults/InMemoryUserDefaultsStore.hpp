#pragma once

#include "KestrovaneShared/Defaults/UserDefaultsStore.hpp"

namespace kestrovane {

// The preferences store of tests: starts empty (or from given entries in the
// file form) and keeps everything in memory.
class InMemoryUserDefaultsStore final : public UserDefaultsStore {
public:
    InMemoryUserDefaultsStore();
    explicit InMemoryUserDefaultsStore(const nlohmann::json& entries);

private:
    void persist(const nlohmann::json&) override {}
};

} // namespace kestrovane
