#pragma once

#include "KestrovaneCommandKit/CommandRequests.hpp"
#include "StoreFeature/Runtimes/RaycastStaticEffectRunner.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace kestrovane {

struct StaticActionInputResolver;

// The "random-choice" static action: one of the payload's values, shown, copied
// or pasted as the selector (the action's preference value, else "none") says.
namespace StaticActionRandomChoice {

// An index below `count` drawn uniformly.
using RandomIndex = std::function<std::size_t(std::size_t count)>;

[[nodiscard]] RandomIndex systemRandomIndex();

// The index "randomIndex" asks for: a decimal integer (optional sign) within
// 0 ..< count; none otherwise.
[[nodiscard]] std::optional<std::size_t> requestedIndex(const std::string& text, std::size_t count);

void run(const ExtensionRuntimeRequest& request, const StaticActionInputResolver& inputs,
         const RaycastStaticEffectRunner& effects, const RandomIndex& randomIndex,
         RaycastStaticEffectRunner::Completion completion);

} // namespace StaticActionRandomChoice

} // namespace kestrovane
