/*
 * Turns remote JSON bodies into launcher rows and checks what each row shows and carries. The
 * mapper looks for a list of items in the body, makes one command per item and puts what the row's
 * action needs into the request context. A body without a usable list gives one "No Results" row,
 * and one that is not an object or array gives one error row. Those two rows are also built
 * directly, to check their texts and limits. The extension and command come from shared records,
 * which is why "imp-1" and "things" recur in the expected ids.
 */
#include "KestrovaneCommandKitTests/LauncherCommandLists.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "StoreFeature/Runtimes/RaycastRemoteJSONCommandMapper.hpp"
#include "StoreFeatureTests/Runtimes/StaticSurfaceRecords.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace kestrovane;
using namespace kestrovane::test;
using json = nlohmann::json;

namespace {

// The id given here becomes the first part of every row id checked below.
const RaycastRemoteJSONCommandMapper remoteListMapper{"raycast-import-native"};

// Declares no paths, so a test that uses it unchanged gets the usual member names. Each call
// returns a new value that a test can alter freely.
StaticRaycastRemoteJSONList remoteList() {
    return {.sourcePath = "/src/search.tsx", .url = "https://x.example", .method = "GET", .kind = "generic-json"};
}

// Keeps an absent entry apart from an empty one: a row without an address has an empty "itemURL",
// while the empty row has no "rowJSON" at all.
std::string context(const LauncherCommand& row, const std::string& key) {
    const auto& values = runtimeRequest(row).context;
    const auto found = values.find(key);
    return found == values.end() ? "<absent>" : found->second;
}

} // namespace

TEST(RaycastRemoteJSONCommandMapper, ItemsComeFromTheDataPathOrTheUsualMembers) {
    // "items" wins over "results" although it comes later in the body, but only if it is an array:
    // the text "no" is passed over for "searchResults". A data path that leads nowhere falls back
    // to the usual members. One element that is not an object spoils the whole list, so the body
    // with "a" and "b" gives no row for "a" either.
    const struct Case {
        const char* body;
        RaycastJSONPath dataPath;
        std::vector<std::string> titles;
    } cases[] = {
        {R"([{"title":"a"},{"title":"b"}])", {}, {"a", "b"}},
        {R"({"data":[{"title":"d"}]})", {}, {"d"}},
        {R"({"results":[{"title":"r"}],"items":[{"title":"i"}]})", {}, {"i"}},
        {R"({"items":"no","searchResults":[{"title":"s"}]})", {}, {"s"}},
        {R"({"payload":{"list":[{"title":"p"}]}})", {"payload", "list"}, {"p"}},
        {R"({"values":[{"title":"v"}]})", {"missing"}, {"v"}},
        {R"([{"title":"a"},"b"])", {}, {"No Results"}},
        {R"({"items":[]})", {}, {"No Results"}},
        {R"({"count":3})", {}, {"No Results"}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.body);
        auto described = remoteList();
        described.dataPath = testCase.dataPath;
        EXPECT_EQ(test::commandTitles(remoteListMapper.commands(testCase.body, described, staticSurfaceExtension(),
                                                                staticSurfaceCommand(), "")),
                  testCase.titles);
    }
}

