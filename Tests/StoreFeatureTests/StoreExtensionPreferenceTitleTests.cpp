/*
 * Checks how a readable caption is made from an identifier and which text a preference shows. The
 * second test builds on the first: when neither label nor title is of use, the shown text is the
 * caption made from the name.
 */
#include "StoreFeature/StoreExtensionPreference.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;

// Underscores, hyphens and dots become spaces, and a lower-case letter followed by a capital
// starts a new word. A digit before a capital does not, nor does a run of capitals, so "api2Key"
// and "URLPath" stay in one piece. A space already present does not raise the next letter.
TEST(StoreExtensionPreferenceTitle, CaptionsAreMadeFromIdentifiers) {
    const struct {
        const char* identifier;
        const char* title;
    } cases[] = {
        {"apiKey", "Api Key"},
        {"api_key", "Api Key"},
        {"api-key", "Api Key"},
        {"my-pref.name", "My Pref Name"},
        {"showHiddenFiles", "Show Hidden Files"},
        {"API_KEY", "API KEY"},
        {"URLPath", "URLPath"},
        {"api2Key", "Api2Key"},
        {"__", ""},
        {"", ""},
        {"my name", "My name"},
        {"straße", "Straße"},
        {"ßig", "SSig"}, // upper-casing may give more than one character
        {"éclairÉtoile", "Éclair Étoile"},
        {"e\u0301tat", "E\u0301tat"}, // the whole first character, mark included
    };
    for (const auto& c : cases) {
        EXPECT_EQ(titleFromIdentifier(c.identifier), c.title) << c.identifier;
    }
}

// Label and title are trimmed, and a blank one is skipped, with a no-break space counting as
// blank. A title that is just a general word such as "Options" or "SETTINGS" is skipped in any
// case, but "Settings for sync" stays because the whole title has to match.
TEST(StoreExtensionPreferenceTitle, LabelThenTitleThenNameCaption) {
    const struct {
        std::optional<std::string> label;
        std::string title;
        std::string name;
        std::string shown;
    } cases[] = {
        {"  Enable sync  ", "Settings", "sync", "Enable sync"},
        {"   ", "API Token", "token", "API Token"},
        {std::nullopt, "Options", "accessToken", "Access Token"},
        {std::nullopt, "preferences", "accessToken", "Access Token"},
        {std::nullopt, "  SETTINGS \n", "accessToken", "Access Token"},
        {std::nullopt, "", "accessToken", "Access Token"},
        {std::nullopt, "\t\u00a0", "accessToken", "Access Token"},
        {std::nullopt, "Settings for sync", "sync", "Settings for sync"},
        {std::nullopt, " Sync ", "sync", "Sync"},
    };
    for (const auto& c : cases) {
        const StoreExtensionPreference preference{
            .name = c.name, .title = c.title, .label = c.label, .type = "textfield"};
        EXPECT_EQ(preference.displayTitle(), c.shown) << c.title;
    }
}
