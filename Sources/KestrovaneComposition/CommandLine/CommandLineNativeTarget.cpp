/*
 * Checks a native target against the installed imports and words the first obstacle for the user:
 * an unknown import id, then a damaged import, then an unknown command. An empty result means the
 * target may be asked for its commands.
 */
#include "KestrovaneComposition/CommandLine/CommandLineNativeTarget.hpp"

#include <algorithm>

namespace kestrovane {

std::optional<CommandLineBridgeError> missingNativeTarget(const std::vector<StoreInstalledExtension>& installed,
                                                          const CommandLineNativeExtension& target) {
    const auto extension = std::ranges::find(installed, target.importID, &StoreInstalledExtension::id);
    if (extension == installed.end()) {
        return CommandLineBridgeError{"No imported extension has the id “" + target.importID +
                                      "”: import it with --import-extension, or check the id."};
    }
    // Tested before the commands, so a damaged import reports its damage even when the command id
    // is wrong as well.
    if (extension->damage) {
        return CommandLineBridgeError{"The import “" + target.importID + "” cannot run: " + *extension->damage +
                                      "; reinstall or uninstall it in Settings."};
    }
    if (std::ranges::find(extension->commands, target.commandID, &StoreExtensionCommand::name) !=
        extension->commands.end()) {
        return std::nullopt;
    }
    std::string names;
    for (const auto& command : extension->commands) {
        // The separator goes in only once names holds something, so "list" and "search" become
        // "list, search".
        names += (names.empty() ? "" : ", ") + command.name;
    }
    const auto known = names.empty() ? std::string("it has none") : "its commands are " + names;
    return CommandLineBridgeError{extension->title + " (" + extension->id + ") has no command “" + target.commandID +
                                  "”: " + known + "."};
}

} // namespace kestrovane
