/*
 * Wraps a launch in a command that can travel in a plain list, and unwraps it again. The carrier
 * differs from the launched command only in its id, so removing the prefix restores the original.
 */
#include "KestrovaneCommandKit/CommandScopeLaunch.hpp"

#include "KestrovaneCommandKit/CommandRequests.hpp"

#include <algorithm>
#include <string>
#include <string_view>

namespace kestrovane {

namespace {

// The carrier is the launched command under the id "scope-launch:" and its own.
constexpr std::string_view launchCarrierPrefix = "scope-launch:";

LauncherCommand withID(const LauncherCommand& command, std::string id) {
    auto identity = command.identity();
    identity.id = std::move(id);
    return {std::move(identity), command.presentation(), command.content(),      command.calendar(),
            command.search(),    command.execution(),    command.primaryAction()};
}

// Both tests must hold: a command that has the prefix but another kind of action stays in the list
// as an ordinary command.
bool isLaunchCarrier(const LauncherCommand& command) {
    return command.id().starts_with(launchCarrierPrefix) &&
           command.execution().action.is<StoreExtensionCommandRequest>();
}

} // namespace

LauncherCommand CommandScopeLaunch::carrier() const {
    return withID(command, std::string(launchCarrierPrefix) + command.id());
}

std::optional<CommandScopeLaunch> CommandScopeLaunch::takeFrom(std::vector<LauncherCommand>& commands) {
    std::optional<CommandScopeLaunch> launch;
    std::erase_if(commands, [&launch](const LauncherCommand& command) {
        if (!isLaunchCarrier(command)) {
            return false;
        }
        // An id "scope-launch:abc" loses its first 13 characters and becomes "abc". Each further
        // carrier overwrites the launch found before it.
        launch = CommandScopeLaunch{withID(command, command.id().substr(launchCarrierPrefix.size()))};
        return true;
    });
    return launch;
}

} // namespace kestrovane
