/*
 * Checks how a stored extension command with a static action becomes a launcher command, and how
 * that command in turn yields the action that runs it. Table cases each put one record into a new
 * rig, look up the published command, compare its runtime request with an expected key map, then
 * hand the command back to the service for its actions. The expected maps are built from a shared
 * base plus the keys of an input or a confirmation. Separate tests cover lookups that must find
 * nothing and the symbols that the action kinds use.
 */
#include "StoreFeature/Runtimes/StoreExtensionStaticActionContext.hpp"
#include "StoreFeature/Runtimes/StoreExtensionStaticActionService.hpp"
#include "StoreFeatureTests/Runtimes/StaticActionServiceRig.hpp"
#include "StoreFeatureTests/Runtimes/StaticSurfaceTestSupport.hpp"
#include "Support/ShippedSymbols.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace kestrovane;
using namespace kestrovane::test;
using Phase = CommandExecutionFeedback::Phase;

namespace {

// Expected in each published case of the table, because those cases share the import, the command
// name, the target and the summary. Changing the target or summary in one case means overriding
// these keys there.
const StaticActionContextKeys fixedKeys = {
    {"importID", "imp"}, {"commandID", "greet"}, {"target", "hi"}, {"summary", "Copies hi"}};

// Takes the base by value, so fixedKeys stays as it is, and keys in the second map win. For
// with(with(fixedKeys, whoKeys), nameKeys) the result keeps argumentName "who", while inputTitle
// goes from "Who" to "Your Name".
StaticActionContextKeys with(StaticActionContextKeys context, const StaticActionContextKeys& more) {
    for (const auto& [key, value] : more) {
        context[key] = value;
    }
    return context;
}

// Holds everything as text because the context is a map of strings: required is "true" or "false",
// and options is one string with a tab between title and value and a newline between options.
struct InputDescription {
    std::string name;
    std::string title;
    std::string type;
    std::string required;
    std::string placeholder;
    std::string options;
};

// The keys of the preference or argument (`source`) that gives the action its input:
// its own, then the same again as the input's.
StaticActionContextKeys inputKeys(const std::string& source, const InputDescription& input) {
    // With source "argument" and name "who" this gives argumentName "who" and so on. The name is
    // the one field without a second, input-prefixed key.
    return {{source + "Name", input.name},
            {source + "Title", input.title},
            {source + "Type", input.type},
            {source + "Required", input.required},
            {source + "Placeholder", input.placeholder},
            {source + "Options", input.options},
            {"inputTitle", input.title},
            {"inputType", input.type},
            {"inputRequired", input.required},
            {"inputPlaceholder", input.placeholder},
            {"inputOptions", input.options}};
}

} // namespace

