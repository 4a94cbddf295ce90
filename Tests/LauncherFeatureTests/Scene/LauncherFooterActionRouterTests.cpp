/*
 * Pins what the footer offers for the return key: the title of the primary action, whether there
 * is one at all, and which callback runs when it is performed. A snapshot of the whole scene is
 * reduced to a small footer snapshot, and the router then works from that and a set of callbacks.
 * An account panel takes precedence over a form, and a form over the selected row or an opened
 * parcel. The tests record callback names in a vector, so both the choice and the order of calls
 * are checked.
 */
#include "LauncherFeature/Scene/LauncherFooterActionRouter.hpp"
#include "LauncherFeature/Scene/LauncherSceneActions.hpp"
#include "LauncherFeature/Scene/LauncherSceneSnapshot.hpp"

#include "SceneCommands.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// Varies just what the title rules look at: category, action, content and calendar data. The id
// and title stay "cmd", so none of the expected titles can come from the command's own title.
LauncherCommand routed(CommandCategory category, CommandAction action, LauncherCommandContent content = {},
                       std::optional<LauncherCommandCalendarMetadata> calendar = std::nullopt) {
    return LauncherCommand(LauncherCommandIdentity("cmd", category), {.title = "cmd"}, std::move(content),
                           std::move(calendar), LauncherCommandSearchMetadata({}, 0), {std::move(action), false});
}

CommandFormDocument formSubmitting(const std::string& submitTitle) {
    return {.submitTitle = submitTitle, .submitAction = CommandAction::Noop{}};
}

// Both events have a start date and differ in the meeting link, which alone decides between
// joining and opening the calendar.
const LauncherCommandCalendarMetadata meetingMetadata{.startDate = WallTime{},
                                                      .meetingURL = "https://meet.example/abc"};
const LauncherCommandCalendarMetadata plainEvent{.startDate = WallTime{}};

} // namespace

TEST(LauncherFooterActionRouterTests, PrimaryTitleFirstRuleWins) {
    using Category = CommandCategory;
    const CommandAction noop = CommandAction::Noop{};
    const MediaPlaybackSnapshot spotify{.source = MediaPlaybackSource::spotify, .title = "Intro"};
    struct Case {
        const char* name;
        std::optional<CommandAuthDocument> auth;
        std::optional<CommandFormDocument> form;
        std::optional<LauncherCommand> selected;
        bool trackingOpened;
        std::string title;
        // The media fields come last and have defaults, so the rows that have nothing to do with
        // playback can leave them out.
        bool isMediaSelected = false;
        std::optional<MediaPlaybackSnapshot> playback{};
    };
    // The order of the rules matters, so several rows match more than one. A copy action in the
    // clipboard category is always "Copy", while the same image elsewhere is "Copy Image". A
    // copied file outside the clipboard has no copy title and falls through to its category,
    // giving "Open File". A playing media row beats a selected command, but it needs both the
    // selection flag and a playback snapshot; with either missing, the later rules decide.
    const std::vector<Case> cases = {
        {"account panel", CommandAuthDocument{.primaryActionTitle = "Connect", .primaryAction = CommandAction::Noop{}},
         formSubmitting("Save"), calculatorCommand(), false, "Connect"},
        {"form", std::nullopt, formSubmitting("Save"), calculatorCommand(), false, "Save"},
        {"nothing selected", std::nullopt, std::nullopt, std::nullopt, false, "Open Command"},
        {"translation",
         {},
         {},
         routed(Category::translation, CommandAction::CopyToClipboard{"x"}),
         false,
         "Copy Translation"},
        {"image in the clipboard",
         {},
         {},
         routed(Category::clipboard, CommandAction::CopyImage{"/a.png"}),
         false,
         "Copy"},
        {"image elsewhere",
         {},
         {},
         routed(Category::extensions, CommandAction::CopyImage{"/a.png"}),
         false,
         "Copy Image"},
        {"clipboard text", {}, {}, routed(Category::clipboard, CommandAction::CopyToClipboard{"x"}), false, "Copy"},
        {"calculator answer",
         {},
         {},
         routed(Category::calculator, CommandAction::CopyToClipboard{"4"}),
         false,
         "Copy Answer"},
        {"clipboard file", {}, {}, routed(Category::clipboard, CommandAction::CopyFile{"/a"}), false, "Copy"},
        {"copied file elsewhere goes on",
         {},
         {},
         routed(Category::fileSearch, CommandAction::CopyFile{"/a"}),
         false,
         "Open File"},
        {"meeting", {}, {}, routed(Category::calendarEvents, noop, {}, meetingMetadata), false, "Join Meeting"},
        {"event without link",
         {},
         {},
         routed(Category::calendarEvents, noop, {}, plainEvent),
         false,
         "Open in Calendar"},
        {"suggested meeting", {}, {}, routed(Category::suggestions, noop, {}, meetingMetadata), false, "Join Meeting"},
        {"suggestion without start",
         {},
         {},
         routed(Category::suggestions, noop, {}, LauncherCommandCalendarMetadata{}),
         false,
         "Open Command"},
        {"schedule", {}, {}, routed(Category::extensions, CommandAction::OpenSchedule{}), false, "Open My Schedule"},
        {"clipboard history",
         {},
         {},
         routed(Category::extensions, CommandAction::OpenClipboardHistory{}),
         false,
         "Open Clipboard"},
        {"file", {}, {}, routed(Category::fileSearch, CommandAction::OpenPath{"/a"}), false, "Open File"},
        {"tracking opened", {}, {}, trackingCommand("tracking:1", "1Z"), true, "Open Correo"},
        {"tracking in the list", {}, {}, trackingCommand("tracking:1", "1Z"), false, "Open Details"},
        {"extension default title",
         {},
         {},
         routed(Category::extensions, ExtensionRuntimeRequest{.context = {{"defaultActionTitle", "Open Issue"}}}),
         false,
         "Open Issue"},
        {"extension without one",
         {},
         {},
         routed(Category::extensions, ExtensionRuntimeRequest{.context = {{"other", "x"}}}),
         false,
         "Open Command"},
        {"anything else", {}, {}, applicationCommand("Files"), false, "Open Command"},
        {"now playing in Spotify", {}, {}, applicationCommand("Files"), false, "Open Spotify", true, spotify},
        {"now playing in Music", {}, {}, std::nullopt, false, "Open Music", true, MediaPlaybackSnapshot{}},
        {"the media row without playback goes on", {}, {}, std::nullopt, false, "Open Command", true},
        {"playback while a row is selected",
         {},
         {},
         applicationCommand("Files"),
         false,
         "Open Command",
         false,
         spotify},
    };
    for (const auto& c : cases) {
        // The media arguments stand before the selected command here, unlike in the case struct,
        // so the fields cannot simply be passed in their declared order.
        EXPECT_EQ(LauncherFooterActionRouter::primaryActionTitle(c.auth, c.form, c.isMediaSelected, c.playback,
                                                                 c.selected, c.trackingOpened),
                  c.title)
            << c.name;
    }
}

