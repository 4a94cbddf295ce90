/*
 * Checks the JSON form of snapshots, items, actions and the runtime configuration in both
 * directions. A parameterised table feeds whole documents to the reader and expects each to be
 * accepted or refused as a unit. The round-trip tests write filled and nearly empty values and
 * read them back, which shows that fields survive and that absent ones are left out. The small
 * JSON builders at the top start from an acceptable item, so a case differs from a readable
 * document only in the part it changes.
 */
#include "StoreFeature/JavaScript/GenericJSRuntimeConfiguration.hpp"
#include "StoreFeature/JavaScript/GenericJSSnapshot.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace kestrovane {
namespace {

using nlohmann::json;

// The three arrays are present though empty because the reader refuses an item that lacks one of
// them. Cases start from this item and then remove or replace a single member.
json minimalItem() {
    return json{{"id", "a"},
                {"title", "A"},
                {"keywords", json::array()},
                {"accessories", json::array()},
                {"actions", json::array()}};
}

// json::array is spelled out because nlohmann turns a plain brace list into an object when every
// element is a pair that starts with a string.
json listSnapshotJSON(const json& item) {
    return json{{"surface",
                 {{"type", "list"},
                  {"list", {{"isLoading", false}, {"isShowingDetail", false}, {"items", json::array({item})}}}}},
                {"effects", json::array()}};
}

json withAccessory(const json& accessory) {
    auto item = minimalItem();
    // Replaces the empty array, so the given accessory is the only thing that can make the
    // document unreadable.
    item["accessories"] = json::array({accessory});
    return listSnapshotJSON(item);
}

struct ReadCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    std::string text;
    bool readable;
};

class GenericJSSnapshotReading : public testing::TestWithParam<ReadCase> {};

TEST_P(GenericJSSnapshotReading, ReadsOrRejectsTheWholeDocument) {
    // Only acceptance is compared here; the values that were read are covered by the round trips
    // further down. The text is printed on failure because the case name alone does not show it.
    EXPECT_EQ(readGenericJSSnapshot(GetParam().text).has_value(), GetParam().readable) << GetParam().text;
}

json itemWithout(const char* key) {
    auto item = minimalItem();
    // The key has to be one that minimalItem sets, otherwise nothing is removed and the document
    // stays readable.
    item.erase(key);
    return listSnapshotJSON(item);
}

