#pragma once

#include "CallsFeature/InMemoryAccessibilityTree.hpp"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <filesystem>

namespace kestrovane::AccessibilityTreeRecording {

// One element and everything below it, as JSON: its role, four labels, frame,
// selection, check state and children. `limit` caps how many elements are written.
[[nodiscard]] nlohmann::json record(AccessibilityTree& tree, const AccessibilityElement& element, std::size_t limit);

struct Replayed {
    InMemoryAccessibilityTree::NodeId application = 0;
    InMemoryAccessibilityTree::NodeId window = 0;
};

// Adds an application holding the recorded window, focused, to `tree`.
Replayed replay(InMemoryAccessibilityTree& tree, const nlohmann::json& window, std::string applicationName,
                std::int32_t processIdentifier);

// A recording kept among the test fixtures: {"application": name, "window": element}.
[[nodiscard]] nlohmann::json load(const std::filesystem::path& path);

} // namespace kestrovane::AccessibilityTreeRecording
