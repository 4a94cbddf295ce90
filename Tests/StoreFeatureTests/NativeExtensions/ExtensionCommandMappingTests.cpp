/*
 * Checks how extension manifests and their commands and actions become launcher commands and
 * actions. A command takes its missing subtitle, accessory, icon and priority from its extension
 * or from defaults, and its id joins the extension id and command id. The ordering tests then
 * cover sorting of mapped commands, lookup of manifests by id and listing of extensions by name.
 * An action mapping needs the request that produced it, because its id and its follow-up request
 * build on that one.
 */
#include "KestrovaneCommandKit/LauncherAction.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneCommandKitTests/LauncherCommandLists.hpp"
#include "StoreFeature/NativeExtensions/ExtensionCommandMapping.hpp"
#include "StoreFeature/NativeExtensions/ExtensionProtocol.hpp"
#include "Support/ShippedSymbols.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;

namespace {

// The default executable lets tests that care only about id and name leave it out; the id
// collision test sets it to tell two manifests apart.
ExtensionManifest manifest(std::string id, std::string name, std::string executable = "./run") {
    return {.schemaVersion = 1, .id = std::move(id), .name = std::move(name), .executable = std::move(executable)};
}

// Reduces manifests to their names in the given order, so a failed comparison prints readable
// texts.
std::vector<std::string> names(const std::vector<ExtensionManifest>& manifests) {
    std::vector<std::string> listed;
    for (const auto& manifest : manifests) {
        listed.push_back(manifest.name);
    }
    return listed;
}

} // namespace

TEST(ExtensionCommandMapping, FillsWhatACommandLeavesOutFromItsExtension) {
    const auto demo = manifest("demo", "Demo Tools");
    // Only id and title are set, so everything else expected below is a fallback.
    const auto bare = ExtensionCommandMapping::launcherCommand({.id = "bare", .title = "Bare"}, demo);
    EXPECT_EQ(bare.id(), "extension:demo:bare");
    EXPECT_EQ(bare.presentation().subtitle, "Demo Tools");
    EXPECT_EQ(bare.presentation().accessory.text, "Demo Tools");
    EXPECT_EQ(bare.presentation().icon.systemImage, "puzzlepiece.extension.fill");
    EXPECT_EQ(bare.search().priority(), ExtensionCommandMapping::defaultPriority);
    EXPECT_EQ(bare.search().keywords(), (std::vector<std::string>{"Demo Tools"}));
    EXPECT_EQ(bare.identity().category, CommandCategory::extensions);
    EXPECT_EQ(bare.identity().usageKey, "extension:demo:bare");
    // The last member of the request is empty when the command itself is run; an action puts its
    // own id there.
    EXPECT_EQ(bare.execution(), (LauncherCommandExecution{.action = ExtensionCommandRequest{"demo", "bare", {}},
                                                          .dismissesLauncher = true}));
    EXPECT_TRUE(test::symbolsWithoutDrawing({bare.presentation().icon.systemImage}).empty());

    const auto full = ExtensionCommandMapping::launcherCommand({.id = "full",
                                                                .title = "Full",
                                                                .subtitle = "Sub",
                                                                .keywords = std::vector<std::string>{"k"},
                                                                .icon = "bolt.fill",
                                                                .accessoryText = "Acc",
                                                                .priority = 5,
                                                                .dismissesLauncher = false},
                                                               demo);
    EXPECT_EQ(full.presentation().subtitle, "Sub");
    EXPECT_EQ(full.presentation().accessory.text, "Acc");
    EXPECT_EQ(full.presentation().icon.systemImage, "bolt.fill");
    EXPECT_EQ(full.search().priority(), 5);
    // The extension's name stays the first keyword even when the command brings its own, so
    // searching for the extension still finds it.
    EXPECT_EQ(full.search().keywords(), (std::vector<std::string>{"Demo Tools", "k"}));
    EXPECT_FALSE(full.execution().dismissesLauncher);
}