TEST(RaycastRemoteJSONCommandMapper, ItemRowsCarryWhatTheirActionsNeed) {
    // The first item has everything, the second only an id that is a boolean, the third only an
    // empty title.
    const auto rows = remoteListMapper.commands(
        R"([{"name":"Alpha","description":"First","html_url":"https://x.example/a","id":42,"z":"/"},
            {"id":true},{"title":""}])",
        remoteList(), staticSurfaceExtension(), staticSurfaceCommand(), "");
    ASSERT_EQ(rows.size(), 3U);
    const auto& first = rows[0];
    // The id ends in the item's own id, 42, so it does not depend on the item's place in the list.
    EXPECT_EQ(first.id(), "raycast-import-native:imp-1:things:remote-json-item:42");
    EXPECT_EQ(first.identity().usageKey, first.id());
    EXPECT_EQ(first.presentation().title, "Alpha");
    EXPECT_EQ(first.presentation().subtitle, "First");
    EXPECT_EQ(first.presentation().icon.systemImage, "list.bullet.rectangle");
    EXPECT_EQ(first.presentation().accessory.text, "Remote");
    // The shown title, subtitle and accessory are searchable along with the names of the extension
    // and command.
    EXPECT_EQ(first.search().keywords(),
              (std::vector<std::string>{"imp-1", "tools", "things", "List Things", "Alpha", "First", "Remote"}));
    EXPECT_EQ(first.search().priority(), 20);
    const auto& request = runtimeRequest(first);
    EXPECT_EQ(request.itemKind, "remote-json-item");
    EXPECT_EQ(request.action, "open-detail");
    EXPECT_EQ(request.displayName, "Alpha");
    // Members are sorted by name and indented by two spaces, whatever their order in the body, and
    // the slashes stay unescaped.
    const std::string itemText =
        "{\n  \"description\" : \"First\",\n  \"html_url\" : \"https://x.example/a\",\n  \"id\" : 42,\n"
        "  \"name\" : \"Alpha\",\n  \"z\" : \"/\"\n}";
    // The whole map is compared, so an extra entry fails too. The detail text wraps the same item
    // text that "rowJSON" carries, under a heading made from the title.
    EXPECT_EQ(request.context, (std::map<std::string, std::string>{
                                   {"importID", "imp-1"},
                                   {"commandID", "things"},
                                   {"summaryTitle", "Tools"},
                                   {"commandName", "things"},
                                   {"commandTitle", "List Things"},
                                   {"sourcePath", "/src/search.tsx"},
                                   {"subtitle", "First"},
                                   {"accessoryText", "Remote"},
                                   {"detailText", "# Alpha\n\n```json\n" + itemText + "\n```"},
                                   {"systemImage", "list.bullet.rectangle"},
                                   {"detailItemKind", "remote-json-item"},
                                   {"rowJSON", itemText},
                                   {"itemURL", "https://x.example/a"},
                                   {"itemKey", "42"},
                               }));

    EXPECT_EQ(rows[1].presentation().title, "Remote item");
    // With no description to show, the subtitle falls back to the command's title.
    EXPECT_EQ(rows[1].presentation().subtitle, "List Things");
    EXPECT_EQ(context(rows[1], "itemKey"), "1");
    EXPECT_EQ(context(rows[1], "itemURL"), "");
    EXPECT_EQ(rows[2].presentation().title, "") << "an empty title is present";
    EXPECT_EQ(context(rows[2], "itemKey"), "2") << "without an id, the position";
    // Priority grows with the position: the first row has 20, so the third has 20 + 2.
    EXPECT_EQ(rows[2].search().priority(), 22);
}

TEST(RaycastRemoteJSONCommandMapper, DeclaredPathsComeFirstAndFallBackWhenTheyMiss) {
    // Four paths are declared, two of them reaching into a nested object. The first item satisfies
    // them all; the second has an empty "fields" and neither "key" nor "self".
    auto described = remoteList();
    described.titlePath = {"fields", "summary"};
    described.subtitlePath = RaycastJSONPath{"fields", "status"};
    described.accessoryPath = RaycastJSONPath{"key"};
    described.urlPath = RaycastJSONPath{"self"};
    const auto rows = remoteListMapper.commands(
        R"([{"fields":{"summary":"Bug","status":"Open"},"key":"K-1","self":"https://j.example/1","url":"u"},
            {"fields":{},"description":"d","url":"https://u.example"}])",
        described, staticSurfaceExtension(), staticSurfaceCommand(), "");
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].presentation().title, "Bug");
    EXPECT_EQ(rows[0].presentation().subtitle, "Open");
    EXPECT_EQ(rows[0].presentation().accessory.text, "K-1");
    // The item also has a "url" of "u", which the declared path must beat.
    EXPECT_EQ(context(rows[0], "itemURL"), "https://j.example/1");
    // Each missed path falls back by itself: no usual title member exists, so the fixed text is
    // used, while the subtitle and address are found in "description" and "url".
    EXPECT_EQ(rows[1].presentation().title, "Remote item");
    EXPECT_EQ(rows[1].presentation().subtitle, "d");
    EXPECT_EQ(rows[1].presentation().accessory.text, "Remote");
    EXPECT_EQ(context(rows[1], "itemURL"), "https://u.example");
}

