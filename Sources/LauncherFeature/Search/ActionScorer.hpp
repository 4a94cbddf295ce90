#pragma once

#include "KestrovaneCommandKit/LauncherAction.hpp"

#include <string_view>
#include <vector>

namespace kestrovane::ActionScorer {

// The actions whose title, subtitle and shortcut labels contain every query token,
// in their own order; all of them for a blank query.
[[nodiscard]] std::vector<LauncherAction> filter(const std::vector<LauncherAction>& actions, std::string_view query);

} // namespace kestrovane::ActionScorer