TEST(LauncherFooterActionRouterTests, PrimaryActionTriesTheTrackingPagesBeforeRunning) {
    struct Case {
        const char* name;
        LauncherFooterActionSnapshot snapshot;
        bool pageHandles;
        bool detailsHandles;
        std::vector<std::string> calls;
    };
    // The handlers form a chain that stops at the first one returning true. The tracking page is
    // asked only when a parcel is opened, which is why the last row never calls it although it
    // would handle the action. The details are asked in either case, and the selected command runs
    // once they decline. With an account panel or a form open, the tracking handlers are not asked
    // at all.
    const std::vector<Case> cases = {
        {"account panel", {.hasAuthDocument = true, .hasFormDocument = true}, true, true, {"submitAuth"}},
        {"form", {.hasFormDocument = true, .hasOpenedTrackingCommand = true}, true, true, {"submitForm"}},
        {"opened tracking, page handles", {.hasOpenedTrackingCommand = true}, true, true, {"page"}},
        {"opened tracking, details handle", {.hasOpenedTrackingCommand = true}, false, true, {"page", "details"}},
        {"opened tracking, nothing handles",
         {.hasOpenedTrackingCommand = true},
         false,
         false,
         {"page", "details", "execute"}},
        {"no tracking opened", {}, true, false, {"details", "execute"}},
    };
    for (const auto& c : cases) {
        // Declared inside the loop so that each case starts with an empty record. The callbacks
        // capture it and the case by reference, so they must not be used after this iteration.
        std::vector<std::string> calls;
        const LauncherFooterActionRouter::Actions actions{
            .submitAuth = [&] { calls.push_back("submitAuth"); },
            .submitForm = [&] { calls.push_back("submitForm"); },
            .openTrackingPage =
                [&] {
                    calls.push_back("page");
                    return c.pageHandles;
                },
            .openTrackingDetails =
                [&] {
                    calls.push_back("details");
                    return c.detailsHandles;
                },
            .executeSelected = [&] { calls.push_back("execute"); },
            .openActions = [&] { calls.push_back("openActions"); },
        };
        LauncherFooterActionRouter::performPrimaryAction(c.snapshot, actions);
        EXPECT_EQ(calls, c.calls) << c.name;
    }
}

