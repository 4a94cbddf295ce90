/*
 * Turns the text of a remote response into launcher rows: it parses the body, finds the array that
 * holds the items and builds one row for each element. An unusable body or an empty list also
 * becomes a row, so the caller gets at least one row from every response. Item, empty and error
 * rows share rowContext, remoteItemIDPrefix and makeRow, which keep their ids and requests in one
 * shape. The items are handled as pointers into the parsed document, so that document must stay
 * alive and unchanged while rows are built from it.
 */
#include "StoreFeature/Runtimes/RaycastRemoteJSONCommandMapper.hpp"

#include "KestrovaneShared/Json/JsonWriter.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "StoreFeature/JavaScript/GenericJSSnapshot.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <utility>

namespace kestrovane {
namespace {

using json = nlohmann::json;
using RemoteJSONContext = std::map<std::string, std::string>;

// Tried in this order, and the first name that holds an array of objects wins, so moving an entry
// changes which list is shown when a response has several.
constexpr std::array<const char*, 7> itemMemberNames = {"items",   "results", "data",         "values",
                                                        "records", "issues",  "searchResults"};

// The parts in which rows differ; makeRow takes them by value and moves the members out. The empty
// and error rows set no priority and so keep 20, the same number as the first item row.
struct RowParts {
    std::string itemID;
    std::string title;
    std::string subtitle;
    std::string symbol;
    std::string accessory;
    std::vector<std::string> keywords;
    std::int64_t priority = 20;
    std::string displayName;
    RemoteJSONContext context;
};

LauncherCommand makeRow(const std::string& runtimeID, RowParts parts) {
    // Has to be built before the item id is moved into the request below, since afterwards the
    // string could no longer be relied on. With runtime "r" and item id
    // "ext:list:remote-json-empty" the row id is "r:ext:list:remote-json-empty".
    const auto id = runtimeID + ":" + parts.itemID;
    return LauncherCommand(LauncherCommandIdentity(id, CommandCategory::extensions, std::nullopt, std::nullopt, id),
                           LauncherCommandPresentation{.title = std::move(parts.title),
                                                       .subtitle = std::move(parts.subtitle),
                                                       .icon = {.systemImage = std::move(parts.symbol)},
                                                       .accessory = {.text = std::move(parts.accessory)}},
                           LauncherCommandContent(), std::nullopt,
                           LauncherCommandSearchMetadata(std::move(parts.keywords), parts.priority),
                           {CommandAction(ExtensionRuntimeRequest{
                                .runtimeID = runtimeID,
                                .itemKind = std::string(RaycastRemoteJSONCommandMapper::itemKind),
                                .itemID = std::move(parts.itemID),
                                .displayName = std::move(parts.displayName),
                                .action = "open-detail",
                                .context = std::move(parts.context),
                            }),
                            false});
}

// Extension "ext" and command "list" give "ext:list:". The closing colon is part of the prefix, so
// callers append their own ending directly.
std::string remoteItemIDPrefix(const StoreInstalledExtension& extension, const StoreExtensionCommand& command) {
    return extension.id + ":" + command.name + ":";
}

// The entries that item, empty and error rows have in common. It returns a fresh map, which each
// caller extends with its own texts before handing it to makeRow.
RemoteJSONContext rowContext(const StoreInstalledExtension& extension, const StoreExtensionCommand& command) {
    return {{"importID", extension.id},
            {"commandID", command.name},
            {"summaryTitle", extension.title},
            {"commandName", command.name},
            {"commandTitle", command.title}};
}

// Takes the first path that yields a string, so the order of the arguments is the order of
// preference. Null entries are skipped, which lets callers list an optional path without testing
// it first.
std::optional<std::string> firstString(const json& item, std::initializer_list<const RaycastJSONPath*> paths) {
    for (const auto* path : paths) {
        if (path) {
            if (auto found = RaycastJSONPathReader::string(*path, item)) {
                return found;
            }
        }
    }
    return std::nullopt;
}

// The pointer leads into the caller's optional, so the argument must outlive its use; a temporary
// would leave it dangling.
const RaycastJSONPath* pathOrNull(const std::optional<RaycastJSONPath>& path) {
    return path ? &*path : nullptr;
}

std::string prettyItemText(const json& item) {
    try {
        return writeJson(item, JsonLayout::pretty);
    } catch (const std::exception&) {
        // An item that cannot be written still gets its row, with an empty object as its text,
        // instead of the exception ending the whole list.
        return "{}";
    }
}

// An empty array passes, because all_of holds for no elements. That lets an empty list count as
// found, while one element that is not an object rules out the whole array.
bool isArrayOfObjects(const json& value) {
    return value.is_array() && std::ranges::all_of(value, [](const json& element) { return element.is_object(); });
}

// The longest prefix of at most `limit` bytes that ends between two characters.
std::string boundedBytes(const std::string& text, std::size_t limit) {
    if (text.size() <= limit) {
        return text;
    }
    auto end = limit;
    // Walks back from the limit until the cut no longer splits a character. With a limit of 5 and
    // a three-byte character at bytes 3 to 5, end goes from 5 to 3 and that character is dropped
    // whole. If the first character alone exceeds the limit, the result is empty.
    while (end > 0 && !text::isGraphemeBoundary(text, end)) {
        --end;
    }
    return text.substr(0, end);
}

// A text's first line, short enough for one list row.
std::string rowSummary(const std::string& text) {
    // The cut by bytes comes first so that splitting lines and counting characters run over a
    // bounded text, however long the message or subtitle is.
    const auto bounded = boundedBytes(text, RaycastRemoteJSONCommandMapper::errorDetailBytes);
    const auto lines = text::splitLines(bounded);
    const std::string line = lines.empty() ? std::string() : std::string(lines.front());
    const auto limit = RaycastRemoteJSONCommandMapper::subtitleCharacters;
    if (text::graphemeCount(line) <= limit) {
        return line;
    }
    // One character is given up for the ellipsis: a line of 201 characters becomes 199 of its own
    // plus "…", which is exactly the limit of 200.
    return text::graphemePrefix(line, limit - 1) + "…";
}

} // namespace

std::vector<LauncherCommand> RaycastRemoteJSONCommandMapper::commands(std::string_view body,
                                                                      const StaticRaycastRemoteJSONList& list,
                                                                      const StoreInstalledExtension& extension,
                                                                      const StoreExtensionCommand& command,
                                                                      const std::string& query) const {
    const auto response = parseGenericJSDocument(body);
    // A bare string, number, boolean or null parses but cannot hold items, so it gets the same
    // error row as a body that does not parse; the message names both causes.
    if (!response || !(response->is_object() || response->is_array())) {
        return {errorCommand(extension, command,
                             "The response is not a JSON object or array, or it nests more than " +
                                 std::to_string(genericJSMaxNestingDepth) + " levels deep.")};
    }
    // These pointers refer into `response`, which therefore has to stay in scope until the loop
    // below has copied what it needs into the rows.
    const auto found = items(*response, list.dataPath);
    if (found.empty()) {
        return {emptyCommand(extension, command, query)};
    }
    std::vector<LauncherCommand> rows;
    rows.reserve(found.size());
    for (std::size_t index = 0; index < found.size(); ++index) {
        rows.push_back(this->command(*found[index], index, list, extension, command));
    }
    return rows;
}

std::vector<const json*> RaycastRemoteJSONCommandMapper::items(const json& response, const RaycastJSONPath& dataPath) {
    const auto* candidate = RaycastJSONPathReader::value(dataPath, response);
    // Only a path that misses falls back to the whole response. A path that leads to a string or
    // number gives no items, even if the root holds a usable list.
    if (!candidate) {
        candidate = &response;
    }
    const json* array = nullptr;
    if (isArrayOfObjects(*candidate)) {
        array = candidate;
    } else if (candidate->is_object()) {
        // Looks one level down and stops at the first match. For {"items": [], "results": [{"id":
        // "a"}]} the empty "items" is chosen, and commands answers with the empty row instead of
        // going on to "results".
        for (const auto* name : itemMemberNames) {
            const auto member = candidate->find(name);
            if (member != candidate->end() && isArrayOfObjects(*member)) {
                array = &*member;
                break;
            }
        }
    }
    std::vector<const json*> found;
    if (array) {
        for (const auto& element : *array) {
            found.push_back(&element);
        }
    }
    return found;
}

LauncherCommand RaycastRemoteJSONCommandMapper::command(const json& item, std::size_t index,
                                                        const StaticRaycastRemoteJSONList& list,
                                                        const StoreInstalledExtension& extension,
                                                        const StoreExtensionCommand& command) const {
    // The usual member names, built once on the first call and shared by later ones. They stand
    // behind the list's own paths below, so a configured path takes precedence when it yields a
    // string.
    static const RaycastJSONPath title{"title"}, name{"name"}, description{"description"}, htmlURL{"html_url"},
        url{"url"}, id{"id"};
    const auto itemTitle = firstString(item, {&list.titlePath, &title, &name}).value_or("Remote item");
    const auto subtitle = firstString(item, {pathOrNull(list.subtitlePath), &description}).value_or(command.title);
    const auto accessory = firstString(item, {pathOrNull(list.accessoryPath)}).value_or("Remote");
    const auto address = firstString(item, {pathOrNull(list.urlPath), &htmlURL, &url});
    // Without an id the position stands in, so the third item gets the key "2". Such a key belongs
    // to the place in the response and passes to another item when the order changes.
    const auto key = firstString(item, {&id}).value_or(std::to_string(index));
    const auto itemText = prettyItemText(item);

    auto context = rowContext(extension, command);
    context["sourcePath"] = list.sourcePath;
    // The context keeps the full subtitle, while the row itself shows the shortened line from
    // rowSummary.
    context["subtitle"] = subtitle;
    context["accessoryText"] = accessory;
    context["detailText"] = "# " + itemTitle + "\n\n```json\n" + itemText + "\n```";
    context["systemImage"] = "list.bullet.rectangle";
    context["detailItemKind"] = std::string(itemKind);
    context["rowJSON"] = itemText;
    context["itemURL"] = address.value_or("");
    context["itemKey"] = key;
    // For extension "ext", command "list" and key "42" the item id is
    // "ext:list:remote-json-item:42". The priority carries the position in the response: 20 for
    // the first item, 21 for the second.
    return makeRow(runtimeID, {.itemID = remoteItemIDPrefix(extension, command) + std::string(itemKind) + ":" + key,
                               .title = itemTitle,
                               .subtitle = rowSummary(subtitle),
                               .symbol = "list.bullet.rectangle",
                               .accessory = accessory,
                               .keywords = {extension.id, extension.packageName, command.name, command.title, itemTitle,
                                            subtitle, accessory},
                               .priority = 20 + static_cast<std::int64_t>(index),
                               .displayName = itemTitle,
                               .context = std::move(context)});
}

LauncherCommand RaycastRemoteJSONCommandMapper::emptyCommand(const StoreInstalledExtension& extension,
                                                             const StoreExtensionCommand& command,
                                                             const std::string& query) const {
    auto context = rowContext(extension, command);
    context["subtitle"] = "Remote JSON list";
    // A query of only spaces counts as no query, so the text does not claim that a search failed
    // to match. Otherwise the query is quoted as it was typed, untrimmed.
    context["detailText"] = text::trimmed(query).empty() ? "No items were returned by the remote JSON endpoint."
                                                         : "No items matched `" + query + "`.";
    context["systemImage"] = "tray";
    // makeRow gives this row the same item kind as a real item, so the "remote-json-empty" ending
    // of the id is what tells them apart. The context has no "rowJSON", "itemURL" or "itemKey".
    return makeRow(runtimeID, {.itemID = remoteItemIDPrefix(extension, command) + "remote-json-empty",
                               .title = "No Results",
                               .subtitle = command.title,
                               .symbol = "tray",
                               .accessory = "Remote",
                               .keywords = {extension.title, command.title, command.title},
                               .displayName = command.title,
                               .context = std::move(context)});
}

LauncherCommand RaycastRemoteJSONCommandMapper::errorCommand(const StoreInstalledExtension& extension,
                                                             const StoreExtensionCommand& command,
                                                             const std::string& message) const {
    auto context = rowContext(extension, command);
    context["subtitle"] = "Remote JSON list failed";
    // The detail keeps the line breaks of the message and is limited by bytes only, unlike the
    // row's subtitle, which rowSummary reduces to the first line.
    context["detailText"] = boundedBytes(message, errorDetailBytes);
    context["systemImage"] = "exclamationmark.triangle";
    return makeRow(runtimeID, {.itemID = remoteItemIDPrefix(extension, command) + "remote-json-error",
                               .title = "Could Not Load " + command.title,
                               .subtitle = rowSummary(message),
                               .symbol = "exclamationmark.triangle",
                               .accessory = "Error",
                               .keywords = {extension.title, command.title, "remote", "json", "error"},
                               .displayName = command.title,
                               .context = std::move(context)});
}

} // namespace kestrovane
