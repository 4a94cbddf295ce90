/*
 * Builds the rows of a remote JSON list from a made-up response and checks their shape. A status
 * from 200 to 299 sends the body through the command mapper, and any other status gives a single
 * error row. The same requirements then apply to the rows of either way, with item, empty and
 * error rows told apart by their ids.
 */
#include "FuzzChecks.hpp"

#include "KestrovaneShared/Text/Text.hpp"
#include "StoreFeature/Runtimes/RaycastRemoteJSONCommandMapper.hpp"
#include "StoreFeature/Runtimes/RaycastRemoteJSONListError.hpp"

#include <charconv>

namespace kestrovane::fuzz {

// The fields, cut at NUL: the status as digits, the data path with "/" between
// its components, the query and the response body.
void checkRemoteJSONList(Input input) {
    auto texts = fields(input);
    // Missing fields become empty views and extra ones are dropped, so the four indexes used below
    // exist for any input.
    texts.resize(4);
    // This value stays when the first field does not start with a number, since from_chars then
    // leaves its target alone. "404x" still gives 404.
    int status = 200;
    (void)std::from_chars(texts[0].data(), texts[0].data() + texts[0].size(), status);
    StaticRaycastRemoteJSONList list{.url = "https://x.example", .method = "GET", .kind = "generic-json"};
    for (const auto component : text::nonEmptyPieces(texts[1], '/')) {
        list.dataPath.emplace_back(component);
    }
    const StoreInstalledExtension extension{.id = "imp", .title = "Tools", .packageName = "tools"};
    const StoreExtensionCommand command{.name = "list", .title = "List"};
    const std::string query(texts[2]);
    const RaycastRemoteJSONCommandMapper mapper{"raycast-import-native"};

    const auto rows = status >= 200 && status <= 299
                          ? mapper.commands(texts[3], list, extension, command, query)
                          : std::vector{mapper.errorCommand(
                                extension, command, RaycastRemoteJSONListError::forStatus(status, texts[3]).what())};
    require(!rows.empty(), "a listing always has a row");
    for (const auto& row : rows) {
        const auto* request = row.execution().action.as<ExtensionRuntimeRequest>();
        require(request != nullptr && request->itemKind == "remote-json-item", "every row runs a remote list request");
        const auto& id = request->itemID;
        // The prefix is made of the extension id "imp" and the command name "list" set above, so
        // these ids have to change along with them.
        const bool item = id.starts_with("imp:list:remote-json-item:");
        const bool empty = id == "imp:list:remote-json-empty";
        const bool error = id == "imp:list:remote-json-error";
        // Item rows may come in any number, but an empty or error row has to be the only one.
        require(item || ((empty || error) && rows.size() == 1), "item rows, or one empty or error row");
        require(text::graphemeCount(row.presentation().subtitle) <= RaycastRemoteJSONCommandMapper::subtitleCharacters,
                "no subtitle is longer than a row shows");
        require(!error || request->context.at("detailText").size() <= RaycastRemoteJSONCommandMapper::errorDetailBytes,
                "an error's detail stays bounded");
    }
}

} // namespace kestrovane::fuzz
