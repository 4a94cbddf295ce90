/*
 * Turns a JavaScript command's snapshots into launcher commands, and those commands back into
 * actions and item details. `surfaceCommands` writes what later steps need into each request's
 * string context; `actions` and `presentItemResult` read it from there, with no snapshot at hand.
 * A key written on one side must therefore keep its name and form on the other. The builders of
 * commands share `makeCommand`, and those of actions pass the import and command ids on in the new
 * request.
 */
#include "StoreFeature/JavaScript/GenericJSRuntimeCommandMapper.hpp"

#include "KestrovaneShared/Callables/Overloaded.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "StoreFeature/JavaScript/GenericJSReservedIDs.hpp"
#include "StoreFeature/JavaScript/GenericJSRuntimePresentationMapper.hpp"

#include <algorithm>
#include <utility>

namespace kestrovane {
namespace {

namespace presentation = GenericJSRuntimePresentationMapper;
using RequestContext = GenericJSRuntimeRequestFactory::Context;

constexpr std::int64_t surfacePriority = 100;
// Base for list rows, to which the row's index is added, so priorities rise in the order the items
// arrive.
constexpr std::int64_t firstRowPriority = 20;

// What differs between the commands built here; the rest is common to all.
struct GenericJSCommandParts {
    std::string id;
    std::optional<std::string> sectionTitle{};
    std::optional<std::string> sectionSubtitle{};
    LauncherCommandPresentation presentation;
    LauncherCommandContent content{};
    std::vector<std::string> keywords{};
    // List rows replace this default; detail, form and no-view commands keep it.
    std::int64_t priority = surfacePriority;
    ExtensionRuntimeRequest request;
};

LauncherCommand makeCommand(GenericJSCommandParts parts) {
    // The identity takes the same id twice, so a copy is made before `parts.id` is moved away.
    auto id = parts.id;
    return LauncherCommand(LauncherCommandIdentity(std::move(parts.id), CommandCategory::extensions,
                                                   std::move(parts.sectionTitle), std::move(parts.sectionSubtitle),
                                                   std::move(id)),
                           std::move(parts.presentation), std::move(parts.content), std::nullopt,
                           LauncherCommandSearchMetadata(std::move(parts.keywords), parts.priority),
                           LauncherCommandExecution{.action = std::move(parts.request)});
}

RequestContext commandContext(std::string_view importID, std::string_view commandID) {
    return {{"importID", std::string(importID)}, {"commandID", std::string(commandID)}};
}

// A badge accessory with a text, as the documents' commands show it.
LauncherCommandAccessory badge(std::string text) {
    return {.text = std::move(text)};
}

// A non-empty `accessories` list takes the place of the single `accessory` text, which is then not
// shown. Entries the presentation mapper has no form for are skipped, so the result can hold
// neither text nor items.
LauncherCommandAccessory rowAccessory(const GenericJSItem& item) {
    LauncherCommandAccessory accessory{.tint = presentation::tint(item.accessoryTint),
                                       .rendering = LauncherCommandAccessory::Rendering::plain};
    if (item.accessories.empty()) {
        accessory.text = item.accessory.value_or("");
        return accessory;
    }
    for (const auto& entry : item.accessories) {
        if (auto shown = presentation::accessoryItem(entry)) {
            accessory.items.push_back(std::move(*shown));
        }
    }
    return accessory;
}

// Markup is kept, so "# Title" is returned as it stands. "Detail" is used only when the split
// gives no lines.
std::string firstLine(const std::string& markdown) {
    const auto lines = text::splitLines(markdown);
    return lines.empty() ? "Detail" : std::string(lines.front());
}

// False for an item without actions and for one whose actions are all "no action" placeholders;
// `actions` then offers the item's information instead.
bool hasListedAction(const GenericJSItem& item) {
    return std::ranges::any_of(item.actions, [](const auto& action) { return !presentation::isNoAction(action); });
}

// A destructive action is drawn red unless it names its own tint.
std::optional<CommandIconTint> destructiveAwareTint(const GenericJSAction& action) {
    if (auto named = presentation::tint(action.icon.tint)) {
        return named;
    }
    return action.style == "destructive" ? std::optional(CommandIconTint::red) : std::nullopt;
}

// The position counts from zero, so a missing action has to be none and not 0.
std::optional<std::size_t> positionOf(const std::vector<GenericJSAction>& actions, const std::string& actionID) {
    const auto found = std::ranges::find(actions, actionID, &GenericJSAction::id);
    return found == actions.end() ? std::nullopt : std::optional(static_cast<std::size_t>(found - actions.begin()));
}

// The part an action plays in a confirmation the host shows: the launcher closes
// the confirmation when either is run, and runs "cancel" when the user leaves it.
std::optional<std::string> presentationRole(const GenericJSAction& action) {
    if (action.id == GenericJSReservedID::alertConfirmAction) {
        return "confirm";
    }
    if (action.id == GenericJSReservedID::alertDismissAction) {
        return "cancel";
    }
    return std::nullopt;
}

// The request's context with the import id and command name present, empty when missing.
RequestContext withCommandKeys(RequestContext context) {
    // `try_emplace` leaves an id that is already there untouched.
    context.try_emplace("importID", "");
    context.try_emplace("commandID", "");
    return context;
}

} // namespace

LauncherCommand GenericJSRuntimeCommandMapper::noViewCommand(std::string_view importID, std::string_view commandID,
                                                             const std::string& title,
                                                             const RequestContext& launch) const {
    auto context = commandContext(importID, commandID);
    // `insert` does not replace existing keys, so launch values cannot change the import id or
    // command id set above.
    context.insert(launch.begin(), launch.end());
    return makeCommand({
        .id = runtimeID + ":" + std::string(commandID),
        .presentation = {.title = title, .subtitle = "Run Command", .icon = {.systemImage = "bolt.fill"}},
        .request = {.runtimeID = requestFactory.runtimeID,
                    .itemKind = GenericJSRuntimeRequestFactory::itemKind,
                    .itemID = std::string(commandID),
                    .displayName = title,
                    .action = "execute-no-view",
                    .context = std::move(context)},
    });
}

// Visits the surface's content: a list gives one command per item, a detail or a form gives a
// single command, and an empty surface gives none. `title` is the command's own title, used where
// the surface or a row's subtitle has no text of its own.
std::vector<LauncherCommand> GenericJSRuntimeCommandMapper::surfaceCommands(const GenericJSSnapshot& snapshot,
                                                                            std::string_view importID,
                                                                            std::string_view commandID,
                                                                            const std::string& title) const {
    const auto request = [&](std::string itemID, std::string displayName, std::string action, RequestContext context) {
        // `merge` adds only the keys that are missing, so an id the caller has already put in the
        // context stays.
        context.merge(commandContext(importID, commandID));
        return ExtensionRuntimeRequest{.runtimeID = requestFactory.runtimeID,
                                       .itemKind = GenericJSRuntimeRequestFactory::itemKind,
                                       .itemID = std::move(itemID),
                                       .displayName = std::move(displayName),
                                       .action = std::move(action),
                                       .context = std::move(context)};
    };
    return std::visit(
        Overloaded{
            [&](const GenericJSList& list) {
                std::vector<LauncherCommand> commands;
                // The index is needed as well as the item: it becomes both "itemPosition" and part
                // of the row's priority.
                for (std::size_t index = 0; index < list.items.size(); ++index) {
                    const auto& item = list.items[index];
                    // The scope holds the action id the row's request will carry and the context
                    // that goes with it; both are moved into the request at the end of this step.
                    auto scope = presentation::listItemScope(item, list, importID, commandID);
                    scope.context["itemPosition"] = std::to_string(index);
                    // The position is left out when the chosen id is not among the item's own
                    // actions, which keeps that case apart from position 0.
                    if (const auto at = positionOf(item.actions, scope.actionID)) {
                        scope.context["actionPosition"] = std::to_string(*at);
                    }
                    // The command's title is a keyword of each row, ahead of the item's title and
                    // its own keywords.
                    std::vector<std::string> keywords{title, item.title};
                    keywords.insert(keywords.end(), item.keywords.begin(), item.keywords.end());
                    LauncherCommandContent content;
                    // An item's detail becomes content only while the list is showing details;
                    // otherwise the row keeps empty content.
                    if (list.isShowingDetail && item.detail) {
                        content = documentMapper.detailDocument(*item.detail, item.title, std::nullopt, {});
                    }
                    // The id joins runtime, import, command and item, so equal item ids in two
                    // commands stay apart. The fourth row has index 3 and so priority 23.
                    commands.push_back(makeCommand({
                        .id = runtimeID + ":" + std::string(importID) + ":" + std::string(commandID) + ":" + item.id,
                        .sectionTitle = item.section,
                        .sectionSubtitle = item.sectionSubtitle,
                        .presentation = {.title = item.title,
                                         .subtitle = item.subtitle.value_or(title),
                                         .icon = presentation::icon(item.icon),
                                         .accessory = rowAccessory(item)},
                        .content = std::move(content),
                        .keywords = std::move(keywords),
                        .priority = firstRowPriority + static_cast<std::int64_t>(index),
                        .request = request(item.id, item.title, std::move(scope.actionID), std::move(scope.context)),
                    }));
                }
                return commands;
            },
            [&](const GenericJSDetail& detail) {
                const auto shownTitle = detail.title.value_or(title);
                auto context = requestFactory.snapshotContext(snapshot);
                // On a key present in both, the snapshot's value stays, because `merge` does not
                // overwrite.
                context.merge(requestFactory.actionsContext(detail.actions));
                // Set after the merge so that it replaces any earlier value. `launcherAction`
                // copies it into the requests of this surface's actions.
                context["sourceSurface"] = "detail";
                if (detail.isLoading) {
                    presentation::markLoading(context);
                }
                return std::vector{makeCommand({
                    .id = runtimeID + ":detail",
                    .presentation = {.title = shownTitle,
                                     .subtitle = firstLine(detail.markdown),
                                     .icon = {.systemImage = "doc.text"},
                                     .accessory = badge("Detail")},
                    .request = request("detail", shownTitle, GenericJSReservedID::present, std::move(context)),
                })};
            },
            [&](const GenericJSForm& form) {
                const auto shownTitle = form.title.value_or(title);
                auto context = requestFactory.snapshotContext(snapshot);
                // A form's loading flag is optional, and an unset one counts as not loading.
                if (form.isLoading.value_or(false)) {
                    presentation::markLoading(context);
                }
                return std::vector{makeCommand({
                    .id = runtimeID + ":form",
                    .presentation = {.title = shownTitle,
                                     .subtitle = form.description.value_or("Form"),
                                     .icon = {.systemImage = "rectangle.and.pencil.and.ellipsis"},
                                     .accessory = badge("Form")},
                    .request = request("form", shownTitle, GenericJSReservedID::present, std::move(context)),
                })};
            },
            [](const GenericJSSurface::None&) { return std::vector<LauncherCommand>{}; },
        },
        snapshot.surface.content);
}

// Rebuilds a command's actions from the "jsActions" text in its request's context. None means the
// command is not this runtime's, or that the text is missing or unreadable; that differs from an
// empty list, which means it was read and held no actions.
std::optional<std::vector<LauncherAction>>
GenericJSRuntimeCommandMapper::actions(const LauncherCommand& command) const {
    const auto* request = command.execution().action.as<ExtensionRuntimeRequest>();
    // Requests are built with `requestFactory.runtimeID` but compared with `runtimeID` here, so
    // the two must be equal for this mapper to recognise its own commands.
    if (!request || request->runtimeID != runtimeID) {
        return std::nullopt;
    }
    const auto written = request->context.find("jsActions");
    if (written == request->context.end()) {
        return std::nullopt;
    }
    const auto actions = readGenericJSActions(written->second);
    if (!actions) {
        return std::nullopt;
    }
    std::vector<LauncherAction> mapped;
    // The index is passed on because it becomes the action's "actionPosition", counted from zero
    // as in `surfaceCommands`.
    for (std::size_t position = 0; position < actions->size(); ++position) {
        mapped.push_back(launcherAction((*actions)[position], *request, position));
    }
    const auto item = GenericJSRuntimeRequestFactory::item(request->context);
    // Without an item in the context the mapped actions are returned even when empty. With an item
    // that has nothing but placeholders, the mapped list is dropped and "Show Information" stands
    // alone.
    if (!item || hasListedAction(*item)) {
        return mapped;
    }
    return std::vector{showInformationAction(*item, *request)};
}

// Answers from the item stored in the request's context, without asking the host. None means the
// context holds no readable item. An item's own detail is preferred; otherwise a small one is made
// from its texts.
std::optional<ExtensionRuntimeResult>
GenericJSRuntimeCommandMapper::presentItemResult(const ExtensionRuntimeRequest& request,
                                                 const std::string& title) const {
    const auto item = GenericJSRuntimeRequestFactory::item(request.context);
    if (!item) {
        return std::nullopt;
    }
    auto detail = item->detail;
    if (!detail) {
        std::string markdown;
        // Empty parts are skipped before the separator is chosen. A subtitle "A" and accessory "B"
        // give "A", a blank line and "B"; with only one of them there is no blank line, and with
        // neither the markdown is empty.
        for (const auto& part : {item->subtitle, item->accessory}) {
            if (part && !part->empty()) {
                markdown += (markdown.empty() ? "" : "\n\n") + *part;
            }
        }
        detail = GenericJSDetail{.title = item->title, .markdown = std::move(markdown)};
    }
    return ExtensionRuntimeResult{.presentation = ExtensionRuntimePresentation::Detail{
                                      documentMapper.detailDocument(*detail, title, std::nullopt, {})}};
}

// Builds a new context for the action and does not pass on the whole one of the request. The order
// matters: the action's own entries come first, then the surface and item position are added, then
// the role and action position are set, and the ids come last so that nothing replaces them.
LauncherAction GenericJSRuntimeCommandMapper::launcherAction(const GenericJSAction& action,
                                                             const ExtensionRuntimeRequest& request,
                                                             std::optional<std::size_t> position) const {
    auto context = presentation::actionContext(action);
    for (const auto* key : {"sourceSurface", "itemPosition"}) {
        if (const auto found = request.context.find(key); found != request.context.end()) {
            // `insert` keeps a value the action's own context already has, unlike the assignments
            // below.
            context.insert(*found);
        }
    }
    if (auto role = presentationRole(action)) {
        context["presentationRole"] = std::move(*role);
    }
    // A caller without a position passes none, and the key is then not written here.
    if (position) {
        context["actionPosition"] = std::to_string(*position);
    }
    // Assigned, so the request's ids replace any the action's context brought. Both keys are
    // present afterwards, as empty text when the request lacks them.
    for (const auto* key : {"importID", "commandID"}) {
        const auto found = request.context.find(key);
        context[key] = found == request.context.end() ? "" : found->second;
    }
    std::optional<std::string> iconPath;
    // Only a source that begins with "/" is taken as an image file. Other sources leave the path
    // unset, and the system image is filled in either way.
    if (action.icon.source && action.icon.source->starts_with("/")) {
        iconPath = action.icon.source;
    }
    // The request's item id is part of the action's id, so the same host action on two rows gets
    // two launcher ids. The request itself carries the bare `action.id`, the form the host knows.
    return LauncherAction{
        .id = runtimeID + ":" + request.itemID + ":" + action.id,
        .title = action.title,
        .systemImage = presentation::actionSystemImage(action),
        .iconPath = std::move(iconPath),
        .iconTint = destructiveAwareTint(action),
        .shortcut = presentation::shortcut(action.shortcut),
        .commandAction = ExtensionRuntimeRequest{.runtimeID = requestFactory.runtimeID,
                                                 .itemKind = GenericJSRuntimeRequestFactory::itemKind,
                                                 .itemID = request.itemID,
                                                 .displayName = request.displayName,
                                                 .action = action.id,
                                                 .context = std::move(context)},
    };
}

LauncherAction GenericJSRuntimeCommandMapper::showInformationAction(const GenericJSItem& item,
                                                                    const ExtensionRuntimeRequest& request) const {
    return LauncherAction{
        .id = runtimeID + ":" + request.itemID + ":information",
        .title = "Show Information",
        .systemImage = "info.circle",
        .shortcut = LauncherKeyboardShortcut(LauncherKeyboardShortcut::Literal("Return")),
        .commandAction = ExtensionRuntimeRequest{.runtimeID = requestFactory.runtimeID,
                                                 .itemKind = GenericJSRuntimeRequestFactory::itemKind,
                                                 .itemID = request.itemID,
                                                 .displayName = item.title,
                                                 .action = GenericJSReservedID::presentItem,
                                                 .context = withCommandKeys(request.context)},
    };
}

} // namespace kestrovane
