#include "LauncherFeature/Scene/LauncherSceneAdapter.hpp"

#include "../Interaction/LauncherFixture.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::testing;

namespace {

struct SceneFixture : LauncherFixture {
    int completions = 0;
    std::vector<LauncherTransientMenuSession::Field> menuChanges;
    SignalConnection menuConnection = menus.changed.connect([this](auto field) { menuChanges.push_back(field); });

    LauncherSceneAdapter::Model sources() {
        return {*model,       selection,      menus,       inlineArguments, *search, flows.destinations,
                flows.status, flows.feedback, *flows.flow, media,           camera,  flows.scope};
    }
    LauncherSceneSnapshot snapshot() { return LauncherSceneAdapter::makeSnapshot(sources()); }
    LauncherSceneActions actions() {
        return LauncherSceneAdapter::makeActions(sources(), [this] { ++completions; });
    }

    LauncherMediaInteraction media = LauncherMediaInteraction::inert();
    LauncherCameraInteraction camera = LauncherCameraInteraction::inert();
};

} // namespace

TEST(LauncherSceneAdapterTests, TheRootWithNothingOpenReadsAsTheRoot) {
    SceneFixture f;
    f.model->start();
    f.catalogFixture.settle();
    f.selection.setState({});

    const auto snapshot = f.snapshot();
    EXPECT_FALSE(snapshot.search.selectedCommandID);
    EXPECT_FALSE(snapshot.presentation.canNavigateBack);
    EXPECT_FALSE(snapshot.scope.isActive);
    EXPECT_EQ(snapshot.scope.commandIconPresentationContext, CommandIconPresentationContext::rootCatalog);
    EXPECT_TRUE(snapshot.scope.scheduleCommands.empty());
    EXPECT_FALSE(snapshot.menus.isActionPaletteVisible);
    EXPECT_FALSE(snapshot.media.playback);
    EXPECT_FALSE(snapshot.camera.command);
    EXPECT_EQ(snapshot.footer.statusMessage, "3 commands indexed");
}

TEST(LauncherSceneAdapterTests, PaletteFlagsAgreeAndTheSystemMenuExcludesThePalette) {
    SceneFixture f;
    f.model->start();
    f.catalogFixture.settle();
    f.type("sa");
    auto actions = f.actions();

    actions.menus.openActions();
    auto snapshot = f.snapshot();
    EXPECT_TRUE(snapshot.menus.isActionPaletteVisible);
    EXPECT_EQ(snapshot.menus.actionPalette.isVisible, snapshot.menus.isActionPaletteVisible);
    EXPECT_FALSE(snapshot.menus.isSystemMenuVisible);

    actions.menus.openSystem();
    snapshot = f.snapshot();
    EXPECT_FALSE(snapshot.menus.isActionPaletteVisible);
    EXPECT_FALSE(snapshot.menus.actionPalette.isVisible);
    EXPECT_TRUE(snapshot.menus.isSystemMenuVisible);
}

TEST(LauncherSceneAdapterTests, MenuSettersNotifyOnlyOnChange) {
    SceneFixture f;
    auto actions = f.actions();
    const LauncherAction settings{
        .id = "system:settings", .title = "Settings", .commandAction = CommandAction::OpenSettings{}};
    using Field = LauncherTransientMenuSession::Field;

    actions.menus.selectSystemAction(settings);
    actions.menus.selectSystemAction(settings);
    actions.menus.setActionQuery("se");
    actions.menus.setActionQuery("se");
    EXPECT_EQ(std::count(f.menuChanges.begin(), f.menuChanges.end(), Field::selectedSystemMenuActionID), 1);
    EXPECT_EQ(std::count(f.menuChanges.begin(), f.menuChanges.end(), Field::actionQuery), 1);
}

TEST(LauncherSceneAdapterTests, ExecutingASystemActionClosesTheMenuFirstThenRuns) {
    SceneFixture f;
    f.model->start();
    f.catalogFixture.settle();
    auto actions = f.actions();
    actions.menus.openSystem();
    f.menuChanges.clear();

    actions.menus.executeSystemAction(
        LauncherAction{.id = "system:settings", .title = "Settings", .commandAction = CommandAction::OpenSettings{}});
    EXPECT_FALSE(f.snapshot().menus.isSystemMenuVisible);
    ASSERT_FALSE(f.menuChanges.empty());
    EXPECT_EQ(f.menuChanges.front(), LauncherTransientMenuSession::Field::overlay);
    EXPECT_EQ(std::count(f.flows.calls.begin(), f.flows.calls.end(), "settings"), 1);
}

TEST(LauncherSceneAdapterTests, CloseAllClosesWhicheverMenuIsOpen) {
    for (const bool palette : {true, false}) {
        SceneFixture f;
        f.model->start();
        f.catalogFixture.settle();
        f.type("sa");
        auto actions = f.actions();
        palette ? actions.menus.openActions() : actions.menus.openSystem();
        actions.menus.closeAll();
        const auto snapshot = f.snapshot();
        EXPECT_FALSE(snapshot.menus.isActionPaletteVisible) << palette;
        EXPECT_FALSE(snapshot.menus.isSystemMenuVisible) << palette;
    }
}

TEST(LauncherSceneAdapterTests, SetFormValueStoresTheValueUnderTheFieldID) {
    SceneFixture f;
    f.flows.destinations.showForm(
        CommandFormDocument{
            .id = "f", .fields = {{.id = "name"}}, .submitTitle = "Save", .submitAction = CommandAction::Noop{"save"}},
        {}, std::nullopt);
    f.actions().presentation.setFormValue("name", "Ada");
    const auto values = f.snapshot().presentation.formValues;
    EXPECT_EQ(values.at("name"), "Ada");
    EXPECT_FALSE(values.contains("Ada"));
}

TEST(LauncherSceneAdapterTests, MediaSelectionWaitsForTheSuggestion) {
    for (const bool available : {false, true}) {
        SceneFixture f;
        f.media.isSuggestionAvailable = [available](const LauncherMediaSelectionContext&) { return available; };
        f.actions().media.select(SelectionSource::mouse);
        const auto snapshot = f.snapshot();
        EXPECT_EQ(snapshot.media.isSelected, available);
        if (available) {
            EXPECT_FALSE(snapshot.search.selectedCommandID);
            EXPECT_FALSE(snapshot.search.selectedCommand);
            EXPECT_FALSE(snapshot.selection.shouldScroll);
        }
    }
}

TEST(LauncherSceneAdapterTests, ExecuteSelectedActionIgnoresASelectionTheQueryFilteredOut) {
    SceneFixture f;
    f.model->start();
    f.catalogFixture.settle();
    f.type("ter");
    auto actions = f.actions();
    actions.menus.openActions();
    const auto palette = f.snapshot().menus.actionPalette;
    ASSERT_FALSE(palette.actions.empty());
    actions.menus.selectAction(palette.actions.back());
    actions.menus.setActionQuery("zzzz");
    f.menus.selectAction(palette.actions.back().id); // selected, though filtered out
    const auto ran = f.flows.ranActions.size();
    actions.menus.executeSelectedAction();
    EXPECT_EQ(f.flows.ranActions.size(), ran);
    EXPECT_EQ(f.completions, 0);
}
