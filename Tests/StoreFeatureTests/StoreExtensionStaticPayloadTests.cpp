/*
 * Checks the JSON text in which two kinds of static action payload are stored as a target.
 * Payloads are encoded, compared with the exact text, and decoded again, and text of the wrong
 * shape must raise JsonDecodingError.
 */
#include "KestrovaneShared/Json/JsonDecoding.hpp"
#include "StoreFeature/StoreExtensionStaticAction.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;

// A missing value leaves its key out. An explicit null reads as missing too, so that text would be
// written back without the "value" key.
TEST(StoreExtensionStaticPayload, LocalStoragePayloadsWriteTheValueOnlyWhenPresent) {
    const struct {
        StoreExtensionLocalStorageStaticPayload payload;
        std::string target;
    } cases[] = {
        {{"token", std::nullopt}, R"({"key":"token"})"},
        {{"url", "https://a/b"}, R"({"key":"url","value":"https:\/\/a\/b"})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encodedTarget(c.payload), c.target);
        EXPECT_EQ(decodedLocalStorageStaticPayload(c.target), c.payload);
    }
    EXPECT_EQ(decodedLocalStorageStaticPayload(R"({"key":"k","value":null})"),
              (StoreExtensionLocalStorageStaticPayload{"k", std::nullopt}));
}

// Key order in the two maps makes no difference, but "values" is a sequence: "a", "b" is not equal
// to "b", "a".
TEST(StoreExtensionStaticPayload, RandomChoicePayloadsCompareTheirMapsAsSets) {
    const StoreExtensionRandomChoiceStaticPayload empty{{"a", "b"}, {}, {}};
    EXPECT_EQ(encodedTarget(empty), R"({"actionMessages":{},"preferenceActions":{},"values":["a","b"]})");
    EXPECT_EQ(decodedRandomChoiceStaticPayload(encodedTarget(empty)), empty);

    const auto filled = decodedRandomChoiceStaticPayload(
        R"({"values":["x"],"preferenceActions":{"copy":"copy-text","none":"show-message"},"actionMessages":{"copy":"Copied to clipboard"}})");
    const auto reordered = decodedRandomChoiceStaticPayload(
        R"({"actionMessages":{"copy":"Copied to clipboard"},"preferenceActions":{"none":"show-message","copy":"copy-text"},"values":["x"]})");
    EXPECT_EQ(filled, reordered);
    // Equal payloads must have equal hashes or unordered containers would miss them, so the hash
    // may not depend on the order in which the map entries arrived.
    EXPECT_EQ(std::hash<StoreExtensionRandomChoiceStaticPayload>{}(filled),
              std::hash<StoreExtensionRandomChoiceStaticPayload>{}(reordered));
    EXPECT_NE((StoreExtensionRandomChoiceStaticPayload{{"a", "b"}, {}, {}}),
              (StoreExtensionRandomChoiceStaticPayload{{"b", "a"}, {}, {}}));
}

// Covers text that is not JSON, a missing map, a number where text belongs, text where a list
// belongs, and an array or a keyless object in place of the payload. Callers therefore need to
// catch only one error type for these.
TEST(StoreExtensionStaticPayload, TargetsThatAreNotThePayloadFail) {
    for (const char* target : {"", "not json", R"({"values":["x"],"preferenceActions":{}})",
                               R"({"values":["x"],"preferenceActions":{"a":1},"actionMessages":{}})",
                               R"({"values":"x","preferenceActions":{},"actionMessages":{}})"}) {
        EXPECT_THROW((void)decodedRandomChoiceStaticPayload(target), JsonDecodingError) << target;
    }
    for (const char* target : {"[]", R"({"value":"v"})", R"({"key":1})"}) {
        EXPECT_THROW((void)decodedLocalStorageStaticPayload(target), JsonDecodingError) << target;
    }
}
