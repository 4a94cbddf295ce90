/*
 * Checks which actions the factory offers for a command, in what order and with which texts. A
 * factory built with empty resolvers shows the built-in choices: a primary action, a copy action
 * or plain opening, plus removal for suggestions. Filling the resolvers with small fakes then
 * shows how default, extension and contextual actions are joined into one list. The last test
 * covers the fixed context commands that a separate factory supplies.
 */
#include "LauncherFeature/Interaction/LauncherActionFactory.hpp"
#include "LauncherFeature/Interaction/LauncherContextCommandFactory.hpp"

#include "CommandFixtures.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

using Actions = LauncherActionFactory::Actions;

// Uses the id for the title and the Noop as well, so an action can be told apart by its id alone.
LauncherAction namedAction(const std::string& id) {
    return LauncherAction{.id = id, .title = id, .commandAction = CommandAction::Noop{id}};
}

// Reduces a list to its ids in order, which is enough to check both selection and ordering in one
// comparison.
std::vector<std::string> actionIDs(const Actions& actions) {
    std::vector<std::string> result;
    for (const auto& action : actions) {
        result.push_back(action.id);
    }
    return result;
}

// A resolver that answers only for commands whose id is `forID`.
LauncherActionFactory::ContextualResolver answering(const std::string& forID, Actions actions) {
    // Returns an optional holding the list, so even an empty `actions` counts as an answer; only
    // another id yields nullopt, meaning "not mine".
    return [forID, actions](const LauncherCommand& command) -> std::optional<Actions> {
        return command.id() == forID ? std::optional(actions) : std::nullopt;
    };
}

// The title differs from the id and from the subtitle, so an expectation shows which of them the
// factory picked. The execution dismisses the launcher, which lets tests check that the flag is
// carried over.
LauncherCommand withPresentation(const std::string& id, CommandAction action, std::string subtitle,
                                 std::string accessory, CommandCategory category = CommandCategory::calculator) {
    return LauncherCommand(
        LauncherCommandIdentity(id, category),
        {.title = "Title of " + id, .subtitle = std::move(subtitle), .accessory = {.text = accessory}}, {},
        std::nullopt, LauncherCommandSearchMetadata({}, 0), {std::move(action), true});
}

} // namespace

TEST(LauncherActionFactoryTests, AnUnrecognisedCommandGetsOnlyOpenCommand) {
    const LauncherActionFactory factory({});
    const auto command =
        withPresentation("app", CommandAction::LaunchApplication{"/x"}, "sub", "", CommandCategory::applications);
    const auto actions = factory.actions(command, {}, std::nullopt);
    // ASSERT stops the test here when the count is wrong, so the indexing below can't run past the
    // end.
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].id, "default:open");
    EXPECT_EQ(actions[0].title, "Open Command");
    // The opening action is described by the command's title, although the command also has the
    // subtitle "sub".
    EXPECT_EQ(actions[0].subtitle, "Title of app");
    EXPECT_EQ(actions[0].systemImage, "return");
    EXPECT_EQ(actions[0].shortcut, LauncherKeyboardShortcut({}, LauncherKeyboardShortcut::Key::Named::returnKey));
    // The action and the dismissal flag come from the command's own execution, so choosing this
    // entry does the same as running the command.
    EXPECT_EQ(actions[0].commandAction, command.execution().action);
    EXPECT_TRUE(actions[0].dismissesLauncher);
}

TEST(LauncherActionFactoryTests, PrimaryActionLeadsAndReplacesOpenCommand) {
    const LauncherActionFactory factory({});
    // The primary action is given no shortcut here; its id, title and image are chosen to differ
    // from those of the default opening action.
    const auto command =
        withPresentation("app", CommandAction::OpenSettings{}, "sub", "")
            .withPrimaryAction(LauncherCommandPrimaryAction{"ext:run", "Run It", "play", std::nullopt});
    const auto actions = factory.actions(command, {}, std::nullopt);
    // A single id also proves that "default:open" is gone, not merely moved behind the primary
    // action.
    ASSERT_EQ(actionIDs(actions), std::vector<std::string>{"ext:run"});
    // With a primary action the subtitle is the command's own, "sub", where the plain opening
    // action shows the title.
    EXPECT_EQ(actions[0].subtitle, "sub");
    EXPECT_EQ(actions[0].systemImage, "play");
}

TEST(LauncherActionFactoryTests, AnswersThatCopyOfferCopyAnswerOrCopyImage) {
    const LauncherActionFactory factory({});
    struct Case {
        LauncherCommand command;
        std::string id;
        std::string title;
        std::string subtitle;
    };
    // The accessory text holds the result and wins when present: "4" over "2+2". With an empty
    // accessory the subtitle "2+2" is shown. An image uses its subtitle "a.png" even though its
    // accessory is "x".
    const std::vector<Case> cases = {
        {withPresentation("calc", CommandAction::CopyToClipboard{"4"}, "2+2", "4"), "default:copy", "Copy Answer", "4"},
        {withPresentation("calc", CommandAction::CopyToClipboard{"4"}, "2+2", ""), "default:copy", "Copy Answer",
         "2+2"},
        {withPresentation("img", CommandAction::CopyImage{"/a.png"}, "a.png", "x"), "default:copy-image",
         "Copy to Clipboard", "a.png"},
    };
    // The id in the failure message tells image and text cases apart, but the two text cases share
    // "default:copy".
    for (const auto& c : cases) {
        const auto actions = factory.actions(c.command, {}, std::nullopt);
        ASSERT_EQ(actions.size(), 1u) << c.id;
        EXPECT_EQ(actions[0].id, c.id);
        EXPECT_EQ(actions[0].title, c.title);
        EXPECT_EQ(actions[0].subtitle, c.subtitle);
        EXPECT_EQ(actions[0].systemImage, "doc.on.doc");
    }
}

