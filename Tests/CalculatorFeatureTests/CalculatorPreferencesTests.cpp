/*
 * Round-trips the calculator's three preferences through an in-memory key-value store. One test
 * seeds the store with JSON and loads it; the other saves through a client, then checks the raw
 * keys and the reloaded value. Saving writes the numbers as given and the lower bound on the rem
 * base is applied on loading, so a stored value and its loaded value can differ.
 */
#include "CalculatorFeature/CalculatorPreferences.hpp"

#include "KestrovaneShared/Defaults/InMemoryUserDefaultsStore.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace kestrovane;

TEST(CalculatorPreferencesTests, MissingOrUnreadableValuesReadAsTheirDefaults) {
    struct Case {
        nlohmann::json stored;
        // The fields run colour detection, syntax highlighting, rem base, so {false, true, 16} is
        // the full set of defaults.
        CalculatorPreferences loaded;
    };
    for (const auto& c : std::initializer_list<Case>{
             {nlohmann::json::object(), {false, true, 16}},
             {{{"calculator.syntaxHighlightingEnabled", false}}, {false, false, 16}},
             {{{"calculator.isColorDetectionEnabled", true}}, {true, true, 16}},
             {{{"calculator.isColorDetectionEnabled", "yes"}, {"calculator.remBasePixels", "24"}}, {false, true, 16}},
             {{{"calculator.remBasePixels", 0}}, {false, true, 16}},
             {{{"calculator.remBasePixels", -3}}, {false, true, 16}},
             {{{"calculator.remBasePixels", 1}}, {false, true, 1}},
             {{{"calculator.remBasePixels", 24}}, {false, true, 24}},
         }) {
        InMemoryUserDefaultsStore store(c.stored);
        // A string under a key of another type falls back to the default: "yes" loads as false and
        // "24" as 16. The smallest rem base accepted is 1; 0 and -3 load as 16.
        EXPECT_EQ(CalculatorPreferencesClient::live(store).load(), c.loaded) << c.stored.dump();
    }
}

TEST(CalculatorPreferencesTests, SavingWritesAllThreeKeysAndARemBaseBelowOneReadsBackAsTheDefault) {
    InMemoryUserDefaultsStore store;
    const auto client = CalculatorPreferencesClient::live(store);
    client.save({true, false, 0});
    EXPECT_EQ(store.boolValue("calculator.isColorDetectionEnabled"), true);
    EXPECT_EQ(store.boolValue("calculator.syntaxHighlightingEnabled"), false);
    // The 0 reaches the store unchanged; the load below turns it into 16.
    EXPECT_EQ(store.integerValue("calculator.remBasePixels"), 0);
    EXPECT_EQ(client.load(), (CalculatorPreferences{true, false, 16}));

    client.save({false, true, 20});
    EXPECT_EQ(client.load(), (CalculatorPreferences{false, true, 20}));
}
