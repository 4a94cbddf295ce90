/*
 * Words the reasons a command cannot run and stores them in its runtime descriptor. blocked()
 * writes a reason under the blocked status, and reason() reads it back by that same status, so the
 * two must agree. The other functions only produce reason text; the caller decides whether to
 * store it.
 */
#include "StoreFeature/Import/RaycastCommandBlocks.hpp"

#include "KestrovaneShared/Text/Text.hpp"
#include "StoreFeature/Analysis/RaycastExtensionRuntimeSupportResolver.hpp"
#include "StoreFeature/Import/RaycastMacOSDependencies.hpp"

#include <algorithm>
#include <iterator>

namespace kestrovane {

namespace RaycastCommandBlocks {

ExtensionRuntimeDescriptor blocked(std::string reason) {
    return {.runtimeID = std::string(RaycastExtensionRuntimeSupportResolver::runtimeID),
            .runtimeName = std::string(RaycastExtensionRuntimeSupportResolver::runtimeName),
            .status = std::string(blockedStatus),
            .summary = std::move(reason)};
}

std::optional<std::string> modeReason(const StoreExtensionCommand& command) {
    if (command.mode == "menu-bar") {
        return "Menu-bar commands need a menu bar, which Kestrovane does not have.";
    }
    return std::nullopt;
}

std::optional<std::string> recordReason(const StoreExtensionCommand& command) {
    // The mode comes first: a menu-bar command with no entry file is told about the menu bar, as
    // adding the file would not help.
    if (auto reason = modeReason(command)) {
        return reason;
    }
    if (!command.analysis.entrypoint) {
        // A reason already stored on the command wins over the general sentence, so this must run
        // before the descriptor is replaced.
        if (auto told = reason(command)) {
            return told;
        }
        return "Its source file src/" + command.name + ".tsx, .ts, .jsx or .js is missing from the extension.";
    }
    return std::nullopt;
}

std::string entryOutsideReason(const std::string& entryFile) {
    return "Its source file " + entryFile + " leads outside the extension's folder, so Kestrovane does not read it.";
}

std::optional<std::string> bundleReason(const std::vector<std::string>& interfaces,
                                        const std::vector<std::string>& packages) {
    // Interfaces that need macOS are listed first, then the packages. If there is at least one of
    // either, the remaining unavailable interfaces go unmentioned.
    std::vector<std::string> needingMacOS;
    std::ranges::copy_if(interfaces, std::back_inserter(needingMacOS), RaycastMacOSDependencies::isHostExport);
    needingMacOS.insert(needingMacOS.end(), packages.begin(), packages.end());
    if (!needingMacOS.empty()) {
        return "It uses " + text::listedWithAnd(needingMacOS) +
               (needingMacOS.size() == 1 ? ", which needs" : ", which need") + " macOS.";
    }
    // Reached only with no packages and no interface that needs macOS.
    if (!interfaces.empty()) {
        return "It uses " + text::listedWithAnd(interfaces) + ", which Kestrovane does not provide.";
    }
    return std::nullopt;
}

std::optional<std::string> reason(const StoreExtensionCommand& command) {
    if (command.nativeRuntime && command.nativeRuntime->status == blockedStatus) {
        return command.nativeRuntime->summary;
    }
    return std::nullopt;
}

std::string sentence(const StoreExtensionCommand& command, const std::string& reason) {
    return command.title + " cannot run here: " + reason;
}

} // namespace RaycastCommandBlocks

RaycastCommandBlockedError::RaycastCommandBlockedError(const std::string& sentence) : std::runtime_error(sentence) {}

} // namespace kestrovane
