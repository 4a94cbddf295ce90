#pragma once

#include "KestrovaneShared/Time/Clock.hpp"
#include "StoreFeature/Analysis/RaycastSourceSearch.hpp"
#include "StoreFeature/Import/RaycastPackageManifest.hpp"
#include "StoreFeature/StoreExtensionCommand.hpp"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// What the import knows of one command's source.
struct RaycastCommandSource {
    std::optional<std::string> entryPoint{};     // "src/<name>.<ext>" when the entry file exists
    std::string entrySource{};                   // the entry file's own text
    std::optional<std::string> combinedSource{}; // the entry file and the local modules it imports
    std::vector<RaycastPreferenceManifest> packagePreferences{};
};

// Classifies one imported command from its source, never running it: the native
// surface it maps to, the components and actions it uses, the adapters it would
// need, what blocks a native port, and the static action that replaces a simple
// command. One analysis stops its searches after `analysisTime` on `clock` and
// then says, as its last blocker, that it was cut short.
class RaycastCommandSourceAnalyzer {
public:
    static constexpr std::string_view cutShortBlocker = "Reading this command's source took too long and was stopped; "
                                                        "run the import again or port the command by hand.";

    // `clock` must outlive the analyzer.
    explicit RaycastCommandSourceAnalyzer(
        const Clock& clock, std::chrono::nanoseconds analysisTime = RaycastSourceSearch::defaultAnalysisTime);

    [[nodiscard]] StoreExtensionCommandAnalysis analyze(const RaycastCommandManifest& command,
                                                        const RaycastCommandSource& source) const;

private:
    const Clock& clock_;
    std::chrono::nanoseconds analysisTime_;
};

} // namespace kestrovane
