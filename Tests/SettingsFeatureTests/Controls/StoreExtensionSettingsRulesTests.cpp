/*
 * Checks the rules behind a Store extension's settings page: which preferences it lists, how their
 * values are read and edited, which command a route opens, and what the alert and icons show. Two
 * helpers build bare preferences and reduce lists to their names, so that expectations stay
 * readable. Type strings are compared exactly throughout, while switch values are trimmed and
 * compared without regard to case. Where several sources could supply a text or an icon, the tests
 * fix the order in which they are tried.
 */
#include "SettingsFeature/Controls/StoreExtensionSettingsRules.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
namespace Rules = StoreExtensionSettingsRules;

namespace {

// Sets nothing but the name and type, so tests add the label, default value or options they need
// to the returned copy.
StoreExtensionPreference preference(std::string name, std::string type = "textfield") {
    StoreExtensionPreference result;
    result.name = std::move(name);
    result.type = std::move(type);
    return result;
}

// Keeps order and duplicates, so comparing the result also checks how the preferences are sorted.
std::vector<std::string> names(const std::vector<StoreExtensionPreference>& preferences) {
    std::vector<std::string> result;
    for (const auto& item : preferences) {
        result.push_back(item.name);
    }
    return result;
}

} // namespace

TEST(StoreExtensionSettingsRulesTests, APageListsOnlyTheCachedPreferencesItsOwnerDeclares) {
    const std::vector cached{preference("apiKey"), preference("unit"), preference("shared"), preference("stale")};
    // The order differs from the cached list on purpose: the result must follow the cache, giving
    // apiKey before shared. "stale" is in the cache but declared by neither owner, so it appears
    // on no page.
    const std::vector extensionOwn{preference("shared"), preference("apiKey"), preference("neverCached")};
    const std::vector commandOwn{preference("unit"), preference("shared")};
    EXPECT_EQ(names(Rules::declaredAmong(cached, extensionOwn)), (std::vector<std::string>{"apiKey", "shared"}))
        << "cached order, a declaration the model does not hold is left out";
    EXPECT_EQ(names(Rules::declaredAmong(cached, commandOwn)), (std::vector<std::string>{"unit", "shared"}));
    EXPECT_TRUE(Rules::declaredAmong(cached, {}).empty());
}

TEST(StoreExtensionSettingsRulesTests, AnUnsetValueReadsAsTheDefaultElseFalseOnlyForACheckbox) {
    struct Case {
        const char* type;
        std::optional<std::string> defaultValue;
        std::string expected;
    };
    // "Checkbox" with a capital is not a checkbox and reads as empty text, not "false". A default
    // that is present wins over the type's fallback.
    const std::vector<Case> cases{
        {"checkbox", std::nullopt, "false"}, {"checkbox", "true", "true"},     {"textfield", std::nullopt, ""},
        {"Checkbox", std::nullopt, ""},      {"dropdown", "metric", "metric"}, {"password", "", ""},
    };
    for (const auto& item : cases) {
        auto declared = preference("p", item.type);
        declared.defaultValue = item.defaultValue;
        EXPECT_EQ(Rules::unsetValue(declared), item.expected) << item.type;
    }
}

TEST(StoreExtensionSettingsRulesTests, TheEditorFollowsTheExactType) {
    using Editor = Rules::PreferenceEditor;
    struct Case {
        const char* type;
        std::optional<std::vector<StoreExtensionArgumentOption>> options;
        Editor expected;
    };
    const std::vector<StoreExtensionArgumentOption> metric{{"Metric", "metric"}};
    // A dropdown needs at least one option; with an empty or absent list it becomes a text field,
    // so the value can still be entered. Options on a textfield do not turn it into a dropdown.
    const std::vector<Case> cases{
        {"checkbox", std::nullopt, Editor::toggle},
        {"Checkbox", std::nullopt, Editor::textField},
        {"dropdown", metric, Editor::dropdown},
        {"dropdown", std::vector<StoreExtensionArgumentOption>{}, Editor::textField},
        {"dropdown", std::nullopt, Editor::textField},
        {"password", std::nullopt, Editor::secureField},
        {"Password", std::nullopt, Editor::textField},
        {"appPicker", std::nullopt, Editor::textField},
        {"textfield", metric, Editor::textField},
    };
    for (const auto& item : cases) {
        auto declared = preference("p", item.type);
        declared.options = item.options;
        EXPECT_EQ(Rules::editor(declared), item.expected) << item.type;
    }
    EXPECT_EQ(Rules::name(Editor::secureField), "secureField");
}

TEST(StoreExtensionSettingsRulesTests, ASwitchIsOnOnlyForTheTruthyWords) {
    // Surrounding whitespace and letter case are ignored, but the whole word must match: "yes
    // please" and "t" are off, and so is the number 2.
    for (const auto* value : {"1", "true", "yes", "on", " YES \n", "True", "On"}) {
        EXPECT_TRUE(Rules::isTruthy(value)) << value;
    }
    for (const auto* value : {"false", "0", "no", "2", "", "yes please", "t"}) {
        EXPECT_FALSE(Rules::isTruthy(value)) << value;
    }
    // Several words read as on, but writing uses just "true" and "false", and both read back as
    // the same state.
    EXPECT_EQ(Rules::switchValue(true), "true");
    EXPECT_EQ(Rules::switchValue(false), "false");
}

