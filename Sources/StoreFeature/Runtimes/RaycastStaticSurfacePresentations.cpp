/*
 * Turns the flat context of a running request into what the launcher shows. Details are built as
 * plain text from the context keys, with the row text and its metadata joined by one shared
 * helper. Pushed rows are decoded from JSON and become full commands, each with a context of its
 * own, so they can be listed, run and push further rows just as the row that pushed them.
 */
#include "StoreFeature/Runtimes/RaycastStaticSurfacePresentations.hpp"

#include "KestrovaneShared/Text/Text.hpp"
#include "KestrovaneShared/Text/Uuid.hpp"
#include "StoreFeature/Analysis/StaticRaycastSurface.hpp"
#include "StoreFeature/Runtimes/ExtensionRuntimeContext.hpp"
#include "StoreFeature/Runtimes/RaycastStaticSurfaceContextCodec.hpp"

#include <optional>

namespace kestrovane::RaycastStaticSurfacePresentations {
namespace {

// The trimmed value, or "-" when it is missing or blank.
std::string lineValue(const ExtensionRuntimeRequest& request, const std::string& key) {
    // Row keys are present even when the row lacks the value, so a default for missing keys is not
    // enough and blank text has to be caught too.
    return nonEmptyTrimmed(ExtensionRuntimeContext::valueOr(request, key, "")).value_or("-");
}

CommandDetailDocument document(std::string title, std::string subtitle, std::string text, std::string systemImage) {
    return {.id = makeUuidString(),
            .title = std::move(title),
            .subtitle = std::move(subtitle),
            .text = std::move(text),
            .systemImage = std::move(systemImage)};
}

} // namespace

// Only the metadata is trimmed; the text keeps its own spacing. "Hello" with " Size: 3 " gives
// "Hello", a blank line, "Metadata" and "Size: 3". With a blank text the heading comes first, and
// with blank metadata the text is returned unchanged.
std::string mergedText(const std::string& text, const std::string& metadata) {
    const auto trimmedMetadata = text::trimmed(metadata);
    if (trimmedMetadata.empty()) {
        return text;
    }
    if (text::trimmed(text).empty()) {
        return "Metadata\n" + trimmedMetadata;
    }
    return text + "\n\nMetadata\n" + trimmedMetadata;
}

CommandDetailDocument itemDetail(const ExtensionRuntimeRequest& request) {
    std::string body = request.displayName + "\n\n";
    body += "Command: " + ExtensionRuntimeContext::valueOr(request, "commandTitle", "-") + "\n";
    body += "Section: " + lineValue(request, "sectionTitle") + "\n";
    body += "Subtitle: " + lineValue(request, "subtitle") + "\n";
    body += "Accessory: " + lineValue(request, "accessoryText") + "\n";
    body += "Quick Look: " + lineValue(request, "quickLookPath") + "\n";
    body += "Source: " + ExtensionRuntimeContext::valueOr(request, "sourcePath", "-") + "\n\nNative Actions\n";
    // Read from actionsJSON, which holds the row's whole list even when the context is bound to a
    // single action.
    const auto actions = RaycastStaticSurfaceContextCodec::actions(request);
    for (const auto& action : actions) {
        body += "- " + action.title + ": " + action.target + "\n";
    }
    if (actions.empty()) {
        body += "- None\n";
    }
    // Trimmed after merging, so that a row with neither text nor metadata shows "-" below the
    // heading.
    const auto detailBody =
        text::trimmed(mergedText(ExtensionRuntimeContext::valueOr(request, "detailText", ""),
                                 ExtensionRuntimeContext::valueOr(request, "detailMetadataText", "")));
    body += "\nDetail\n" + (detailBody.empty() ? std::string("-") : detailBody);
    return document(request.displayName,
                    ExtensionRuntimeContext::valueOr(request, "commandTitle", "Imported Raycast item"), std::move(body),
                    ExtensionRuntimeContext::valueOr(request, "systemImage", "list.bullet.rectangle"));
}

// Unlike a row's detail, the merged text is shown as it is, without field lines or a "-" for an
// empty body.
CommandDetailDocument detail(const ExtensionRuntimeRequest& request) {
    return document(request.displayName,
                    ExtensionRuntimeContext::valueOr(request, "commandTitle", "Imported Raycast detail"),
                    mergedText(ExtensionRuntimeContext::valueOr(request, "markdown", ""),
                               ExtensionRuntimeContext::valueOr(request, "metadataText", "")),
                    ExtensionRuntimeContext::valueOr(request, "systemImage", "doc.text"));
}

// An action without markdown of its own shows its target instead. This relies on bindAction having
// removed the detailMarkdown key of any action bound before.
CommandDetailDocument actionDetail(const ExtensionRuntimeRequest& request, const std::string& title) {
    return document(title, ExtensionRuntimeContext::valueOr(request, "commandTitle", "Imported Raycast detail"),
                    ExtensionRuntimeContext::valueOr(request, "detailMarkdown",
                                                     ExtensionRuntimeContext::valueOr(request, "target", "")),
                    "doc.text");
}

std::vector<LauncherCommand> pushedCommands(const ExtensionRuntimeRequest& request, const std::string& runtimeID) {
    const auto text = ExtensionRuntimeContext::valueOr(request, "pushedItemsJSON", "");
    // Missing, empty and undecodable text all give no rows, so the caller gets an empty list and
    // not an error.
    const auto items = text.empty() ? std::vector<StaticRaycastItem>{}
                                    : decodedStaticRaycastItems(text).value_or(std::vector<StaticRaycastItem>{});
    std::vector<LauncherCommand> commands;
    for (std::size_t index = 0; index < items.size(); ++index) {
        const auto& item = items[index];
        // The index keeps rows with equal titles apart, and the parent's id keeps levels apart:
        // row "a" pushes "a:pushed:0" and "a:pushed:1", and the latter's first pushed row is
        // "a:pushed:1:pushed:0".
        const auto itemID = request.itemID + ":pushed:" + std::to_string(index);
        const auto id = runtimeID + ":" + itemID;
        // The same symbol goes into the icon and the context, so the row and its detail match.
        const auto symbol = item.iconSystemImage.value_or("list.bullet.rectangle");

        auto keywords = RaycastStaticSurfaceContextCodec::itemKeywords(
            {ExtensionRuntimeContext::valueOr(request, "summaryTitle", ""),
             ExtensionRuntimeContext::valueOr(request, "commandName", ""),
             ExtensionRuntimeContext::valueOr(request, "commandTitle", "")},
            item);
        auto context = RaycastStaticSurfaceContextCodec::pushedItemContext(item, request, symbol);
        // Running the row performs its first action, so the context must carry that action's
        // target and texts. Without actions it stays unbound and the row opens its detail.
        if (!item.actions.empty()) {
            RaycastStaticSurfaceContextCodec::bindAction(context, item.actions.front());
        }
        // Falls back from the row's subtitle to its section, then to the title of the action that
        // pushed it. A subtitle that is present but empty is kept.
        const auto subtitle = item.subtitle.value_or(item.sectionTitle.value_or(
            ExtensionRuntimeContext::valueOr(request, "actionTitle", "Pushed Raycast item")));
        // The number beside the keywords follows list order from 20, so the third row gets 22. The
        // item kind and the action must agree with the binding above: "static-item-action" with
        // the first action's kind, or "static-item" with "open".
        commands.emplace_back(
            LauncherCommandIdentity(id, CommandCategory::extensions, item.sectionTitle, std::nullopt, id),
            LauncherCommandPresentation{
                .title = item.title,
                .subtitle = subtitle,
                .icon = {.systemImage = symbol, .localPath = item.iconPath},
                .accessory = {.text = item.accessoryText.value_or(item.sectionTitle.value_or("")),
                              .tint = item.accessoryTint}},
            LauncherCommandContent(), std::nullopt,
            LauncherCommandSearchMetadata(std::move(keywords), 20 + static_cast<std::int64_t>(index)),
            LauncherCommandExecution{CommandAction(ExtensionRuntimeRequest{
                                         .runtimeID = request.runtimeID,
                                         .itemKind = item.actions.empty() ? "static-item" : "static-item-action",
                                         .itemID = itemID,
                                         .displayName = item.title,
                                         .action = item.actions.empty() ? "open" : item.actions.front().kind,
                                         .context = std::move(context),
                                     }),
                                     false});
    }
    return commands;
}

} // namespace kestrovane::RaycastStaticSurfacePresentations