std::string deeplyNested(int depth) {
    // A depth of 2 gives [[]]. The depth must not be negative, since the cast would turn it into a
    // huge length.
    return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

// The surrounding object counts as one level, so with a limit of 10, nine nested arrays in "extra"
// would pass and ten would be refused. Depth and number range are enforced even in members the
// reader otherwise ignores, as the 1e999 case shows. The refused dates lie just past the edges:
// -5.4e12 ms is about 171 years before 1970, so in 1798, and 7.3e12 ms is about 231 years after
// it, so in 2201. Detail and list require isLoading while a form may omit it, but a present value
// must be a boolean.
INSTANTIATE_TEST_SUITE_P(
    Cases, GenericJSSnapshotReading,
    testing::Values(
        ReadCase{"none_ignores_a_list_member", R"({"surface":{"type":"none","list":{"bogus":1}},"effects":[]})", true},
        ReadCase{"list_without_its_member", R"({"surface":{"type":"list"},"effects":[]})", false},
        ReadCase{"capitalised_type", R"({"surface":{"type":"List","list":{}},"effects":[]})", false},
        ReadCase{"unknown_type", R"({"surface":{"type":"grid"},"effects":[]})", false},
        ReadCase{"type_missing", R"({"surface":{},"effects":[]})", false},
        ReadCase{"effects_missing", R"({"surface":{"type":"none"}})", false},
        ReadCase{"effects_empty_message_missing", R"({"surface":{"type":"none"},"effects":[]})", true},
        ReadCase{"message_null", R"({"surface":{"type":"none"},"effects":[],"message":null})", true},
        ReadCase{"message_a_number", R"({"surface":{"type":"none"},"effects":[],"message":3})", false},
        ReadCase{"item_without_keywords", itemWithout("keywords").dump(), false},
        ReadCase{"item_without_accessories", itemWithout("accessories").dump(), false},
        ReadCase{"item_without_actions", itemWithout("actions").dump(), false},
        ReadCase{"empty_accessory", withAccessory(json::object()).dump(), true},
        ReadCase{"accessory_not_an_object", withAccessory(json::array()).dump(), false},
        ReadCase{"one_malformed_action_deep_inside",
                 [] {
                     // The item takes several statements to build, so a lambda called on the spot
                     // produces the text inside the table.
                     auto item = minimalItem();
                     // The first action is complete and the second has only an id. One bad entry
                     // must refuse the whole document instead of being dropped from the list.
                     item["actions"] = json::array({{{"id", "x"}, {"title", "X"}, {"kind", "copy"}}, {{"id", "y"}}});
                     return listSnapshotJSON(item).dump();
                 }(),
                 false},
        ReadCase{"pagination_without_has_more",
                 R"({"surface":{"type":"list","list":{"isLoading":false,"isShowingDetail":false,"items":[],)"
                 R"("pagination":{"pageSize":20}}},"effects":[]})",
                 false},
        ReadCase{"pagination_with_a_page_size",
                 R"({"surface":{"type":"list","list":{"isLoading":false,"isShowingDetail":false,"items":[],)"
                 R"("pagination":{"hasMore":true,"pageSize":20}}},"effects":[]})",
                 true},
        ReadCase{"filtering_as_text",
                 R"({"surface":{"type":"list","list":{"isLoading":false,"isShowingDetail":false,"items":[],)"
                 R"("filtering":"no"}},"effects":[]})",
                 false},
        ReadCase{"form_without_is_loading", R"({"surface":{"type":"form","form":{"fields":[]}},"effects":[]})", true},
        ReadCase{"detail_without_is_loading",
                 R"({"surface":{"type":"detail","detail":{"markdown":"","metadata":[],"actions":[]}},"effects":[]})",
                 false},
        ReadCase{"list_without_is_loading",
                 R"({"surface":{"type":"list","list":{"isShowingDetail":false,"items":[]}},"effects":[]})", false},
        ReadCase{"is_loading_as_number",
                 R"({"surface":{"type":"form","form":{"fields":[],"isLoading":1}},"effects":[]})", false},
        ReadCase{"is_loading_as_text",
                 R"({"surface":{"type":"form","form":{"fields":[],"isLoading":"true"}},"effects":[]})", false},
        ReadCase{"unknown_members_and_kinds",
                 R"({"surface":{"type":"none","x":1},"effects":[{"kind":"dance","extra":[1]}],"y":{}})", true},
        ReadCase{"date_at_the_epoch", withAccessory({{"date", {{"millisecondsSince1970", 0}}}}).dump(), true},
        ReadCase{"date_before_1800", withAccessory({{"date", {{"millisecondsSince1970", -5.4e12}}}}).dump(), false},
        ReadCase{"date_after_2200", withAccessory({{"date", {{"millisecondsSince1970", 7.3e12}}}}).dump(), false},
        ReadCase{"date_as_text", withAccessory({{"date", {{"millisecondsSince1970", "0"}}}}).dump(), false},
        ReadCase{"number_too_large_for_a_double", R"({"surface":{"type":"none"},"effects":[],"extra":1e999})", false},
        ReadCase{"nested_deeper_than_the_limit",
                 R"({"surface":{"type":"none"},"effects":[],"extra":)" + deeplyNested(100000) + "}", false},
        ReadCase{"nested_within_the_limit",
                 R"({"surface":{"type":"none"},"effects":[],"extra":)" + deeplyNested(genericJSMaxNestingDepth - 1) +
                     "}",
                 true},
        ReadCase{"nested_one_past_the_limit",
                 R"({"surface":{"type":"none"},"effects":[],"extra":)" + deeplyNested(genericJSMaxNestingDepth) + "}",
                 false},
        ReadCase{"not_json", "{\"surface\":", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GenericJSSnapshot, DateKeepsItsFractionAndIntegralForm) {
    // One date is written as a JSON integer and the other as a negative fraction; both must arrive
    // as the same number, without rounding.
    const auto integral = readGenericJSSnapshot(withAccessory({{"date", {{"millisecondsSince1970", 1500}}}}).dump());
    const auto fractional = readGenericJSSnapshot(withAccessory({{"date", {{"millisecondsSince1970", -1.25}}}}).dump());
    ASSERT_TRUE(integral && fractional);
    // Reaches the single accessory built by withAccessory. A surface that is not a list, or an
    // empty array, throws here and fails the test instead of reading out of bounds.
    const auto dateOf = [](const GenericJSSnapshot& snapshot) {
        return std::get<GenericJSList>(snapshot.surface.content).items.at(0).accessories.at(0).date;
    };
    EXPECT_EQ(dateOf(*integral), GenericJSAccessoryDate{1500});
    EXPECT_EQ(dateOf(*fractional), GenericJSAccessoryDate{-1.25});
}

// Fields are filled by position, so inserting or reordering members of GenericJSAction shifts
// these values. Neighbouring texts would still compile and still round-trip, which means the tests
// would not notice. The shortcut is JSON kept as text, so writing it also exercises the escaping
// of quotes.
GenericJSAction fullAction() {
    return GenericJSAction{"copy",
                           "Copy",
                           "copytoclipboard",
                           "t",
                           "app",
                           "text",
                           R"({"modifiers":["cmd"],"key":"c"})",
                           {"/icon.png", "doc", "Red", "circle"},
                           "destructive"};
}

// The blank accessory comes first and the dated one second.
// WritingFailsOnlyForADateThatIsNotFinite changes the date at index 1, so keep that order.
GenericJSItem fullItem() {
    return GenericJSItem{
        .id = "i",
        .section = "S",
        .sectionSubtitle = "s",
        .title = "T",
        .subtitle = "sub",
        .keywords = {"k"},
        .accessory = "acc",
        .accessoryTint = "green",
        .icon = {"https://x/y.png", "star", "blue", "circle"},
        .accessories = {GenericJSAccessory{},
                        GenericJSAccessory{"t", "red", {"/a", "b", "c", "d"}, GenericJSAccessoryDate{1.5}}},
        .detail =
            GenericJSDetail{
                "D",
                "# md",
                true,
                {GenericJSMetadata{
                    "L", "v", std::vector<std::string>{"v", "w"}, "tag", "https://t", "pink", {"i", "f", "t", "m"}}},
                {fullAction()}},
        .actions = {fullAction(), GenericJSAction{"bare", "Bare", "push"}},
    };
}

TEST(GenericJSSnapshot, EverySurfaceRoundTrips) {
    // The two options differ in whether the last member is given, and the two actions share the id
    // "copy". Both actions must come back in order, since the format does not merge equal ids.
    const GenericJSForm form{"F",
                             "desc",
                             {GenericJSFormField{"f",
                                                 "Field",
                                                 "dropdown",
                                                 "p",
                                                 "v",
                                                 {GenericJSFormOption{"A", "a", "i"}, GenericJSFormOption{"B", "b"}},
                                                 "bad",
                                                 "hint"}},
                             fullAction(),
                             false,
                             {fullAction(), GenericJSAction{"copy", "Copy", "copytoclipboard"}}};
    // Runs from the default none surface through full values to an empty form. Pagination and
    // filtering have lists of their own, so a failure points at that member.
    const GenericJSSurface surfaces[] = {
        {},
        {GenericJSList{true, true, "search", "empty", "nothing", {fullItem(), GenericJSItem{.id = "b"}}}},
        {GenericJSList{.items = {GenericJSItem{.id = "p"}}, .pagination = GenericJSPagination{.hasMore = true}}},
        {GenericJSList{.items = {GenericJSItem{.id = "s"}}, .filtering = false}},
        {*fullItem().detail},
        {form},
        {GenericJSForm{}},
    };
    for (const auto& surface : surfaces) {
        // The same effects accompany every surface. One launch carries all the members named here
        // and the other only a type, so both present and absent launch fields are tried.
        const GenericJSSnapshot snapshot{
            surface,
            {GenericJSEffect{"toast", "Done", std::nullopt, "failure"}, GenericJSEffect{"close-main-window"},
             GenericJSEffect{.kind = "launch-command",
                             .value = "show-count",
                             .launch = GenericJSLaunch{.type = "background",
                                                       .arguments = {{"step", "2"}},
                                                       .context = R"({"delta":-1})",
                                                       .extensionName = "counter",
                                                       .ownerOrAuthorName = "ada"}},
             GenericJSEffect{.kind = "launch-command", .value = "reset", .launch = GenericJSLaunch{.type = "x"}}},
            "message"};
        const auto text = writeGenericJSSnapshot(snapshot);
        // Writing returns an optional, so it must be checked before the text is used.
        ASSERT_TRUE(text);
        // Absent values must be omitted, not written as null. A plain text search is enough
        // because no sample text contains those letters; keep it that way when adding samples.
        EXPECT_EQ(text->find("null"), std::string::npos) << *text;
        EXPECT_EQ(readGenericJSSnapshot(*text), snapshot) << *text;
    }
}

TEST(GenericJSSnapshot, ItemsAndActionsRoundTripAsContextText) {
    // With only an id and a title, the item shows that defaults, including the empty lists, are
    // written in a form the reader accepts.
    const GenericJSItem bare{.id = "b", .title = "B"};
    for (const auto& item : {fullItem(), bare}) {
        const auto text = writeGenericJSItem(item);
        ASSERT_TRUE(text);
        EXPECT_EQ(text->find("null"), std::string::npos);
        EXPECT_EQ(readGenericJSItem(*text), item);
    }
    const std::vector<GenericJSAction> actions{fullAction(), GenericJSAction{"x", "X", "detail"}};
    // value() throws if writing failed, which ends the test with an error.
    EXPECT_EQ(readGenericJSActions(writeGenericJSActions(actions).value()), actions);
    // The outer shape counts as well: actions need an array and an item needs an object, so each
    // reader gets the other's shape.
    EXPECT_FALSE(readGenericJSActions(R"({"id":"x"})"));
    EXPECT_FALSE(readGenericJSItem(R"([])"));
}

TEST(GenericJSSnapshot, WritingFailsOnlyForADateThatIsNotFinite) {
    auto item = fullItem();
    // JSON has no notation for infinity. The same item with a finite date is written without
    // trouble in the round trips, so this date alone causes the refusal.
    item.accessories.at(1).date = GenericJSAccessoryDate{std::numeric_limits<double>::infinity()};
    EXPECT_FALSE(writeGenericJSItem(item));
    // The date sits deep inside the list, and the failure must still reach the caller of the
    // snapshot writer.
    EXPECT_FALSE(writeGenericJSSnapshot(GenericJSSnapshot{{GenericJSList{.items = {item}}}}));
}

TEST(GenericJSRuntimeConfiguration, RoundTripsAndRequiresItsLists) {
    // The "unit" argument is deliberately an empty text: it must survive as a present key and not
    // be treated as missing.
    const GenericJSRuntimeConfiguration full{
        .preferencesPath = "/i/raycast-preferences.json",
        .storagePath = "/i/local-storage.json",
        .assetsPath = "/i/runtime/build/assets",
        .booleanPreferenceKeys = {"flag", "other"},
        .commandMode = "view",
        .openExecutablePath = "/usr/bin/open",
        .clipboardReadExecutablePath = "/usr/bin/xclip",
        .clipboardReadArguments = std::vector<std::string>{"-o", "-selection", "clipboard"},
        .clipboardReadEnvironment = {{"DISPLAY", ":1"}, {"XAUTHORITY", "/home/ada/.Xauthority"}},
        .arguments = {{"city", "Oslo"}, {"unit", ""}},
        .launchType = "background",
        .launchContext = R"({"delta":-1})",
        .commandName = "increment",
        .extensionName = "habit-tracker",
        .ownerOrAuthorName = "ada"};
    // Filled by position: the three paths, then the empty booleanPreferenceKeys, then commandMode.
    // The members left out must not show up as null in the encoded form.
    const GenericJSRuntimeConfiguration minimal{"/p", "/s", "/a", {}, "no-view"};
    for (const auto& configuration : {full, minimal}) {
        const auto encoded = encodeGenericJSRuntimeConfiguration(configuration);
        EXPECT_EQ(decodeGenericJSRuntimeConfiguration(encoded), configuration);
        EXPECT_EQ(encoded.dump().find("null"), std::string::npos);
    }
    auto withoutKeys = encodeGenericJSRuntimeConfiguration(minimal);
    // An empty list is accepted, as the round trip of minimal shows, but a missing one is an
    // error. Decoding reports it by throwing, unlike the snapshot readers, which return an empty
    // optional.
    withoutKeys.erase("booleanPreferenceKeys");
    EXPECT_ANY_THROW((void)decodeGenericJSRuntimeConfiguration(withoutKeys));
}

TEST(GenericJSRuntimeConfiguration, AlwaysNamesTheArgumentsAndHowTheCommandWasStarted) {
    const GenericJSRuntimeConfiguration minimal{"/p", "/s", "/a", {}, "no-view"};
    auto encoded = encodeGenericJSRuntimeConfiguration(minimal);
    // On a non-const json, operator[] adds a null for a missing key, so an omitted "arguments"
    // fails the comparison and does not throw.
    EXPECT_EQ(encoded["arguments"], nlohmann::json::object()) << "a command without arguments gets an empty object";
    EXPECT_EQ(encoded["launchType"], "userInitiated");

    encoded.erase("arguments");
    encoded.erase("launchType");
    // Encoding always writes both members, yet decoding tolerates their absence and falls back to
    // the same defaults, an empty map and "userInitiated".
    EXPECT_EQ(decodeGenericJSRuntimeConfiguration(encoded), minimal);

    // launchType is still erased at this point, but that was just shown to be accepted, so the
    // throw comes from the number 3 standing where a text is required.
    encoded["arguments"] = {{"count", 3}};
    EXPECT_ANY_THROW((void)decodeGenericJSRuntimeConfiguration(encoded)) << "argument values are texts";
}

} // namespace
} // namespace kestrovane