TEST(StoreExtensionStaticActionService, PublishesOneCommandAndOneActionPerStaticAction) {
    // Shares its name with extensionTheme but differs in title, type, placeholder and options, so
    // the expected keys show which of the two was picked.
    const StoreExtensionPreference commandTheme{
        .name = "theme",
        .title = "Command Theme",
        .type = "dropdown",
        .required = true,
        .placeholder = "Pick",
        .options = std::vector<StoreExtensionArgumentOption>{{"Dark", "dark"}, {"Light", "light"}}};
    const StoreExtensionPreference extensionTheme{.name = "theme", .title = "Extension Theme", .type = "textfield"};
    // Has a description and no placeholder; nameKeys expects the description "Who to greet" to
    // appear as the placeholder.
    const StoreExtensionPreference extensionName{
        .name = "name", .title = "Your Name", .type = "textfield", .description = "Who to greet"};
    const StoreExtensionArgument who{
        .name = "who", .title = "Who", .type = "text", .required = true, .options = {{"Ann", "ann"}}};
    // The argument has no placeholder, so that key is expected as empty text, not left out. Its
    // declared type "text" is passed on as it is, whereas an undeclared argument is expected to
    // get "textfield".
    const auto whoKeys = inputKeys("argument", {"who", "Who", "text", "true", "", "Ann\tann"});
    const auto nameKeys = inputKeys("preference", {"name", "Your Name", "textfield", "false", "Who to greet", ""});
    const struct Case {
        const char* name;
        StoreExtensionStaticAction action;
        std::optional<ExtensionRuntimeDescriptor> nativeRuntime;
        std::optional<StaticActionContextKeys> context; // none: nothing published
        const char* actionTitle = "";
        const char* symbol = "";
        // Applies to the action, not to the published command. The show-message case alone turns
        // it off.
        bool dismisses = true;
    } cases[] = {
        {"plain copy",
         {.kind = "copy-text", .target = "hi", .summary = "Copies hi"},
         std::nullopt,
         fixedKeys,
         "Copy Text",
         "doc.on.doc"},
        {"claimed by another native runtime",
         {.kind = "copy-text", .target = "hi", .summary = "Copies hi"},
         ExtensionRuntimeDescriptor{.runtimeID = "raycast-import-native"},
         std::nullopt},
        {"claimed by this runtime",
         {.kind = "copy-text", .target = "hi", .summary = "Copies hi"},
         ExtensionRuntimeDescriptor{.runtimeID = staticActionRuntimeID},
         fixedKeys,
         "Copy Text",
         "doc.on.doc"},
        {"the command's preference before the extension's",
         {.kind = "open-url", .target = "hi", .summary = "Copies hi", .preferenceName = "theme"},
         std::nullopt,
         with(fixedKeys, inputKeys("preference",
                                   {"theme", "Command Theme", "dropdown", "true", "Pick", "Dark\tdark\nLight\tlight"})),
         "Enter URL and Open",
         "arrow.up.right.square"},
        {"an extension preference the command lacks",
         {.kind = "show-in-finder", .target = "hi", .summary = "Copies hi", .preferenceName = "name"},
         std::nullopt,
         with(fixedKeys, nameKeys),
         "Enter Path and Reveal",
         "folder"},
        {"an argument the command does not declare",
         {.kind = "paste-text", .target = "hi", .summary = "Copies hi", .argumentName = "missing"},
         std::nullopt,
         with(fixedKeys, inputKeys("argument", {"missing", "missing", "textfield", "false", "", ""})),
         "Enter Text and Paste",
         "doc.on.clipboard"},
        {"argument and preference: the preference gives the input",
         {.kind = "trash-item",
          .target = "hi",
          .summary = "Copies hi",
          .argumentName = "who",
          .preferenceName = "name"},
         std::nullopt,
         with(with(fixedKeys, whoKeys), nameKeys),
         "Enter Path and Trash",
         "trash"},
        {"an argument with options",
         {.kind = "copy-text", .target = "hi", .summary = "Copies hi", .argumentName = "who"},
         std::nullopt,
         with(fixedKeys, whoKeys),
         "Enter Text and Copy",
         "doc.on.doc"},
        {"confirmation defaults",
         {.kind = "show-message", .target = "hi", .summary = "Copies hi", .confirmationTitle = "Sure?"},
         std::nullopt,
         with(fixedKeys, {{"confirmationTitle", "Sure?"},
                          {"confirmationMessage", ""},
                          {"confirmationPrimaryActionTitle", "Continue"}}),
         "Show Message",
         "text.bubble",
         false},
        {"random choice never asks",
         {.kind = "random-choice", .target = "hi", .summary = "Copies hi", .argumentName = "who"},
         std::nullopt,
         with(fixedKeys, whoKeys),
         "Run Random Choice",
         "dice"},
        {"an unknown kind",
         {.kind = "frobnicate", .target = "hi", .summary = "Copies hi"},
         std::nullopt,
         fixedKeys,
         "Run",
         "bolt.fill"},
        {"an unknown kind with an input",
         {.kind = "frobnicate", .target = "hi", .summary = "Copies hi", .argumentName = "who"},
         std::nullopt,
         with(fixedKeys, whoKeys),
         "Enter Argument and Run",
         "bolt.fill"},
        {"a stored value",
         {.kind = "local-storage-copy-text", .target = "hi", .summary = "Copies hi"},
         std::nullopt,
         fixedKeys,
         "Copy Stored Value",
         "externaldrive"},
    };
    // A new rig for each case keeps records of earlier cases, which use the same import and
    // command names, out of the lookup.
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        StaticActionServiceRig rig;
        auto command = staticCommand("greet", testCase.action);
        command.nativeRuntime = testCase.nativeRuntime;
        // Both the preference and the argument are declared in each case, even when the action
        // names neither. The plain copy case thereby also shows that a declared input stays out of
        // the context until the action refers to it.
        command.preferences = {commandTheme};
        command.arguments = std::vector{who};
        rig.records.add(
            {.id = "imp", .title = "Greeter", .commands = {command}, .preferences = {extensionTheme, extensionName}});

        const auto published = rig.command("imp", "greet");
        // Being able to open the command and publishing it must agree, so this is checked for the
        // unpublished case too.
        EXPECT_EQ(rig.service().canOpenNativeView({.importID = "imp", .commandID = "greet"}),
                  testCase.context.has_value());
        // The rest of the loop dereferences the published command, which is empty here, so the
        // case has to end at this point.
        if (!testCase.context) {
            EXPECT_FALSE(published);
            continue;
        }
        // A failure here leaves the whole test, not just this case, so later cases would go
        // unreported.
        ASSERT_TRUE(published);
        EXPECT_EQ(published->id(), "raycast-static-action:imp:greet");
        EXPECT_EQ(published->identity().usageKey, published->id());
        EXPECT_EQ(published->presentation().title, "Greet");
        EXPECT_EQ(published->presentation().subtitle, "Copies hi");
        EXPECT_EQ(published->presentation().icon.systemImage, testCase.symbol);
        EXPECT_EQ(published->presentation().accessory.text, "Native");
        EXPECT_EQ(published->search().keywords(),
                  (std::vector<std::string>{"raycast", "native", "static", "imp", "greet", "hello"}));
        EXPECT_EQ(published->search().priority(), 20);
        // Choosing the command itself must leave the launcher open in each case, even where the
        // action it offers closes it.
        EXPECT_FALSE(published->execution().dismissesLauncher);
        const auto& request = runtimeRequest(*published);
        // Compares the whole request, so an extra context key fails the case just as a missing one
        // does.
        EXPECT_EQ(request, runRequest(testCase.action.kind, *testCase.context));

        const auto actions = rig.service().actions(*published);
        ASSERT_EQ(actions.size(), 1U);
        EXPECT_EQ(actions[0].id, "raycast-static-action:greet:run");
        EXPECT_EQ(actions[0].title, testCase.actionTitle);
        EXPECT_EQ(actions[0].subtitle, "Copies hi");
        EXPECT_EQ(actions[0].systemImage, testCase.symbol);
        EXPECT_EQ(actions[0].shortcut, LauncherKeyboardShortcut("Return"));
        // The offered action carries the same command action as the published command, so both
        // ways of running it send the same request.
        EXPECT_EQ(actions[0].commandAction, published->execution().action);
        EXPECT_EQ(actions[0].dismissesLauncher, testCase.dismisses);
    }
}