TEST(StoreExtensionSettingsRulesTests, TheDisplayedTitleSkipsBlankLabelsAndPageNames) {
    struct Case {
        std::optional<std::string> label;
        std::string title;
        std::string expected;
    };
    // The label is tried first, then the title, both trimmed. "Settings" and "preferences" are
    // passed over like blanks, and the name is then split into words: apiKey becomes "Api Key".
    const std::vector<Case> cases{
        {"  Token \n", "API", "Token"},     {" ", "Settings", "Api Key"},  {std::nullopt, "preferences", "Api Key"},
        {std::nullopt, " Units ", "Units"}, {std::nullopt, "", "Api Key"},
    };
    for (const auto& item : cases) {
        auto declared = preference("apiKey");
        declared.label = item.label;
        declared.title = item.title;
        EXPECT_EQ(declared.displayTitle(), item.expected) << item.title;
    }
}

TEST(StoreExtensionSettingsRulesTests, ARouteOpensACommandOnlyOfThisExtensionThatStillExists) {
    StoreInstalledExtension extension;
    extension.id = "a";
    // The list gets its final size before any address is taken, because a later resize could move
    // the commands and leave the pointers dangling.
    extension.commands.resize(2);
    extension.commands[0].name = "search";
    // The duplicate name makes the pointer comparison below meaningful: the first command must be
    // returned, not merely one with the right name.
    extension.commands[1].name = "search";
    const auto route = [](std::string id, std::string command) {
        return SettingsDetailRoute{SettingsDetailRoute::StoreCommandPreferences{std::move(id), std::move(command)}};
    };
    // The result points into the extension passed in, so it is valid only while that extension
    // lives and its command list is unchanged.
    EXPECT_EQ(Rules::routedCommand(route("a", "search"), extension), &extension.commands[0]);
    EXPECT_EQ(Rules::routedCommand(route("b", "search"), extension), nullptr);
    EXPECT_EQ(Rules::routedCommand(route("a", "gone"), extension), nullptr);
    // A default route, like a route to another kind of page, gives null and not an error.
    EXPECT_EQ(Rules::routedCommand({}, extension), nullptr);
    EXPECT_EQ(Rules::routedCommand({SettingsDetailRoute::EnabledCalendars{}}, extension), nullptr);
}

TEST(StoreExtensionSettingsRulesTests, TheAlertShowsTheCommandErrorFirst) {
    struct Case {
        std::optional<std::string> commandError;
        std::optional<std::string> preferenceError;
        std::optional<std::string> folderFailure;
        bool isPresented;
        std::string message;
        // Rows that leave this out expect the command title, which holds even when a folder
        // failure is present beside another error.
        std::string title = "Couldn’t Update Command";
    };
    const std::string noFileManager = "No file manager is installed to open folders.";
    // The first two rows set several errors at once to fix the order: command, preference, folder.
    // The folder title appears just when its failure stands alone. The last row still expects a
    // generic message, so the text is never empty although no alert is presented.
    const std::vector<Case> cases{
        {"Command is locked.", "The preference could not be saved.", noFileManager, true, "Command is locked."},
        {std::nullopt, "The preference could not be saved.", noFileManager, true, "The preference could not be saved."},
        {"Command is locked.", std::nullopt, std::nullopt, true, "Command is locked."},
        {std::nullopt, std::nullopt, noFileManager, true, noFileManager, "Couldn’t Open Folder"},
        {std::nullopt, std::nullopt, std::nullopt, false, "The extension setting could not be saved."},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(Rules::isAlertPresented(item.commandError, item.preferenceError, item.folderFailure),
                  item.isPresented);
        EXPECT_EQ(Rules::alertMessage(item.commandError, item.preferenceError, item.folderFailure), item.message);
        EXPECT_EQ(Rules::alertTitle(item.commandError, item.preferenceError, item.folderFailure), item.title);
    }
}

TEST(StoreExtensionSettingsRulesTests, IconsFallBackToTheirExtensionAndTheTileScalesWithTheSize) {
    StoreInstalledExtension extension;
    extension.iconPath = "/icons/extension.png";
    StoreExtensionCommand command;
    // The command has no icon path yet, so the extension's is used; once set below, its own path
    // wins.
    EXPECT_EQ(Rules::commandIconPath(command, extension), "/icons/extension.png");
    command.iconPath = "/icons/command.png";
    EXPECT_EQ(Rules::commandIconPath(command, extension), "/icons/command.png");
    const auto tile = Rules::iconPlaceholder(58);
    // Both measures grow with the size: 58 × 0.24 = 13.92 for the corner and 58 / 2 = 29 for the
    // symbol.
    EXPECT_DOUBLE_EQ(tile.cornerRadius, 13.92);
    EXPECT_DOUBLE_EQ(tile.symbolSize, 29);
}