TEST(RaycastRemoteJSONCommandMapper, EmptyRowNamesTheQuery) {
    // Blank text counts as no query, but a query with content is quoted as typed: " abc" keeps its
    // leading space.
    const struct Case {
        std::string query;
        std::string detail;
    } cases[] = {
        {"  ", "No items were returned by the remote JSON endpoint."},
        {"", "No items were returned by the remote JSON endpoint."},
        {" abc", "No items matched ` abc`."},
    };
    for (const auto& testCase : cases) {
        const auto row =
            remoteListMapper.emptyCommand(staticSurfaceExtension(), staticSurfaceCommand(), testCase.query);
        EXPECT_EQ(row.id(), "raycast-import-native:imp-1:things:remote-json-empty");
        EXPECT_EQ(row.presentation().title, "No Results");
        EXPECT_EQ(row.presentation().subtitle, "List Things");
        EXPECT_EQ(row.presentation().icon.systemImage, "tray");
        EXPECT_EQ(context(row, "detailText"), testCase.detail);
        // The context's subtitle is a fixed text, unlike the command title the row itself shows.
        EXPECT_EQ(context(row, "subtitle"), "Remote JSON list");
        EXPECT_EQ(context(row, "rowJSON"), "<absent>");
    }
}

TEST(RaycastRemoteJSONCommandMapper, ErrorRowShowsTheFirstLineShortAndKeepsTheDescriptionBounded) {
    // The first line is 11 + 300 characters and the whole text 100,323, so it exceeds both the
    // subtitle's and the detail's limit.
    const std::string huge = "HTTP 404 - " + std::string(300, 'x') + "\nsecond line" + std::string(100'000, 'y');
    // The subtitle stops at the line break or at 200 characters: 11 for "HTTP 404 - ", 188 times x
    // and the ellipsis. The detail keeps later lines and is cut at 65,536 bytes.
    const struct Case {
        std::string description;
        std::string subtitle;
        std::string detail;
    } cases[] = {
        {"HTTP 500", "HTTP 500", "HTTP 500"},
        {"Configure apiToken before loading Tools.\nmore", "Configure apiToken before loading Tools.",
         "Configure apiToken before loading Tools.\nmore"},
        {huge, "HTTP 404 - " + std::string(188, 'x') + "…", huge.substr(0, 64 * 1024)},
    };
    for (const auto& testCase : cases) {
        const auto row =
            remoteListMapper.errorCommand(staticSurfaceExtension(), staticSurfaceCommand(), testCase.description);
        EXPECT_EQ(row.id(), "raycast-import-native:imp-1:things:remote-json-error");
        EXPECT_EQ(row.presentation().title, "Could Not Load List Things");
        EXPECT_EQ(row.presentation().subtitle, testCase.subtitle);
        // Counted in graphemes because the ellipsis is one character but three bytes in UTF-8; a
        // byte count would give 202.
        EXPECT_LE(text::graphemeCount(row.presentation().subtitle), 200U);
        EXPECT_EQ(context(row, "detailText"), testCase.detail);
        EXPECT_EQ(row.search().keywords(),
                  (std::vector<std::string>{"Tools", "List Things", "remote", "json", "error"}));
    }
}

TEST(RaycastRemoteJSONCommandMapper, BodiesThatAreNotAnObjectOrArrayGiveTheErrorRowAndLongListsStayInOrder) {
    // Some of these do not parse, while 3, "text" and null do but cannot hold items. An object
    // without a list is a different matter: it gives "No Results", as tested above.
    for (const auto* body : {"", "not json", "3", "\"text\"", "null", "[1,"}) {
        const auto rows =
            remoteListMapper.commands(body, remoteList(), staticSurfaceExtension(), staticSurfaceCommand(), "");
        // Must stop the test on a wrong count, since the next check reads the first row.
        ASSERT_EQ(rows.size(), 1U) << body;
        EXPECT_EQ(rows[0].presentation().title, "Could Not Load List Things") << body;
    }
    json items = json::array();
    for (int index = 0; index < 500; ++index) {
        // The inner braces make a name and value pair, so each element is an object with a single
        // "title".
        items.push_back({{"title", std::to_string(index)}});
    }
    const auto rows =
        remoteListMapper.commands(items.dump(), remoteList(), staticSurfaceExtension(), staticSurfaceCommand(), "");
    ASSERT_EQ(rows.size(), 500U);
    for (int index = 0; index < 500; ++index) {
        // The rows must keep the body's order: sorted as text, "10" would come before "2".
        EXPECT_EQ(rows[index].presentation().title, std::to_string(index));
    }
}
