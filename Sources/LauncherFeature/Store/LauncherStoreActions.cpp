/*
 * Builds palette entries for store and extension commands from the type of action a command
 * carries. defaultActions() tries the request types in turn and passes a match to a helper, which
 * picks the wording and symbol; returnAction() then binds the command's own action to Return.
 * importFromClipboardAction() stands apart, adding a new import request to catalogue entries.
 * Nothing is kept between calls.
 */
#include "LauncherFeature/Store/LauncherStoreActions.hpp"

#include "KestrovaneShared/Files/PathResolver.hpp"
#include "StoreFeature/JavaScript/GenericJSRuntimeRequestFactory.hpp"

#include <utility>

namespace kestrovane::LauncherStoreActions {

namespace {

// The entry carries the command's own action, so callers choose only how it reads, not what it
// runs.
LauncherAction returnAction(std::string id, std::string title, std::string subtitle, std::string systemImage,
                            const LauncherCommand& command) {
    return LauncherAction::symbol(std::move(id), std::move(title), std::move(subtitle), std::move(systemImage),
                                  LauncherKeyboardShortcut({}, LauncherKeyboardShortcut::Key::Named::returnKey),
                                  command.execution().action, false);
}

// A title in the item's context wins over the item kind. A context title of "Open" with no image
// shows "Open" with the "return" symbol; a "project" item without a title shows "Show Project
// Containers"; other items without one show "Inspect".
Actions extensionItemAction(const ExtensionRuntimeRequest& item, const LauncherCommand& command) {
    // JavaScript rows' palettes already list what Return runs.
    if (item.itemKind == GenericJSRuntimeRequestFactory::itemKind) {
        return {};
    }
    std::string title = "Inspect";
    std::string symbol = "doc.text.magnifyingglass";
    if (const auto given = item.context.find("defaultActionTitle"); given != item.context.end()) {
        title = given->second;
        const auto image = item.context.find("defaultActionSystemImage");
        symbol = image != item.context.end() ? image->second : "return";
    } else if (item.itemKind == "project") {
        title = "Show Project Containers";
        symbol = "list.bullet.rectangle";
    }
    return {returnAction("default:extension-runtime-item", std::move(title), command.presentation().title,
                         std::move(symbol), command)};
}

// Both branches carry the same action; the predicate changes only the wording, symbol and ID. It
// must hold a callable, since calling an empty std::function throws.
Actions importedCommandAction(const StoreExtensionCommandRequest& request, const LauncherCommand& command,
                              const CanOpenNatively& canOpenNatively) {
    if (canOpenNatively(request)) {
        return {returnAction("default:open-extension-command", "Open Command", command.presentation().title,
                             "list.bullet.rectangle", command)};
    }
    return {returnAction("default:conversion-report", "Open Native Conversion Report",
                         PathResolver::abbreviatingTilde(request.reportPath), "doc.text.magnifyingglass", command)};
}

Actions importAction(const ExtensionImportRequest& request, const LauncherCommand& command) {
    if (request.purpose == ExtensionImportRequest::Purpose::catalogInstall) {
        return {returnAction("default:install-extension", "Install", command.presentation().subtitle,
                             "square.and.arrow.down", command)};
    }
    return {returnAction("default:import-extension", "Import Extension", command.presentation().subtitle,
                         "square.and.arrow.down", command)};
}

// False for commands with another action type and for imports with another purpose; the pointer
// test must come first.
bool isCatalogEntry(const LauncherCommand& command) {
    const auto* request = command.execution().action.as<ExtensionImportRequest>();
    return request && request->purpose == ExtensionImportRequest::Purpose::catalogInstall;
}

} // namespace

std::optional<Actions> defaultActions(const LauncherCommand& command, const CanOpenNatively& canOpenNatively) {
    const auto& action = command.execution().action;
    if (const auto* request = action.as<StoreExtensionCommandRequest>()) {
        return importedCommandAction(*request, command, canOpenNatively);
    }
    if (const auto* item = action.as<ExtensionRuntimeRequest>()) {
        return extensionItemAction(*item, command);
    }
    if (const auto* request = action.as<ExtensionImportRequest>()) {
        return importAction(*request, command);
    }
    if (action.is<CommandAction::OpenStore>()) {
        return Actions{returnAction("default:open-store", "Open Store", command.presentation().subtitle,
                                    "storefront.fill", command)};
    }
    // Unlike the empty list of a JavaScript item, this tells the caller that the command is not
    // one handled here.
    return std::nullopt;
}

Actions importFromClipboardAction(const LauncherCommand& command) {
    if (!isCatalogEntry(command)) {
        return {};
    }
    // The request is a fresh user import from the clipboard, not the entry's own install, and it
    // gets no shortcut.
    auto action = LauncherAction::symbol(
        "store:import-extension-from-clipboard", "Import Extension From Clipboard",
        "Import an extension from a supported Store or repository link", "square.and.arrow.down", std::nullopt,
        ExtensionImportRequest{ExtensionImportRequest::Clipboard{}, ExtensionImportRequest::Purpose::userImport,
                               std::nullopt},
        false);
    action.startsNewSection = true;
    return {std::move(action)};
}

} // namespace kestrovane::LauncherStoreActions
