#pragma once

#include "FileSearchFeature/FileSearchMatch.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

class LauncherCommand;
struct LauncherAction;

// File results as launcher commands, and the palette actions of such commands.
namespace LauncherFileSearchResultMapper {

struct KindPresentation {
    std::string systemImage;
    std::string label;
    bool operator==(const KindPresentation&) const = default;
};

// `query` as the launcher passed it, untrimmed; `index` the match's place from 0.
[[nodiscard]] LauncherCommand command(const FileSearchMatch& match, std::string_view query, std::size_t index);
[[nodiscard]] KindPresentation kindPresentation(const FileSearchMatch& match);

// None for a command that is not a file result, so the next resolver is asked.
[[nodiscard]] std::optional<std::vector<LauncherAction>> defaultActions(const LauncherCommand& command);
// `homeDirectory` abbreviates the paths shown as subtitles.
[[nodiscard]] std::optional<std::vector<LauncherAction>> contextualActions(const LauncherCommand& command,
                                                                           std::string_view homeDirectory);

} // namespace LauncherFileSearchResultMapper
} // namespace kestrovane
