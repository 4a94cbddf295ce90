/*
 * Checks that the call mute shortcut's settings survive storage and that bad stored values fall
 * back to the defaults. Each row writes at most one raw key into a fresh in-memory store and loads
 * the record through the live client, so one damaged key must not affect the others.
 */
#include "CallsFeature/CallMutePreferences.hpp"

#include "KestrovaneShared/Defaults/InMemoryUserDefaultsStore.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace kestrovane;

TEST(CallMutePreferencesTests, LoadsEachKeyOnItsOwn) {
    const KeyboardShortcutDescriptor standard{46, 0x1900};
    struct Case {
        const char* name;
        std::function<void(UserDefaultsStore&)> store;
        CallMutePreferences expected;
    };
    // Zero is a valid key code, so it must not be taken for a missing value. The modifiers value
    // 0x1'0000'0000 is one more than 32 bits can hold; cut down it would become 0, so the default
    // is used instead.
    const std::vector<Case> cases = {
        {"fresh store", [](auto&) {}, {true, standard}},
        {"only disabled", [](auto& d) { d.setBool("CallMuteShortcutEnabled", false); }, {false, standard}},
        {"only the key code", [](auto& d) { d.setInteger("CallMuteShortcutKeyCode", 0); }, {true, {0, 0x1900}}},
        {"modifiers out of range",
         [](auto& d) { d.setInteger("CallMuteShortcutModifiers", 0x1'0000'0000); },
         {true, standard}},
        {"negative key code", [](auto& d) { d.setInteger("CallMuteShortcutKeyCode", -1); }, {true, standard}},
        {"a key of another kind", [](auto& d) { d.setString("CallMuteShortcutEnabled", "no"); }, {true, standard}},
    };
    for (const auto& testCase : cases) {
        InMemoryUserDefaultsStore defaults;
        testCase.store(defaults);
        EXPECT_EQ(CallMutePreferencesClient::live(defaults).load(), testCase.expected) << testCase.name;
    }
    EXPECT_EQ(CallMutePreferences{}.shortcut, standard);
}

TEST(CallMutePreferencesTests, SavingAndLoadingGivesTheSameRecord) {
    InMemoryUserDefaultsStore defaults;
    const auto client = CallMutePreferencesClient::live(defaults);
    // All three values differ from the defaults, so a field that was not saved would show up when
    // loading.
    const CallMutePreferences saved{false, {9, 0x300}};
    client.save(saved);
    EXPECT_EQ(client.load(), saved);
    EXPECT_EQ(defaults.integerValue("CallMuteShortcutModifiers"), 0x300);

    const auto defaultsOnly = CallMutePreferencesClient::defaultsOnly();
    // This client accepts the save but keeps nothing, so loading still gives the defaults.
    defaultsOnly.save(saved);
    EXPECT_EQ(defaultsOnly.load(), CallMutePreferences{});
}