TEST(LauncherFooterActionRouterTests, SnapshotNamesADocumentsFirstActionAndHidesActionsForForms) {
    LauncherSceneSnapshot snapshot;
    snapshot.search.selectedCommand = calculatorCommand();
    snapshot.menus.isActionPaletteVisible = true;
    // A document is open on top of a selected command and has no actions yet, so there is no first
    // action to take a title from.
    snapshot.presentation.detailDocument = CommandDetailDocument{.id = "doc"};
    auto footer = LauncherFooterActionRouter::makeSnapshot(snapshot);
    EXPECT_EQ(footer.primaryActionTitle, "Open Command"); // a document without actions falls back
    EXPECT_TRUE(footer.isVisible);
    EXPECT_TRUE(footer.showsActionsShortcut);

    // Order counts here: the first action names the footer's primary action, and the second must
    // not show up.
    snapshot.presentation.detailDocument->actions = {
        LauncherAction{.id = "a", .title = "Open in Browser", .commandAction = CommandAction::Noop{}},
        LauncherAction{.id = "b", .title = "Copy", .commandAction = CommandAction::Noop{}}};
    EXPECT_EQ(LauncherFooterActionRouter::makeSnapshot(snapshot).primaryActionTitle, "Open in Browser");

    // The document and the opened parcel stay set beside the form. The flags are reported
    // independently, so the parcel is still visible in the snapshot, but the actions shortcut
    // disappears while a form is open even though the palette flag is still true.
    snapshot.presentation.formDocument = formSubmitting("Send");
    snapshot.presentation.openedTrackingCommand = trackingCommand("tracking:1", "1Z");
    footer = LauncherFooterActionRouter::makeSnapshot(snapshot);
    EXPECT_FALSE(footer.showsActionsShortcut);
    EXPECT_TRUE(footer.hasFormDocument);
    EXPECT_FALSE(footer.hasAuthDocument);
    EXPECT_TRUE(footer.hasOpenedTrackingCommand);
}

TEST(LauncherFooterActionRouterTests, OpeningActionsClosesTheSystemMenuFirst) {
    std::vector<std::string> calls;
    LauncherSceneActions scene;
    // Both callbacks write into the same vector, so the comparison below checks their order as
    // well as the fact that each runs once.
    scene.menus.closeSystem = [&] { calls.push_back("closeSystem"); };
    scene.menus.openActions = [&] { calls.push_back("openActions"); };
    LauncherFooterActionRouter::makeActions(scene).openActions();
    EXPECT_EQ(calls, (std::vector<std::string>{"closeSystem", "openActions"}));
}

TEST(LauncherFooterActionRouterTests, TheCapsuleIsOfferedOnlyWhenReturnHasSomethingToDo) {
    struct Case {
        const char* name;
        // Each case changes a fresh snapshot in place, so a row states just what differs from an
        // empty scene.
        std::function<void(LauncherSceneSnapshot&)> situation;
        bool hasPrimaryAction;
    };
    // Declared before the cases because one of their lambdas captures it by reference and reads it
    // later, when the loop runs.
    const LauncherAction open{.id = "a", .title = "Open", .commandAction = CommandAction::Noop{}};
    // An open palette alone gives return nothing to do. A document counts only if it has an
    // action, and a media row only if there is playback. An opened parcel is enough even when no
    // command is selected.
    const std::vector<Case> cases = {
        {"an empty list", [](LauncherSceneSnapshot&) {}, false},
        {"an empty list with the palette open", [](auto& s) { s.menus.isActionPaletteVisible = true; }, false},
        {"a selected row", [](auto& s) { s.search.selectedCommand = calculatorCommand(); }, true},
        {"a form", [](auto& s) { s.presentation.formDocument = formSubmitting("Send"); }, true},
        {"an account panel",
         [](auto& s) {
             s.presentation.authDocument =
                 CommandAuthDocument{.primaryActionTitle = "Connect", .primaryAction = CommandAction::Noop{}};
         },
         true},
        {"a document with an action",
         [&](auto& s) { s.presentation.detailDocument = CommandDetailDocument{.id = "doc", .actions = {open}}; }, true},
        {"a document without actions", [](auto& s) { s.presentation.detailDocument = CommandDetailDocument{}; }, false},
        {"the playing media row",
         [](auto& s) {
             s.media.isSelected = true;
             s.media.playback = MediaPlaybackSnapshot{};
         },
         true},
        {"the media row without playback", [](auto& s) { s.media.isSelected = true; }, false},
        {"an opened parcel",
         [](auto& s) { s.presentation.openedTrackingCommand = trackingCommand("tracking:1", "1Z"); }, true},
    };
    for (const auto& c : cases) {
        LauncherSceneSnapshot snapshot;
        c.situation(snapshot);
        EXPECT_EQ(LauncherFooterActionRouter::makeSnapshot(snapshot).hasPrimaryAction, c.hasPrimaryAction) << c.name;
    }
}
