#include "StoreFeature/Import/RaycastCommandBlocks.hpp"

#include "StoreFeature/Analysis/RaycastExtensionRuntimeSupportResolver.hpp"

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
    if (auto reason = modeReason(command)) {
        return reason;
    }
    if (!command.analysis.entrypoint) {
        return "Its source file src/" + command.name + ".tsx, .ts, .jsx or .js is missing from the extension.";
    }
    return std::nullopt;
}

std::string unavailableInterfacesReason(const std::vector<std::string>& interfaces) {
    std::string names;
    for (std::size_t index = 0; index < interfaces.size(); ++index) {
        if (index > 0) {
            names += index + 1 == interfaces.size() ? " and " : ", ";
        }
        names += interfaces[index];
    }
    return "It uses " + names + ", which Kestrovane does not provide.";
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
