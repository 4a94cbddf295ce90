#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// What the File Search pane computes: the pattern field's submission and the scope
// rows' texts and buttons.
namespace FileSearchPaneRules {

struct PatternSubmission {
    // The trimmed pattern when it is new.
    std::optional<std::string> patternToAdd{};
    // A blank field stays as typed; anything else empties it, a repeat included.
    bool clearsField = false;

    bool operator==(const PatternSubmission&) const = default;
};

[[nodiscard]] bool canSubmitPattern(std::string_view text);
[[nodiscard]] PatternSubmission submitPattern(std::string_view text, const std::vector<std::string>& patterns);

// The last scope cannot be removed.
[[nodiscard]] bool canRemoveScope(std::size_t scopeCount);
// The scope as its row shows it, the home folder written "~".
[[nodiscard]] std::string scopeDisplayPath(std::string_view path, std::string_view home);

} // namespace FileSearchPaneRules
} // namespace kestrovane