TEST(ExtensionCommandMapping, SortsByPriorityThenTitleWithoutRegardToCase) {
    const auto one = manifest("one", "One");
    const auto two = manifest("two", "Two");
    // Zebra (10) leads and Aardvark (90) comes last despite their titles. The other three have no
    // priority and share the default, which must lie between 10 and 90 for this order to hold.
    // Among them the title decides: apple, Banana, Cherry, whereas comparing raw characters would
    // put Banana before apple.
    std::vector<LauncherCommand> commands{
        ExtensionCommandMapping::launcherCommand({.id = "b", .title = "Banana"}, one),
        ExtensionCommandMapping::launcherCommand({.id = "late", .title = "Aardvark", .priority = 90}, one),
        ExtensionCommandMapping::launcherCommand({.id = "a", .title = "apple"}, one),
        ExtensionCommandMapping::launcherCommand({.id = "first", .title = "Zebra", .priority = 10}, one),
        ExtensionCommandMapping::launcherCommand({.id = "c", .title = "Cherry"}, two),
    };
    ExtensionCommandMapping::sortByPriority(commands);
    EXPECT_EQ(test::commandIDs(commands),
              (std::vector<std::string>{"extension:one:first", "extension:one:a", "extension:one:b", "extension:two:c",
                                        "extension:one:late"}));
}

TEST(ExtensionCommandMapping, TheLaterOfTwoManifestsWithOneIdWins) {
    // The order of the vector is the precedence: "Inner" replaces "Outer" under the id demo,
    // leaving two entries for three manifests.
    const auto byID = ExtensionCommandMapping::manifestsByID(
        {manifest("demo", "Outer", "demo/run"), manifest("other", "Other"), manifest("demo", "Inner")});
    ASSERT_EQ(byID.size(), 2U);
    // Compares the whole manifest, so the executable must also be the later "./run" and not a mix
    // of both.
    EXPECT_EQ(byID.at("demo"), manifest("demo", "Inner"));
}

TEST(ExtensionCommandMapping, AsksTheExtensionsInNameOrderWithoutRegardToCase) {
    // The ids run a to d while the names do not, so walking the map by id would give delta, Bravo,
    // charlie, Alpha and fail.
    const auto byID = ExtensionCommandMapping::manifestsByID(
        {manifest("a", "delta"), manifest("b", "Bravo"), manifest("c", "charlie"), manifest("d", "Alpha")});
    EXPECT_EQ(names(ExtensionCommandMapping::inNameOrder(byID)),
              (std::vector<std::string>{"Alpha", "Bravo", "charlie", "delta"}));
}

TEST(ExtensionCommandMapping, MapsTheActionsOfAnExtensionCommand) {
    const auto demo = manifest("demo", "Demo");
    const ExtensionCommandRequest request{"demo", "stay", {}};
    // The final false is the command's own dismissesLauncher, which an action inherits unless it
    // sets one itself.
    const auto copy = ExtensionCommandMapping::launcherAction(
        {.id = "copy", .title = "Copy", .shortcut = "cmd+shift+c"}, demo, request, false);
    EXPECT_EQ(copy.id, "extension:demo:stay:copy");
    EXPECT_EQ(copy.title, "Copy");
    EXPECT_EQ(copy.subtitle, "Demo");
    EXPECT_EQ(copy.systemImage, "bolt.fill");
    // Checked first because two empty shortcuts would compare equal below and hide a failed parse.
    EXPECT_TRUE(copy.shortcut);
    EXPECT_EQ(copy.shortcut, LauncherKeyboardShortcut::parse("cmd+shift+c"));
    // The follow-up request keeps the extension and command ids and adds "copy", so the extension
    // can tell which action was chosen.
    EXPECT_EQ(copy.commandAction, CommandAction(ExtensionCommandRequest{"demo", "stay", "copy"}));
    EXPECT_FALSE(copy.dismissesLauncher); // the command's own

    // "hyper+q" cannot be parsed. The action is still created, only without a shortcut, and its
    // own dismissesLauncher overrides the command's false.
    const auto odd = ExtensionCommandMapping::launcherAction({.id = "odd",
                                                              .title = "Odd",
                                                              .subtitle = "Sub",
                                                              .icon = "doc",
                                                              .shortcut = "hyper+q",
                                                              .dismissesLauncher = true},
                                                             demo, request, false);
    EXPECT_EQ(odd.subtitle, "Sub");
    EXPECT_EQ(odd.systemImage, "doc");
    EXPECT_FALSE(odd.shortcut);
    EXPECT_TRUE(odd.dismissesLauncher);
}