// A suggestion made from an ordinary command gains a removal entry after its opening action, while
// one made from a calendar event does not.
TEST(LauncherActionFactoryTests, OnlyPlainSuggestionsCanBeRemoved) {
    const LauncherActionFactory factory({});
    const auto suggestion = makeCommandOfCategory("app").suggestion(0);
    const auto actions = factory.actions(suggestion, {}, std::nullopt);
    ASSERT_EQ(actionIDs(actions), (std::vector<std::string>{"default:open", "system:remove-suggestion"}));
    // Removal carries the key "app", the same text as the command's id, so the right suggestion
    // can be forgotten.
    EXPECT_EQ(actions[1].commandAction, CommandAction(CommandAction::RemoveSuggestion{"app"}));
    EXPECT_FALSE(actions[1].shortcut);
    // Removing keeps the launcher open, and the entry has no keyboard shortcut.
    EXPECT_FALSE(actions[1].dismissesLauncher);

    // Also a suggestion, but it carries calendar metadata and the calendar category, and so is
    // offered nothing beyond opening.
    const auto event = LauncherCommand(LauncherCommandIdentity("event", CommandCategory::calendarEvents), {}, {},
                                       LauncherCommandCalendarMetadata{.startDate = WallTime()},
                                       LauncherCommandSearchMetadata({}, 0), {CommandAction::OpenSettings{}})
                           .suggestion(0);
    EXPECT_EQ(actionIDs(factory.actions(event, {}, std::nullopt)), std::vector<std::string>{"default:open"});
}

// Several resolvers answer for the same command on purpose, so the resulting ids reveal which was
// taken and where each group lands in the list.
TEST(LauncherActionFactoryTests, ChainsRunInOrderAndTheFirstAnswerDecides) {
    LauncherActionFactory::FeatureResolvers features;
    std::optional<std::string> trackingSeen;
    features.trackingDefaultActions = [&](const LauncherCommand& command,
                                          const std::optional<std::string>& number) -> std::optional<Actions> {
        // Stored before the id is checked, so it shows the number passed in even when this
        // resolver declines.
        trackingSeen = number;
        return command.id() == "parcel" ? std::optional(Actions{namedAction("tracking:details")}) : std::nullopt;
    };
    // Answers for "parcel" just as the tracking resolver does; "file:open" showing up in the
    // result would mean the order of the chain had changed.
    features.fileDefaultActions = answering("parcel", {namedAction("file:open")});
    features.clipboardCopyAction = answering("clip", {namedAction("default:copy")});
    // An empty list is still an answer, so "tracking:copy-code" from the next resolver must not
    // appear.
    features.colorActions = answering("parcel", {});
    features.trackingContextualActions = answering("parcel", {namedAction("tracking:copy-code")});
    features.clipboardRemoveAction = answering("clip", {namedAction("clipboard:remove")});
    // Answers for whatever command it gets, which is why "store:import" is in both results below.
    features.importFromClipboardAction = [](const LauncherCommand&) { return Actions{namedAction("store:import")}; };
    const LauncherActionFactory factory(std::move(features));

    // Tracking answers before files; an empty contextual answer still ends its chain.
    EXPECT_EQ(actionIDs(factory.actions(makeCommandOfCategory("parcel"), {namedAction("ext:1"), namedAction("ext:2")},
                                        "RR123")),
              (std::vector<std::string>{"tracking:details", "ext:1", "ext:2", "store:import"}));
    EXPECT_EQ(trackingSeen, "RR123");
    // With no extension actions, the copy action from the default chain comes first, the import
    // follows, and the clipboard removal is last.
    EXPECT_EQ(actionIDs(factory.actions(makeCommandOfCategory("clip"), {}, std::nullopt)),
              (std::vector<std::string>{"default:copy", "store:import", "clipboard:remove"}));
}

// Values are compared across two separate calls, so a context command must not contain anything
// that differs between reads.
TEST(LauncherActionFactoryTests, ContextCommandsAreFixedAndEqualOnEveryRead) {
    EXPECT_EQ(LauncherContextCommandFactory::store(), LauncherContextCommandFactory::store());
    const auto store = LauncherContextCommandFactory::store();
    EXPECT_EQ(store.id(), "store:context");
    EXPECT_EQ(store.identity().usageKey, "store:context");
    EXPECT_EQ(store.identity().category, CommandCategory::extensions);
    EXPECT_EQ(store.presentation().icon.tint, CommandIconTint::red);
    EXPECT_EQ(store.search().priority(), 2);
    // The whole execution is compared, so opening the store must also leave the launcher up (the
    // flag is false).
    EXPECT_EQ(store.execution(), (LauncherCommandExecution{CommandAction::OpenStore{}, false}));

    const auto schedule = LauncherContextCommandFactory::schedule();
    EXPECT_EQ(schedule.presentation().title, "My Schedule");
    EXPECT_EQ(schedule.search().keywords(),
              (std::vector<std::string>{"schedule", "agenda", "calendar", "events", "upcoming"}));

    const auto clipboard = LauncherContextCommandFactory::clipboardHistory();
    EXPECT_EQ(clipboard.id(), "clipboard:context");
    // The content type matters besides the id: the command has to carry clipboard content, not
    // just a clipboard title.
    EXPECT_TRUE(clipboard.content().is<LauncherClipboardContent>());
    EXPECT_EQ(clipboard.presentation().accessory.text, "Clipboard");
    EXPECT_EQ(clipboard.execution().action, CommandAction(CommandAction::OpenClipboardHistory{}));
}
