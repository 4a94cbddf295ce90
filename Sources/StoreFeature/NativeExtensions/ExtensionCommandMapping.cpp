/*
 * Turns what native extensions answer into launcher commands and actions, and puts manifests and
 * commands in a fixed order. Both conversions build ids with the same helper and fill missing
 * optional members from the manifest or from a constant. The request each result carries holds the
 * manifest id and the command id, and an action's request adds the action id. Nothing is kept
 * between calls, and the sorts are stable, so ties keep the order they arrived in.
 */
#include "StoreFeature/NativeExtensions/ExtensionCommandMapping.hpp"

#include "KestrovaneCommandKit/CommandRequests.hpp"
#include "KestrovaneCommandKit/LauncherAction.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "StoreFeature/NativeExtensions/ExtensionProtocol.hpp"

#include <algorithm>

namespace kestrovane::ExtensionCommandMapping {
namespace {

// Prefixing with the extension's id keeps equal command ids of two extensions apart: "today" of
// "weather" becomes "extension:weather:today".
std::string commandID(const std::string& extensionID, const std::string& commandID) {
    return "extension:" + extensionID + ":" + commandID;
}

} // namespace

std::map<std::string, ExtensionManifest> manifestsByID(const std::vector<ExtensionManifest>& scanned) {
    std::map<std::string, ExtensionManifest> table;
    for (const auto& manifest : scanned) {
        table.insert_or_assign(manifest.id, manifest);
    }
    return table;
}

std::vector<ExtensionManifest> inNameOrder(const std::map<std::string, ExtensionManifest>& manifests) {
    std::vector<ExtensionManifest> ordered;
    for (const auto& [id, manifest] : manifests) {
        ordered.push_back(manifest);
    }
    // The map hands manifests over by id, so extensions whose names compare equal end up in id
    // order.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& lhs, const auto& rhs) {
        return text::localizedCaseInsensitiveCompare(lhs.name, rhs.name) < 0;
    });
    return ordered;
}

LauncherCommand launcherCommand(const ExtensionRuntimeCommand& command, const ExtensionManifest& manifest) {
    const auto id = commandID(manifest.id, command.id);
    // The extension's name goes in first, so a command without keywords of its own still carries
    // one.
    std::vector<std::string> keywords{manifest.name};
    if (command.keywords) {
        keywords.insert(keywords.end(), command.keywords->begin(), command.keywords->end());
    }
    LauncherCommandPresentation presentation{
        .title = command.title,
        .subtitle = command.subtitle.value_or(manifest.name),
        .icon = {.systemImage = command.icon.value_or("puzzlepiece.extension.fill")},
        .accessory = {.text = command.accessoryText.value_or(manifest.name)},
    };
    return LauncherCommand(
        LauncherCommandIdentity(id, CommandCategory::extensions, std::nullopt, std::nullopt, id),
        std::move(presentation), LauncherCommandContent::Standard{}, std::nullopt,
        LauncherCommandSearchMetadata(std::move(keywords), command.priority.value_or(defaultPriority)),
        LauncherCommandExecution{.action = ExtensionCommandRequest{manifest.id, command.id, {}},
                                 .dismissesLauncher = command.dismissesLauncher.value_or(true)});
}

LauncherAction launcherAction(const ExtensionRuntimeAction& action, const ExtensionManifest& manifest,
                              const ExtensionCommandRequest& request, bool commandDismisses) {
    // A missing shortcut and one that parse returns nothing for both leave the action without a
    // shortcut.
    auto shortcut = action.shortcut ? LauncherKeyboardShortcut::parse(*action.shortcut) : std::nullopt;
    // The action's id extends its command's, so "open" under "today" of "weather" becomes
    // "extension:weather:today:open".
    return LauncherAction::symbol(commandID(manifest.id, request.commandID) + ":" + action.id, action.title,
                                  action.subtitle.value_or(manifest.name), action.icon.value_or("bolt.fill"),
                                  std::move(shortcut),
                                  ExtensionCommandRequest{manifest.id, request.commandID, action.id},
                                  action.dismissesLauncher.value_or(commandDismisses));
}

void sortByPriority(std::vector<LauncherCommand>& commands) {
    std::stable_sort(commands.begin(), commands.end(), [](const auto& lhs, const auto& rhs) {
        // Lower numbers come first: 10 precedes a command left at the default 80. Titles are
        // compared only between equal priorities.
        if (lhs.search().priority() != rhs.search().priority()) {
            return lhs.search().priority() < rhs.search().priority();
        }
        return text::localizedCaseInsensitiveCompare(lhs.presentation().title, rhs.presentation().title) < 0;
    });
}

} // namespace kestrovane::ExtensionCommandMapping
