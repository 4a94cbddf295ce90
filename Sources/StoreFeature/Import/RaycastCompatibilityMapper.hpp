#pragma once

#include "StoreFeature/Analysis/RaycastExtensionRuntimeSupportResolver.hpp"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kestrovane {

struct ExtensionRuntimeCoverage;
struct StoreExtensionCompatibilityReport;
struct StoreInstalledExtension;

// Decides which native runtime runs each imported command, the verdict on the
// whole extension, and the text of its "native-port-report.md". Stateless apart
// from how it reads a command's entry point.
class RaycastCompatibilityMapper {
public:
    // The text of a command's entry point; none when it cannot be read.
    using SourceReader = std::function<std::optional<std::string>(const std::string& entrypoint)>;

    explicit RaycastCompatibilityMapper(SourceReader readSource, RaycastExtensionRuntimeSupportResolver support =
                                                                     RaycastExtensionRuntimeSupportResolver());

    // The commands with a runtime from the first source that claims each: the
    // runtimes' coverage, the JavaScript build (through a translation that does
    // all its source does, where there is one), a static action, a translation
    // of its source. A command the host cannot run gets a runtime that says why:
    // its mode or missing entry file, or `buildBlocks`, the reasons the build
    // gives for commands whose bundle is missing or needs what the host lacks.
    // Unclaimed commands keep what they had.
    [[nodiscard]] std::vector<StoreExtensionCommand>
    commands(std::vector<StoreExtensionCommand> commands, const std::optional<ExtensionRuntimeCoverage>& coverage,
             const std::set<std::string>& compiledCommandIDs,
             const std::map<std::string, std::string>& buildBlocks = {}) const;

    [[nodiscard]] static StoreExtensionCompatibilityReport
    report(const std::vector<StoreExtensionCommand>& commands, const std::optional<ExtensionRuntimeCoverage>& coverage);

    // Markdown; values go in as they are.
    [[nodiscard]] static std::string nativePortReport(const StoreInstalledExtension& extension);

private:
    SourceReader readSource_;
    RaycastExtensionRuntimeSupportResolver support_;
};

} // namespace kestrovane
