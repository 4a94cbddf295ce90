/*
 * Checks how a tracking lookup becomes a launcher command, and which actions that command then
 * offers. A typed number or a saved package is paired with a snapshot and passed to
 * `mapper::command`; the result goes to `defaultActions` for Return and to `contextualActions` for
 * the rest. Those two also receive what the command does not settle: the number whose details are
 * open, a lookup of saved packages and a builder for carrier pages. The fixtures share one parsed
 * number, so the expectations refer to it instead of repeating it.
 */
#include "LauncherFeature/Tracking/LauncherTrackingCommandMapper.hpp"

#include "TrackingFeatureTests/TrackingTestSupport.hpp"

#include <gtest/gtest.h>

namespace kestrovane {
namespace {

namespace mapper = LauncherTrackingCommandMapper;

// Dereferenced while the globals are initialized, before a test runs, so the literal must remain a
// number the parser accepts.
const TrackingQuery typed = *TrackingNumberParser::request("RR123456789AR");
const std::string pageOf = "https://carrier.test/";
// A page different from the one `TrackingNumberParser::trackingPageURL` gives shows that the
// default actions use the builder passed in, while a typed command's own action uses the parser's
// page.
const mapper::CarrierPage carrierPage = [](std::string_view number) { return pageOf + std::string(number); };

// Only the name varies. The id "P1" is what saved commands and their removal are expected to refer
// to, not the tracking number.
SavedTrackingPackage package(std::optional<std::string> name) {
    return {.id = "P1",
            .provider = "correo-argentino",
            .trackingNumber = typed.trackingNumber,
            .displayTrackingNumber = typed.displayTrackingNumber,
            .name = std::move(name),
            .createdAt = {},
            .updatedAt = {}};
}

// The status text and the latest status differ, so a badge shows which of them it was taken from.
// The default latest status is present in every state, including loading and failed.
TrackingSnapshot snapshot(TrackingSnapshotState state, std::optional<std::string> latestStatus = "En camino") {
    auto snapshot = tracking_test::snapshotFor(typed.trackingNumber, std::nullopt);
    snapshot.statusText = "Encontrado";
    snapshot.latestStatus = std::move(latestStatus);
    snapshot.state = std::move(state);
    return snapshot;
}

LauncherCommand typedCommand(TrackingSnapshotState state, std::optional<std::string> latestStatus = "En camino") {
    return mapper::command({typed, snapshot(std::move(state), std::move(latestStatus))});
}

// `value()` throws when there is no list, so a command wrongly treated as untracked fails the test
// instead of looking like one with no actions.
std::vector<std::string> trackingActionIDs(const std::optional<mapper::Actions>& actions) {
    std::vector<std::string> ids;
    for (const auto& action : actions.value()) {
        ids.push_back(action.id);
    }
    return ids;
}

TEST(LauncherTrackingCommandMapperTest, TypedAndSavedNumbersAreDistinctCommands) {
    const auto query = typedCommand(TrackingSnapshotAvailable{});
    // The padded name checks trimming: "  Box " must become the title "Box".
    const auto saved = mapper::command({package("  Box "), snapshot(TrackingSnapshotAvailable{})});

    EXPECT_EQ(query.id(), typed.id);
    // A typed number uses the same string as id and usage key. A saved package prefixes only its
    // id, giving "saved-tracking:P1" with the key "P1".
    EXPECT_EQ(query.identity().usageKey, typed.id);
    EXPECT_EQ(query.presentation().title, "Correo Argentino");
    // The priorities differ too: -1050 for a typed number against -1025 for a saved package.
    EXPECT_EQ(query.search().priority(), -1050);
    EXPECT_EQ(saved.id(), "saved-tracking:P1");
    EXPECT_EQ(saved.identity().usageKey, "P1");
    EXPECT_EQ(saved.presentation().title, "Box");
    EXPECT_EQ(saved.presentation().subtitle, typed.displayTrackingNumber);
    EXPECT_EQ(saved.search().priority(), -1025);
    EXPECT_EQ(saved.identity().category, CommandCategory::tracking);
}

TEST(LauncherTrackingCommandMapperTest, ABlankSavedNameTitlesByNumberAndStaysAKeyword) {
    const auto saved = mapper::command({package("   "), snapshot(TrackingSnapshotLoading{})});

    // Three spaces trim to nothing, so the title falls back to the display number.
    EXPECT_EQ(saved.presentation().title, typed.displayTrackingNumber);
    // The order counts: common words, both forms of the number, the name, then the words for saved
    // items. The name is kept untrimmed here, unlike in the title.
    const std::vector<std::string> expected{
        "track",     "tracking", "seguimiento", "rastrear",           "correo",
        "argentino", "paquete",  "pedido",      typed.trackingNumber, typed.displayTrackingNumber,
        "   ",       "saved",    "guardado"};
    EXPECT_EQ(saved.search().keywords(), expected);
}

TEST(LauncherTrackingCommandMapperTest, TheLookupStateDecidesBadgeActionAndContent) {
    // Saved packages are expected to open their details in all three lookup states.
    const CommandAction details = CommandAction::OpenTrackingDetails{typed.trackingNumber};
    struct Case {
        TrackingSnapshotState state;
        bool saved;
        std::string badge;
        std::optional<CommandIconTint> tint;
        CommandAction action;
        bool dismisses;
        bool isLoading;
        std::optional<std::string> error;
    };
    // The same three states run first for a typed number, then for a saved package. Typed commands
    // get a tint and an action that depends on the state; saved ones get no tint and a fixed
    // action. The snapshots all carry "En camino", so "Buscando..." and the failure text must take
    // precedence over it.
    const std::vector<Case> cases{
        {TrackingSnapshotLoading{}, false, "Buscando...", CommandIconTint::purple, CommandAction::Noop{}, false, true,
         std::nullopt},
        {TrackingSnapshotFailed{"Sin conexion"}, false, "Sin conexion", CommandIconTint::red,
         CommandAction::Noop{"Sin conexion"}, false, false, "Sin conexion"},
        {TrackingSnapshotAvailable{}, false, "En camino", CommandIconTint::purple,
         URLLaunch{TrackingNumberParser::trackingPageURL(typed.trackingNumber)}, true, false, std::nullopt},
        {TrackingSnapshotLoading{}, true, "Buscando...", std::nullopt, details, false, true, std::nullopt},
        {TrackingSnapshotFailed{"Sin conexion"}, true, "Sin conexion", std::nullopt, details, false, false,
         "Sin conexion"},
        {TrackingSnapshotAvailable{}, true, "En camino", std::nullopt, details, false, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.badge + (c.saved ? " saved" : " typed"));
        // Both branches are wrapped because the conditional operator needs one common type, and a
        // package and a query have none by themselves.
        const auto source = c.saved ? TrackingItemSource(package("Box")) : TrackingItemSource(typed);
        const auto command = mapper::command({source, snapshot(c.state)});
        EXPECT_EQ(command.presentation().accessory.text, c.badge);
        EXPECT_EQ(command.presentation().accessory.tint, c.tint);
        EXPECT_EQ(command.execution().action, c.action);
        // Only the typed, available case dismisses the launcher, as it is the one whose action
        // opens a page.
        EXPECT_EQ(command.execution().dismissesLauncher, c.dismisses);
        EXPECT_EQ(command.content().trackingContent()->isLoading, c.isLoading);
        EXPECT_EQ(command.content().trackingContent()->errorMessage, c.error);
    }
}

TEST(LauncherTrackingCommandMapperTest, WithoutALatestStatusTheBadgeShowsTheStatusText) {
    // A missing latest status falls back to the status text, but an empty one counts as present
    // and leaves the badge empty.
    EXPECT_EQ(typedCommand(TrackingSnapshotAvailable{}, std::nullopt).presentation().accessory.text, "Encontrado");
    EXPECT_EQ(typedCommand(TrackingSnapshotAvailable{}, "").presentation().accessory.text, "");
}

TEST(LauncherTrackingCommandMapperTest, ReturnOpensDetailsOrTheCarrierPageOnceTheyAreOpen) {
    struct Case {
        TrackingSnapshotState state;
        std::optional<std::string> opened;
        std::string id, title, symbol;
        bool dismisses;
    };
    // The cases cover no details open, details open for another number, and details open for this
    // one. Only a match turns Return from opening the details into opening the carrier page.
    const std::vector<Case> cases{
        {TrackingSnapshotLoading{}, std::nullopt, "default:tracking-details", "Tracking...", "clock", false},
        {TrackingSnapshotAvailable{}, "RR000000000AR", "default:tracking-details", "Open Details",
         "list.bullet.rectangle", false},
        {TrackingSnapshotAvailable{}, typed.trackingNumber, "default:tracking-open-correo", "Open Correo Argentino",
         "safari", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const auto actions = mapper::defaultActions(typedCommand(c.state), c.opened, carrierPage);
        // Guards the `front()` below, which is undefined on an empty list.
        ASSERT_EQ(actions.value().size(), 1u);
        const auto& action = actions->front();
        EXPECT_EQ(action.id, c.id);
        EXPECT_EQ(action.title, c.title);
        EXPECT_EQ(action.systemImage, c.symbol);
        EXPECT_EQ(action.subtitle, typed.trackingNumber);
        EXPECT_EQ(action.shortcut, LauncherKeyboardShortcut(LauncherKeyboardShortcut::Literal("Return")));
        EXPECT_EQ(action.dismissesLauncher, c.dismisses);
        // `dismisses` also selects the expected action: opening the carrier page closes the
        // launcher, while opening the details keeps it.
        EXPECT_EQ(action.commandAction, c.dismisses
                                            ? CommandAction(URLLaunch{pageOf + typed.trackingNumber})
                                            : CommandAction(CommandAction::OpenTrackingDetails{typed.trackingNumber}));
    }
}

TEST(LauncherTrackingCommandMapperTest, ContextualActionsFollowSavingStatusAndLoading) {
    // The lookup decides whether a number counts as saved, not the way the command was built: a
    // typed command with `savedBox` gets rename and remove in place of save.
    const auto none = [](std::string_view) { return std::optional<SavedTrackingPackage>(); };
    const auto savedBox = [](std::string_view) { return std::optional(package("Box")); };
    struct Case {
        std::string name;
        LauncherCommand command;
        mapper::SavedPackageLookup saved;
        std::vector<std::string> ids;
    };
    // Copying the status needs a latest status that is not empty; the fallback text "Encontrado"
    // is not enough, as the second case shows. Opening the carrier page is not offered while
    // loading.
    const std::vector<Case> cases{
        {"loading, unsaved",
         typedCommand(TrackingSnapshotLoading{}, std::nullopt),
         none,
         {"tracking:copy-code", "tracking:save"}},
        {"empty latest status",
         typedCommand(TrackingSnapshotAvailable{}, ""),
         none,
         {"tracking:copy-code", "tracking:save", "tracking:open-correo"}},
        {"saved, with status",
         typedCommand(TrackingSnapshotAvailable{}),
         savedBox,
         {"tracking:copy-code", "tracking:rename", "tracking:remove-saved", "tracking:copy-status",
          "tracking:open-correo"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(trackingActionIDs(mapper::contextualActions(c.command, c.saved, carrierPage)), c.ids);
    }
    // The indices follow the id list of the last case above: 1 is rename, 2 remove, 3 copy status
    // and 4 open the carrier page.
    const auto saved = *mapper::contextualActions(typedCommand(TrackingSnapshotAvailable{}), savedBox, carrierPage);
    // Rename shows the current name, and remove below refers to the package by its id.
    EXPECT_EQ(saved[1].subtitle, "Box");
    EXPECT_EQ(saved[2].commandAction, CommandAction(CommandAction::RemoveSavedTracking{"P1"}));
    EXPECT_FALSE(saved[3].dismissesLauncher);
    EXPECT_TRUE(saved[4].dismissesLauncher);
}

TEST(LauncherTrackingCommandMapperTest, OnlyANamedCommandProposesItsTitleAsTheSaveName) {
    // Reports both commands as unsaved, even the one built from a package, so that save is offered
    // at index 1 for each.
    const auto none = [](std::string_view) { return std::optional<SavedTrackingPackage>(); };
    const auto typedSave = mapper::contextualActions(typedCommand(TrackingSnapshotAvailable{}), none, carrierPage);
    // The typed command does have a title, "Correo Argentino", but that is the carrier's name and
    // must not be proposed for the package.
    EXPECT_EQ(typedSave->at(1).commandAction,
              CommandAction(CommandAction::SaveTracking{typed.trackingNumber, std::nullopt}));

    // The proposed name is the trimmed title, so " Box " is offered as "Box".
    const auto named = mapper::command({package(" Box "), snapshot(TrackingSnapshotAvailable{})});
    EXPECT_EQ(mapper::contextualActions(named, none, carrierPage)->at(1).commandAction,
              CommandAction(CommandAction::SaveTracking{typed.trackingNumber, "Box"}));
}

TEST(LauncherTrackingCommandMapperTest, OtherCommandsGetNoTrackingActions) {
    const LauncherCommand other(
        LauncherCommandIdentity("app", CommandCategory::applications), LauncherCommandPresentation{.title = "App"}, {},
        std::nullopt, LauncherCommandSearchMetadata({}, 0), LauncherCommandExecution{CommandAction::Noop{}, false});
    // No value means the mapper does not handle this command, which differs from an empty list of
    // actions.
    EXPECT_EQ(mapper::defaultActions(other, std::nullopt, carrierPage), std::nullopt);
    EXPECT_EQ(mapper::contextualActions(
                  other, [](std::string_view) { return std::optional<SavedTrackingPackage>(); }, carrierPage),
              std::nullopt);
}

} // namespace
} // namespace kestrovane
