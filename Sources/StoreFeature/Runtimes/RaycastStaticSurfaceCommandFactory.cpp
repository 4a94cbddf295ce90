/*
 * Turns the static surfaces of an imported command, which are item lists, details and forms, into
 * launcher commands that carry a runtime request. The builders fill a SurfaceCommandParts with the
 * row's texts and a string context, and makeCommand makes the command from it. Items and details
 * take their kind and action from bindFirstAction, while a form has a fixed kind and action. What
 * a later run should know of the surface has to be put in the context here, because it travels
 * with the request as strings.
 */
#include "StoreFeature/Runtimes/RaycastStaticSurfaceCommandFactory.hpp"

#include "KestrovaneShared/Text/Text.hpp"
#include "StoreFeature/Runtimes/RaycastStaticSurfaceContextCodec.hpp"

#include <array>
#include <utility>

namespace kestrovane {
namespace {

namespace codec = RaycastStaticSurfaceContextCodec;

// Gathers what differs between the surfaces, so that makeCommand can treat them alike. The
// builders use designated initializers, which must follow the order of these members. Those with a
// default may be left out: details and forms keep the priority of 20, and items count up from it.
struct SurfaceCommandParts {
    std::string itemID;
    std::optional<std::string> sectionTitle = std::nullopt;
    LauncherCommandPresentation presentation;
    std::vector<std::string> keywords;
    std::int64_t priority = 20;
    std::string itemKind = {};
    std::string displayName;
    std::string action = {};
    codec::Context context;
};

LauncherCommand makeCommand(const std::string& runtimeID, SurfaceCommandParts parts) {
    // The id is built before the item id is moved into the request below. Runtime "r" and item
    // "tools:search:detail" give "r:tools:search:detail".
    const auto id = runtimeID + ":" + parts.itemID;
    return LauncherCommand(
        LauncherCommandIdentity(id, CommandCategory::extensions, parts.sectionTitle, std::nullopt, id),
        std::move(parts.presentation), LauncherCommandContent(), std::nullopt,
        LauncherCommandSearchMetadata(std::move(parts.keywords), parts.priority),
        {CommandAction(ExtensionRuntimeRequest{
             .runtimeID = runtimeID,
             .itemKind = std::move(parts.itemKind),
             .itemID = std::move(parts.itemID),
             .displayName = std::move(parts.displayName),
             .action = std::move(parts.action),
             .context = std::move(parts.context),
         }),
         false});
}

// Extension "tools" and command "search" give "tools:search". Callers add ":item:0", ":detail" or
// ":form", which keeps the surfaces of one command apart.
std::string itemIDPrefix(const StoreInstalledExtension& extension, const StoreExtensionCommand& command) {
    return extension.id + ":" + command.name;
}

// The first action runs when the command is chosen.
void bindFirstAction(SurfaceCommandParts& parts, const std::vector<StaticRaycastItemAction>& actions,
                     const std::string& kindWithoutActions) {
    // With nothing to bind, choosing the row opens the surface itself under the kind the caller
    // names.
    if (actions.empty()) {
        parts.itemKind = kindWithoutActions;
        parts.action = "open";
        return;
    }
    parts.itemKind = "static-item-action";
    parts.action = actions.front().kind;
    // The action is written into the context already held by the parts, so that context must be
    // filled before this call; assigning it afterwards would drop the binding.
    codec::bindAction(parts.context, actions.front());
}

std::vector<std::string> commandKeywords(const StoreInstalledExtension& extension, const StoreExtensionCommand& command,
                                         const char* surface) {
    return {extension.title, extension.packageName, command.name, command.title, surface, "raycast"};
}

} // namespace

std::vector<LauncherCommand>
RaycastStaticSurfaceCommandFactory::itemCommands(const std::vector<StaticRaycastItem>& items,
                                                 const StoreInstalledExtension& extension,
                                                 const StoreExtensionCommand& command) const {
    std::vector<LauncherCommand> commands;
    for (std::size_t index = 0; index < items.size(); ++index) {
        const auto& item = items[index];
        // A symbol named by the item goes before the one derived from the command's surface.
        const auto symbol = item.iconSystemImage.value_or(defaultItemSymbol(command));
        std::optional<std::string> iconFile;
        // The item's own icon file comes first, provided its path is not blank. The command's icon
        // file is looked up only when the item names no symbol either, so it does not take the
        // place of a symbol the item asked for.
        if (auto trimmedPath = item.iconPath ? nonEmptyTrimmed(*item.iconPath) : std::nullopt) {
            iconFile = std::move(trimmedPath);
        } else if (!item.iconSystemImage && commandIconPath) {
            iconFile = commandIconPath(extension, command);
        }

        // The index keeps ids distinct even for items with equal titles, and raises the priority
        // by one per item: the third item has index 2, an id ending in ":item:2" and priority 22.
        // An id therefore depends on the item's position in the list. A missing subtitle falls
        // back to the section title and then the command title, a missing accessory text to the
        // section title and then nothing.
        SurfaceCommandParts parts{
            .itemID = itemIDPrefix(extension, command) + ":item:" + std::to_string(index),
            .sectionTitle = item.sectionTitle,
            .presentation = {.title = item.title,
                             .subtitle = item.subtitle.value_or(item.sectionTitle.value_or(command.title)),
                             .icon = {.systemImage = symbol, .localPath = iconFile, .tint = item.iconTint},
                             .accessory = {.text = item.accessoryText.value_or(item.sectionTitle.value_or("")),
                                           .tint = item.accessoryTint}},
            .keywords =
                codec::itemKeywords({extension.title, extension.packageName, command.name, command.title}, item),
            .priority = 20 + static_cast<std::int64_t>(index),
            .displayName = item.title,
            .context = codec::itemContext(item, extension, command, symbol),
        };
        bindFirstAction(parts, item.actions, "static-item");
        commands.push_back(makeCommand(runtimeID, std::move(parts)));
    }
    return commands;
}

LauncherCommand RaycastStaticSurfaceCommandFactory::detailCommand(const StaticRaycastDetail& detail,
                                                                  const StoreInstalledExtension& extension,
                                                                  const StoreExtensionCommand& command) const {
    auto context = codec::commandContext(extension, command);
    context["markdown"] = detail.markdown;
    context["metadataText"] = detail.metadataText;
    context["systemImage"] = "doc.text";
    context["detailItemKind"] = "static-detail";
    // The full list of actions goes into the context, although only the first is bound to the row
    // itself.
    context["actionsJSON"] = codec::actionsJSON(detail.actions);
    SurfaceCommandParts parts{
        .itemID = itemIDPrefix(extension, command) + ":detail",
        .presentation = {.title = command.title,
                         .subtitle = detailSummary(detail.markdown),
                         .icon = {.systemImage = "doc.text"},
                         .accessory = {.text = "Detail"}},
        .keywords = commandKeywords(extension, command, "detail"),
        .displayName = command.title,
        .context = std::move(context),
    };
    // This has to come after the parts are made, as the context was moved into them and the first
    // action is added there.
    bindFirstAction(parts, detail.actions, "static-detail");
    return makeCommand(runtimeID, std::move(parts));
}

LauncherCommand RaycastStaticSurfaceCommandFactory::formCommand(const StaticRaycastForm& form,
                                                                const StoreInstalledExtension& extension,
                                                                const StoreExtensionCommand& command) const {
    static constexpr auto symbol = "rectangle.and.pencil.and.ellipsis";
    auto context = codec::commandContext(extension, command);
    context["systemImage"] = symbol;
    context["fieldsJSON"] = codec::fieldsJSON(form.fields);
    context["submitTitle"] = form.submit.title;
    context["submitKind"] = form.submit.kind;
    context["submitFieldID"] = form.submit.fieldID;
    // The key is written only when there are field ids, so its absence means that none were given.
    // The ids "title" and "body" become "title,body". The template below is likewise left out when
    // the form has none.
    if (!form.submit.fieldIDs.empty()) {
        std::string joined;
        for (const auto& fieldID : form.submit.fieldIDs) {
            joined += (joined.empty() ? "" : ",") + fieldID;
        }
        context["submitFieldIDs"] = joined;
    }
    if (form.submit.templateText) {
        context["submitTemplate"] = *form.submit.templateText;
    }
    // A form does not go through bindFirstAction: its submit description is already in the
    // context, so the kind and action are constants.
    return makeCommand(runtimeID, {
                                      .itemID = itemIDPrefix(extension, command) + ":form",
                                      .presentation = {.title = command.title,
                                                       .subtitle = form.submit.title,
                                                       .icon = {.systemImage = symbol},
                                                       .accessory = {.text = "Form"}},
                                      .keywords = commandKeywords(extension, command, "form"),
                                      .itemKind = "static-form",
                                      .displayName = command.title,
                                      .action = "submit",
                                      .context = std::move(context),
                                  });
}

// Searches the lower-cased surface name for each word as a substring, in table order, and the
// first hit wins. "Grid Detail" gives the grid symbol because "grid" is tried before "detail"; a
// name with none of the words gets the list symbol.
std::string RaycastStaticSurfaceCommandFactory::defaultItemSymbol(const StoreExtensionCommand& command) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> symbols = {{
        {"grid", "square.grid.2x2"},
        {"detail", "doc.text"},
        {"form", "rectangle.and.pencil.and.ellipsis"},
        {"menu", "menubar.rectangle"},
    }};
    const auto surface = text::lowercased(command.analysis.nativeSurface);
    for (const auto& [word, symbol] : symbols) {
        if (surface.find(word) != std::string::npos) {
            return std::string(symbol);
        }
    }
    return "list.bullet.rectangle";
}

std::string RaycastStaticSurfaceCommandFactory::detailSummary(const std::string& markdown) {
    // Line breaks become spaces so that the summary stays on one line, and trimming afterwards
    // also removes those left at the ends.
    const auto summary = text::trimmed(text::replacingAll(markdown, "\n", " "));
    if (summary.empty()) {
        return "Static detail";
    }
    // Length is counted in graphemes, so the cut does not split a character made of several code
    // points. A summary of 80 is kept whole, while one of 81 is cut to 77 plus three dots, which
    // is 80 again.
    if (text::graphemeCount(summary) > 80) {
        return text::graphemePrefix(summary, 77) + "...";
    }
    return summary;
}

} // namespace kestrovane
