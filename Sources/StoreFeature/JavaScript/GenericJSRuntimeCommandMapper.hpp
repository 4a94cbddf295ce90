#pragma once

#include "KestrovaneCommandKit/LauncherAction.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "StoreFeature/ExtensionRuntimeResult.hpp"
#include "StoreFeature/JavaScript/GenericJSRuntimeDocumentMapper.hpp"
#include "StoreFeature/JavaScript/GenericJSRuntimeRequestFactory.hpp"
#include "StoreFeature/JavaScript/GenericJSSnapshot.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// Builds the launcher commands and palette actions of a JavaScript command: the
// command that runs a command without a view, the rows and documents of the
// surface the host shows, and the actions of each. Every command and action runs
// as an extension-runtime request whose context carries what the runtime needs to
// answer it later: the import id, the command name and JSON copies of the item,
// snapshot or actions. Pure; below, the import id, command name and command title
// come from the caller.
struct GenericJSRuntimeCommandMapper {
    // Prefix of the ids of the commands and actions built here; `actions` knows
    // only requests addressed to this runtime id.
    std::string runtimeID{};
    GenericJSRuntimeRequestFactory requestFactory{};
    GenericJSRuntimeDocumentMapper documentMapper{};

    // `launch`: further context the run needs, such as the typed arguments.
    [[nodiscard]] LauncherCommand noViewCommand(std::string_view importID, std::string_view commandID,
                                                const std::string& title,
                                                const GenericJSRuntimeRequestFactory::Context& launch = {}) const;

    // One command per list item, or one for a detail or a form; none for the none
    // surface and for an empty list.
    [[nodiscard]] std::vector<LauncherCommand> surfaceCommands(const GenericJSSnapshot& snapshot,
                                                               std::string_view importID, std::string_view commandID,
                                                               const std::string& title) const;

    // None when the command is not one of these JavaScript commands with actions.
    [[nodiscard]] std::optional<std::vector<LauncherAction>> actions(const LauncherCommand& command) const;

    // The detail of the item a request carries; none when it carries no readable item.
    [[nodiscard]] std::optional<ExtensionRuntimeResult> presentItemResult(const ExtensionRuntimeRequest& request,
                                                                          const std::string& title) const;

    // `position`: where the action stands among its item's actions, so that it can
    // be found again in a list the command renders anew.
    [[nodiscard]] LauncherAction launcherAction(const GenericJSAction& action, const ExtensionRuntimeRequest& request,
                                                std::optional<std::size_t> position = std::nullopt) const;
    [[nodiscard]] LauncherAction showInformationAction(const GenericJSItem& item,
                                                       const ExtensionRuntimeRequest& request) const;

    bool operator==(const GenericJSRuntimeCommandMapper&) const = default;
};

} // namespace kestrovane
