/*
 * Pins down how JSON for static lists and forms is decoded and written back, and how a path of
 * strings is followed through a JSON document. Decoding returns an optional, so input that breaks
 * a rule gives nullopt instead of a partial result. Encoding is tested on the decoded records,
 * including a round trip. The path reader is used in two forms, one yielding the value itself and
 * the other its text.
 */
#include "StoreFeature/Analysis/StaticRaycastRemoteJSONList.hpp"
#include "StoreFeature/Analysis/StaticRaycastSurface.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace kestrovane {
namespace {

TEST(StaticRaycastSurfaceTests, ListsReadWholeOrNotAtAll) {
    struct Case {
        const char* name;
        std::string json;
        std::optional<std::size_t> itemCount;
    };
    // One bad element spoils the whole list: SecondItemWithoutTitle expects nullopt, not a count
    // of 1. An empty actions array is accepted but a missing one is not, and unknown keys are
    // skipped.
    const std::vector<Case> cases = {
        {"ItemWithoutActionsKey", R"([{"title":"A"}])", std::nullopt},
        {"ItemWithEmptyActions", R"([{"title":"A","actions":[]}])", 1},
        {"SecondItemWithoutTitle", R"([{"title":"A","actions":[]},{"actions":[]}])", std::nullopt},
        {"UnknownTint", R"([{"title":"A","actions":[],"iconTint":"teal"}])", std::nullopt},
        {"ActionWithoutTarget", R"([{"title":"A","actions":[{"kind":"copy-text","title":"Copy"}]}])", std::nullopt},
        {"NotAnArray", R"({"title":"A","actions":[]})", std::nullopt},
        {"NotJSON", "[{", std::nullopt},
        {"UnknownKeysIgnored", R"([{"title":"A","actions":[],"extra":1}])", 1},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const auto items = decodedStaticRaycastItems(testCase.json);
        // Mapping to an optional count keeps a failed read apart from an array that was read and
        // holds no items.
        EXPECT_EQ(items ? std::optional{items->size()} : std::nullopt, testCase.itemCount);
    }
}

TEST(StaticRaycastSurfaceTests, NullOptionalsReadAbsentAndAreLeftOutOnWriting) {
    const auto items = decodedStaticRaycastItems(
        R"([{"title":"A","subtitle":null,"accessoryTint":"green","actions":[{"kind":"open-url","title":"Open","target":"https://a.example","shortcut":null}]}])");
    ASSERT_TRUE(items);
    // The subtitle and the action's shortcut stay unset here, so equality holds only if the JSON
    // nulls were read as absent.
    const StaticRaycastItem expected{.title = "A",
                                     .accessoryTint = CommandIconTint::green,
                                     .actions = {{.kind = "open-url", .title = "Open", .target = "https://a.example"}}};
    EXPECT_EQ(*items, std::vector{expected});
    // The text is compared exactly: keys in alphabetical order, slashes escaped with a backslash,
    // and no trace of the two null members.
    EXPECT_EQ(
        encodedJsonText(*items),
        R"([{"accessoryTint":"green","actions":[{"kind":"open-url","target":"https:\/\/a.example","title":"Open"}],"title":"A"}])");
    EXPECT_EQ(decodedStaticRaycastItems(encodedJsonText(*items)), items);
}

TEST(StaticRaycastSurfaceTests, FormFieldsNeedTheirOptionsArray) {
    // This input differs from the accepted one below just in the missing options key; an empty
    // array is enough to satisfy the rule.
    EXPECT_EQ(decodedStaticRaycastFormFields(R"([{"id":"q","title":"Query","type":"text","placeholder":""}])"),
              std::nullopt);
    const StaticRaycastFormField field{.id = "q", .title = "Query", .type = "text", .placeholder = ""};
    EXPECT_EQ(
        decodedStaticRaycastFormFields(R"([{"id":"q","title":"Query","type":"text","placeholder":"","options":[]}])"),
        std::vector{field});
}

TEST(RaycastJSONPathReaderTests, WalksMembersAndArrayIndices) {
    const auto document = nlohmann::json::parse(R"({
        "items": [{"title": "first", "n": 7, "ok": true, "f": 2.5, "w": 3.0, "e": ""}, {"title": "second"}],
        "keyed": {"0": {"title": "member zero"}},
        "gap": null,
        "nested": {"gap": null}
    })");
    using Path = RaycastJSONPath;
    struct Case {
        Path path;
        std::optional<std::string> text;
    };
    // A segment is a member name on an object and an index on an array, so "0" works under both
    // keyed and items. An index may be written 01, +1 or -0, but a negative, empty, fractional,
    // space-led, out-of-range or overflowing one gives nullopt. Scalars become text, 3.0 giving 3
    // and true giving 1. Null, objects and arrays have no text, while an empty string is still a
    // result.
    const std::vector<Case> cases = {
        {{"items", "0", "title"}, "first"},
        {{"keyed", "0", "title"}, "member zero"},
        {{"items", "01", "title"}, "second"},
        {{"items", "+1", "title"}, "second"},
        {{"items", "-0", "title"}, "first"},
        {{"items", "-1", "title"}, std::nullopt},
        {{"items", "1.0", "title"}, std::nullopt},
        {{"items", " 1", "title"}, std::nullopt},
        {{"items", "", "title"}, std::nullopt},
        {{"items", "2", "title"}, std::nullopt},
        {{"items", "99999999999999999999", "title"}, std::nullopt},
        {{"items", "0", "title", "more"}, std::nullopt},
        {{"Items", "0", "title"}, std::nullopt},
        {{"gap"}, std::nullopt},
        {{"nested", "gap", "x"}, std::nullopt},
        {{"items", "0", "n"}, "7"},
        {{"items", "0", "ok"}, "1"},
        {{"items", "0", "f"}, "2.5"},
        {{"items", "0", "w"}, "3"},
        {{"items", "0", "e"}, ""},
        {{"items", "0"}, std::nullopt},
        {{"items"}, std::nullopt},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testing::PrintToString(testCase.path));
        EXPECT_EQ(RaycastJSONPathReader::string(testCase.path, document), testCase.text);
    }
    // An empty path returns the address of the document itself, so the result is no copy and is
    // valid only while the document lives.
    EXPECT_EQ(RaycastJSONPathReader::value({}, document), &document);
}

} // namespace
} // namespace kestrovane