// Two commands are called "greet" and only the second has a static action. The lookup must settle
// on the first and publish nothing, not go on to the one that would work.
TEST(StoreExtensionStaticActionService, OnlyTheFirstCommandOfANameCounts) {
    StaticActionServiceRig rig;
    rig.records.add({.id = "imp",
                     .title = "Greeter",
                     .commands = {StoreExtensionCommand{.name = "greet", .title = "Plain"},
                                  staticCommand("greet", {.kind = "copy-text", .target = "hi"})}});

    EXPECT_FALSE(rig.command("imp", "greet"));
    EXPECT_FALSE(rig.command("other", "greet"));
    // A command whose request carries another runtime ID, so the service must offer no actions for
    // it.
    const LauncherCommand foreign(
        LauncherCommandIdentity("x", CommandCategory::extensions, std::nullopt, std::nullopt, "x"), {}, {},
        std::nullopt, LauncherCommandSearchMetadata({}, 0),
        {CommandAction(ExtensionRuntimeRequest{.runtimeID = "raycast-import-native"}), false});
    EXPECT_TRUE(rig.service().actions(foreign).empty());
}

// The kinds are listed by hand, so a new kind is covered only once it is added here. The entry
// "no-such-kind" brings in the symbol used for kinds that are not recognised.
TEST(StoreExtensionStaticActionService, EveryActionKindsSymbolShipsWithTheProgram) {
    std::set<std::string> symbols;
    for (const auto* kind : {"open-url", "open-target", "copy-text", "paste-text", "show-message", "show-in-finder",
                             "trash-item", "random-choice", "local-storage-set", "local-storage-remove",
                             "local-storage-clear", "local-storage-copy-text", "local-storage-paste-text",
                             "local-storage-show-message", "local-storage-open", "no-such-kind"}) {
        symbols.insert(StoreExtensionStaticActionContext::symbolName(kind));
    }
    // The matcher prints the leftover symbol names on failure, which tells which drawings are
    // absent.
    EXPECT_THAT(symbolsWithoutDrawing(symbols), ::testing::IsEmpty());
}
