// The launcher commands and actions of catalogue entries.
#include "StoreFeature/Catalog/RaycastCatalogRepository.hpp"

#include "StoreFeature/Catalog/RaycastStoreExtension.hpp"

#include <unordered_set>

namespace kestrovane {
namespace {

// Runs no extension: the store client carries out the catalogue's update itself.
constexpr std::string_view updateRuntimeID = "raycast-store-catalogue";

// An installed extension shows its state in place of its size. Only a count of exactly 1 takes the
// singular, so 0 gives "0 commands".
std::string accessoryText(bool installed, std::int64_t commandCount) {
    if (installed) {
        return "Installed";
    }
    return std::to_string(commandCount) + (commandCount == 1 ? " command" : " commands");
}

// The first three words are the same for each entry, so they cannot tell two extensions apart. The
// slug, the package name and the extension's own keywords do that, and a word that occurs twice
// among them is kept twice.
std::vector<std::string> searchKeywords(const RaycastStoreExtension& extension) {
    std::vector<std::string> keywords = {"store", "raycast", "extension", extension.slug, extension.packageName};
    keywords.insert(keywords.end(), extension.keywords.begin(), extension.keywords.end());
    return keywords;
}

} // namespace

// A description "Controls playback" with the author "someone" and the categories "Media" and "Fun"
// gives "Controls playback by someone · Media". A missing author or an empty category list drops
// its part together with the separator.
std::string RaycastCatalogRepository::storeSubtitle(const RaycastStoreExtension& extension) {
    auto subtitle = extension.description;
    if (extension.author) {
        subtitle += " by " + *extension.author;
    }
    if (!extension.categories.empty()) {
        subtitle += " \u00b7 " + extension.categories.front();
    }
    return subtitle;
}

// Builds one command for each extension, in the order given. `offset` is added to the position in
// the list, so the numbers of a later page continue those of the page before: with an offset of
// 50, the third extension (i = 2) gets 50 + 30 + 2 = 82.
std::vector<LauncherCommand>
RaycastCatalogRepository::storeCommands(const std::vector<RaycastStoreExtension>& extensions,
                                        const std::vector<StoreInstalledExtension>& installed, int offset) const {
    // Installed sources and catalogue addresses both pass through normalizedSourceKey before they
    // are compared, so the two sides must keep using the same function. The set is built once,
    // which spares a walk over the installed list for each extension.
    std::unordered_set<std::string> installedKeys;
    for (const auto& extension : installed) {
        installedKeys.insert(addresses_.normalizedSourceKey(extension.source));
    }
    std::vector<LauncherCommand> commands;
    commands.reserve(extensions.size());
    for (std::size_t i = 0; i < extensions.size(); ++i) {
        const auto& extension = extensions[i];
        // This address has two uses: its key decides whether the extension counts as installed,
        // and its text becomes the input of the import request, from which actions() later reads
        // it back.
        const auto folderURL = addresses_.extensionFolderURL(extension.slug);
        const bool isInstalled = installedKeys.contains(addresses_.normalizedSourceKey(folderURL));
        // Made from the slug alone, so an entry keeps its id when its page or position changes.
        // The actions of the command build their own ids on it.
        const auto id = "store:raycast:" + extension.slug;
        const auto subtitle = storeSubtitle(extension);
        commands.emplace_back(
            LauncherCommandIdentity(id, CommandCategory::extensions, std::nullopt, std::nullopt, id,
                                    LauncherCommandUsageTrackingPolicy::eligible),
            LauncherCommandPresentation{
                .title = extension.title,
                .subtitle = subtitle,
                .icon = {.systemImage = "puzzlepiece.extension.fill", .remoteURL = addresses_.iconURL(extension)},
                .accessory = {.text = accessoryText(isInstalled, extension.commandCount),
                              .rendering = LauncherCommandAccessory::Rendering::badge}},
            LauncherCommandContent::Standard{}, std::nullopt,
            LauncherCommandSearchMetadata(searchKeywords(extension),
                                          static_cast<std::int64_t>(offset) + 30 + static_cast<std::int64_t>(i)),
            LauncherCommandExecution{.action = ExtensionImportRequest{ExtensionImportRequest::Input{folderURL},
                                                                      ExtensionImportRequest::Purpose::catalogInstall,
                                                                      extension.title},
                                     .dismissesLauncher = false},
            LauncherCommandPrimaryAction{.id =
                                             isInstalled ? "default:reinstall-extension" : "default:install-extension",
                                         .title = isInstalled ? "Reinstall" : "Install",
                                         .systemImage = "square.and.arrow.down",
                                         .subtitle = subtitle});
    }
    return commands;
}

// Works from the command alone, without a lookup in the catalogue: the address comes from the
// import request that storeCommands put into it. Commands of another kind get an empty list.
std::vector<LauncherAction> RaycastCatalogRepository::actions(const LauncherCommand& command) {
    const auto* request = command.execution().action.as<ExtensionImportRequest>();
    // The null test must come first, because the purpose is read through the pointer. The purpose
    // then keeps out import requests that did not come from the catalogue.
    if (request == nullptr || request->purpose != ExtensionImportRequest::Purpose::catalogInstall) {
        return {};
    }
    // The source is a variant, and get_if gives null when it holds something other than an Input.
    const auto* input = std::get_if<ExtensionImportRequest::Input>(&request->source);
    if (input == nullptr) {
        return {};
    }
    const auto& address = input->text;
    return {LauncherAction::symbol(command.id() + ":open-browser", "Open in Browser", address, "safari", std::nullopt,
                                   URLLaunch{address, std::nullopt}, true),
            LauncherAction::symbol(command.id() + ":copy-url", "Copy Extension URL", address, "doc.on.doc",
                                   std::nullopt, CommandAction::CopyToClipboard{address}, false),
            updateAction(command)};
}

// The runtime ID and the action "update" are the pair that isUpdateRequest looks for, so a change
// to either must be made in both places.
LauncherAction RaycastCatalogRepository::updateAction(const LauncherCommand& command) {
    return LauncherAction::symbol(command.id() + ":update-catalogue", "Refresh Store Catalogue",
                                  "Fetch the extensions published since the catalogue was read", "arrow.clockwise",
                                  std::nullopt,
                                  ExtensionRuntimeRequest{.runtimeID = std::string(updateRuntimeID),
                                                          .itemKind = "catalogue",
                                                          .itemID = "raycast-store",
                                                          .displayName = "Store Catalogue",
                                                          .action = "update"},
                                  false);
}

// The item kind, item ID and display name take no part in the decision.
bool RaycastCatalogRepository::isUpdateRequest(const ExtensionRuntimeRequest& request) {
    return request.runtimeID == updateRuntimeID && request.action == "update";
}

} // namespace kestrovane
