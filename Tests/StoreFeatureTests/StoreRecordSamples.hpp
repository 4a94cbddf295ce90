#pragma once

#include "StoreFeature/StoreInstalledExtension.hpp"

#include <nlohmann/json.hpp>

#include <set>
#include <string>

namespace kestrovane::test {

// 2026-03-04T05:06:07Z
inline const WallTime sampleImportDate = WallTime(std::chrono::seconds(1772600767));

// A command with every optional field absent and every list empty.
StoreExtensionCommand minimalCommand(std::string name = "search");

// An extension whose every optional field, at every level, is present.
StoreInstalledExtension fullExtension();

// The names of an object's members.
std::set<std::string> keysOf(const nlohmann::json& object);

// The text as JSON; fails the test when it is not JSON.
nlohmann::json parsed(const std::string& text);

} // namespace kestrovane::test
