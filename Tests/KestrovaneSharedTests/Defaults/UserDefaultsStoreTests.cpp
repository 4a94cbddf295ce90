/*
 * Pins down how a typed key-value store held in memory behaves. Values go in through a setter for
 * their kind and come out through the matching reader, which gives nothing when the stored kind
 * differs, except that an integer may also be read as a double. Writes and removals that alter the
 * content send the key through the change signal. The last test fills the store from raw JSON
 * instead of going through the setters.
 */
#include "KestrovaneShared/Defaults/InMemoryUserDefaultsStore.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <vector>

using namespace kestrovane;

TEST(UserDefaultsStoreTests, EachKindReadsBackOnlyAsItself) {
    InMemoryUserDefaultsStore store;
    const std::vector<std::uint8_t> bytes = {0, 1, 2, 0xFF, 0x80};
    store.setBool("flag", false);
    store.setInteger("count", -3);
    // This is 2^53 + 1, which a double cannot hold, so reading it back exactly shows that integers
    // never pass through floating point on the way.
    store.setInteger("big", 9007199254740993);
    store.setDouble("ratio", 2.0);
    store.setString("name", "caf\u00e9/x");
    store.setStringList("list", {"a", "", "b"});
    store.setData("data", bytes);
    store.setData("empty", {});
    store.setJson("nested", {{"k", {1, 2.5, "x"}}});

    EXPECT_EQ(store.boolValue("flag"), false);
    EXPECT_EQ(store.integerValue("count"), -3);
    EXPECT_EQ(store.integerValue("big"), 9007199254740993);
    EXPECT_EQ(store.doubleValue("ratio"), 2.0);
    EXPECT_EQ(store.doubleValue("count"), -3.0); // a number read as a double
    EXPECT_EQ(store.stringValue("name"), "caf\u00e9/x");
    EXPECT_EQ(store.stringListValue("list"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(store.dataValue("data"), bytes);
    EXPECT_EQ(store.dataValue("empty"), std::vector<std::uint8_t>{});
    EXPECT_EQ(store.jsonValue("nested"), (nlohmann::json{{"k", {1, 2.5, "x"}}}));

    // Another kind answers none, never a converted value.
    EXPECT_EQ(store.integerValue("ratio"), std::nullopt);
    EXPECT_EQ(store.boolValue("count"), std::nullopt);
    EXPECT_EQ(store.stringValue("list"), std::nullopt);
    EXPECT_EQ(store.stringListValue("nested"), std::nullopt);
    EXPECT_EQ(store.dataValue("name"), std::nullopt);
    EXPECT_EQ(store.jsonValue("data"), std::nullopt);
    EXPECT_EQ(store.boolValue("flag.missing"), std::nullopt);
}

TEST(UserDefaultsStoreTests, MissingIsKeptApartFromEmptyOrFalseValues) {
    InMemoryUserDefaultsStore store;
    EXPECT_FALSE(store.contains("fileSearch.searchScopes"));
    store.setString("fileSearch.searchScopes", "");
    EXPECT_TRUE(store.contains("fileSearch.searchScopes"));
    EXPECT_EQ(store.stringValue("fileSearch.searchScopes"), "");
    store.remove("fileSearch.searchScopes");
    EXPECT_FALSE(store.contains("fileSearch.searchScopes"));
    EXPECT_EQ(store.stringValue("fileSearch.searchScopes"), std::nullopt);
}

TEST(UserDefaultsStoreTests, DataHoldingJsonRoundTripsAndBadJsonReadsAsNone) {
    InMemoryUserDefaultsStore store;
    const nlohmann::json usage = {{"https://a/b", 3}};
    store.setJsonData("Kestrovane.commandUsage.v1", usage);
    const auto bytes = store.dataValue("Kestrovane.commandUsage.v1");
    ASSERT_TRUE(bytes.has_value());
    // The bytes are JSON text with each slash written as \/, an escape that JSON allows. The
    // parser undoes it, so the value read back below equals the original with its plain slashes.
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), R"({"https:\/\/a\/b":3})");
    EXPECT_EQ(store.jsonDataValue("Kestrovane.commandUsage.v1"), usage);
    // An object cut off inside its first key: the bytes are present, but parsing fails and the
    // reader answers none instead of throwing.
    store.setData("broken", {'{', '"'});
    EXPECT_EQ(store.jsonDataValue("broken"), std::nullopt);
    EXPECT_EQ(store.jsonDataValue("missing"), std::nullopt);
}

TEST(UserDefaultsStoreTests, ChangeSignalNamesTheKeyOnlyWhenTheValueChanges) {
    InMemoryUserDefaultsStore store;
    std::vector<std::string> changes;
    auto connection = store.changed().connect([&](const std::string& key) { changes.push_back(key); });
    store.setBool("a", true);
    store.setBool("a", true); // same value: silent
    store.setInteger("n", 1);
    store.setDouble("n", 1.0); // same number, other kind: a change
    store.setDouble("n", 1.0);
    store.setInteger("m", 5);
    store.setInteger("m", 5); // non-negative integers compare as stored
    store.remove("a");
    store.remove("a"); // already missing: silent
    // Storing an empty list under a missing key counts as a change, and so does replacing it with
    // an empty string, so "l" is reported twice.
    store.setStringList("l", {});
    store.setString("l", "");
    EXPECT_EQ(changes, (std::vector<std::string>{"a", "n", "n", "m", "a", "l", "l"}));
}

TEST(UserDefaultsStoreTests, NonFiniteDoublesAreRefusedAndLeaveTheValue) {
    InMemoryUserDefaultsStore store;
    store.setDouble("x", 1.5);
    // The refusal must come before anything is written, so that the earlier 1.5 is still there
    // afterwards.
    EXPECT_THROW(store.setDouble("x", std::numeric_limits<double>::infinity()), std::invalid_argument);
    EXPECT_EQ(store.doubleValue("x"), 1.5);
}

TEST(UserDefaultsStoreTests, UnknownShapesFromStorageStayPresentButUntyped) {
    // A bare object placed straight into storage does not count as a value saved with setJson, so
    // even "odd" reads as none. The null entry still counts as present.
    const InMemoryUserDefaultsStore store(
        nlohmann::json{{"odd", {{"x", 1}}}, {"mixed", {1, "a"}}, {"nothing", nullptr}});
    for (const char* key : {"odd", "mixed", "nothing"}) {
        EXPECT_TRUE(store.contains(key)) << key;
        EXPECT_EQ(store.jsonValue(key), std::nullopt) << key;
        EXPECT_EQ(store.stringListValue(key), std::nullopt) << key;
        EXPECT_EQ(store.dataValue(key), std::nullopt) << key;
    }
}
