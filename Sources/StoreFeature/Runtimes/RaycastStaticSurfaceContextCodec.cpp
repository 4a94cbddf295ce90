/*
 * Flattens a list row into string keys and reads its actions back out. Six keys identify the
 * imported command and eleven describe the row; a listed row adds its icon path and tint, while a
 * pushed row takes the six from the request that pushed it. The context is built for the whole row
 * first and may then be bound to one of its actions, which changes the action keys and leaves the
 * row keys alone.
 */
#include "StoreFeature/Runtimes/RaycastStaticSurfaceContextCodec.hpp"

#include "StoreFeature/Runtimes/ExtensionRuntimeContext.hpp"

#include <optional>

namespace kestrovane::RaycastStaticSurfaceContextCodec {
namespace {

std::string valueOrEmpty(const std::optional<std::string>& value) {
    return value.value_or("");
}

std::string tintName(const std::optional<CommandIconTint>& tint) {
    return tint ? std::string(name(*tint)) : std::string();
}

// Missing values are written as empty text, so readers find the key and have to treat blank as
// absent.
void putItemFields(Context& context, const StaticRaycastItem& item, const std::string& systemImage) {
    context["sectionTitle"] = valueOrEmpty(item.sectionTitle);
    context["subtitle"] = valueOrEmpty(item.subtitle);
    context["accessoryText"] = valueOrEmpty(item.accessoryText);
    context["accessoryTint"] = tintName(item.accessoryTint);
    context["detailText"] = valueOrEmpty(item.detailText);
    context["detailMetadataText"] = valueOrEmpty(item.detailMetadataText);
    context["quickLookPath"] = valueOrEmpty(item.quickLookPath);
    context["quickLookName"] = valueOrEmpty(item.quickLookName);
    context["systemImage"] = systemImage;
    // Once the request runs an action its own kind is "static-item-action"; this key is what leads
    // back to the row's detail.
    context["detailItemKind"] = "static-item";
    context["actionsJSON"] = actionsJSON(item.actions);
}

} // namespace

std::string actionsJSON(const std::vector<StaticRaycastItemAction>& actions) {
    // The empty text pairs with the check in the reader below, which takes it as no actions
    // without decoding.
    return actions.empty() ? std::string() : encodedJsonText(actions);
}

std::string fieldsJSON(const std::vector<StaticRaycastFormField>& fields) {
    return encodedJsonText(fields);
}

std::vector<StaticRaycastItemAction> actions(const ExtensionRuntimeRequest& request) {
    const auto found = request.context.find("actionsJSON");
    if (found == request.context.end() || found->second.empty()) {
        return {};
    }
    // Text that does not decode counts as no actions, so the row still opens its detail.
    return decodedStaticRaycastItemActions(found->second).value_or(std::vector<StaticRaycastItemAction>{});
}

Context commandContext(const StoreInstalledExtension& extension, const StoreExtensionCommand& command) {
    return {
        {"importID", extension.id},        {"commandID", command.name},
        {"summaryTitle", extension.title}, {"commandName", command.name},
        {"commandTitle", command.title},   {"sourcePath", valueOrEmpty(command.analysis.entrypoint)},
    };
}

Context itemContext(const StaticRaycastItem& item, const StoreInstalledExtension& extension,
                    const StoreExtensionCommand& command, const std::string& systemImage) {
    auto context = commandContext(extension, command);
    putItemFields(context, item, systemImage);
    context["iconPath"] = valueOrEmpty(item.iconPath);
    context["iconTint"] = tintName(item.iconTint);
    return context;
}

Context pushedItemContext(const StaticRaycastItem& item, const ExtensionRuntimeRequest& request,
                          const std::string& systemImage) {
    Context context;
    for (const auto* key : {"importID", "summaryTitle", "commandName", "commandTitle", "sourcePath"}) {
        context[key] = ExtensionRuntimeContext::valueOr(request, key);
    }
    // Looked up directly, so a commandID that is present but empty is kept; only a missing key
    // falls back to the command name, the value commandContext stores under both keys.
    const auto commandID = request.context.find("commandID");
    context["commandID"] = commandID != request.context.end()
                               ? commandID->second
                               : ExtensionRuntimeContext::valueOr(request, "commandName");
    putItemFields(context, item, systemImage);
    return context;
}

std::vector<std::string> itemKeywords(std::vector<std::string> leading, const StaticRaycastItem& item) {
    auto keywords = std::move(leading);
    // The title is wrapped in an optional because the elements of the braced list must share one
    // type.
    for (const auto& text : {std::optional(item.title), item.sectionTitle, item.subtitle, item.accessoryText}) {
        keywords.push_back(valueOrEmpty(text));
    }
    if (item.keywords) {
        keywords.insert(keywords.end(), item.keywords->begin(), item.keywords->end());
    }
    for (const auto& action : item.actions) {
        keywords.push_back(action.title);
        keywords.push_back(action.target);
    }
    // Comes last because missing texts and blank targets were added as empty words above.
    // Duplicates stay.
    std::erase_if(keywords, [](const std::string& keyword) { return keyword.empty(); });
    return keywords;
}

void bindAction(Context& context, const StaticRaycastItemAction& action) {
    context["target"] = action.target;
    context["actionTitle"] = action.title;
    const auto bindOptional = [&context](const char* key, const std::optional<std::string>& value) {
        if (value) {
            context[key] = *value;
        } else {
            // The context may already be bound to another action of the row; without the erase,
            // that action's detail text or pushed rows would show up under this one.
            context.erase(key);
        }
    };
    bindOptional("detailMarkdown", action.detailMarkdown);
    bindOptional("pushedItemsJSON", action.pushedItemsJSON);
}

} // namespace kestrovane::RaycastStaticSurfaceContextCodec
