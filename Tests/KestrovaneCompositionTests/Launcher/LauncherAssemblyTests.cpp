/*
 * Drives an assembled launcher from a typed query or a presentation request to what the user would
 * notice, with fakes standing in for the desktop, the player, the camera and the lookups. A test
 * starts the model, settles the queued work, types, presses an intent and settles again before it
 * reads the rows, the destination, the dismissal count or the calls the fakes recorded. Answers
 * that would come from outside are held until the test delivers them, so the state in between can
 * be checked too. Delays pass by advancing the fixture's fake time, which keeps the order of
 * events fixed.
 */
#include "KestrovaneComposition/Launcher/LauncherAssembly.hpp"

#include "AssemblyFixture.hpp"
#include "CameraFeature/CameraModel.hpp"
#include "FileSearchFeature/LauncherFileSearchResultMapper.hpp"
#include "KestrovaneCommandKit/CommandScopeLaunch.hpp"
#include "LauncherFeature/Interaction/LauncherCommandInteractionCoordinator.hpp"
#include "LauncherFeature/Interaction/LauncherCommandSelectionSession.hpp"
#include "LauncherFeature/Interaction/LauncherExecutionFeedbackSession.hpp"
#include "LauncherFeature/Interaction/LauncherModel.hpp"
#include "LauncherFeature/Interaction/LauncherStateProjection.hpp"
#include "LauncherFeature/Interaction/LauncherStatusSession.hpp"
#include "LauncherFeature/Navigation/LauncherDestinationSession.hpp"
#include "LauncherFeature/Navigation/LauncherTransientMenuSession.hpp"
#include "Platform/Workspace/OpenerWatch.hpp"
#include "Support/ScopedEnvironment.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace kestrovane;
using namespace kestrovane::test;
using namespace std::chrono_literals;
namespace Intent = LauncherKeyIntents;

TEST(LauncherAssemblyTests, ATypedQueryFindsTheFixtureApplicationAndReturnLaunchesAndRecordsIt) {
    AssemblyFixture f;
    f.model().start();
    f.settle();
    f.model().startMediaPlaybackPolling();
    // Home is asked for after the start has settled, so the query below is typed into a launcher
    // that is already loaded and shown.
    f.model().handlePresentationRequest(LauncherPresentationRequest::Home{});

    f.type("budget");
    const auto applicationID = "app:" + f.budgetEntry.string();
    // The whole list is compared, so the order counts: the application's row stands above the file
    // that matches the same word. Return therefore launches Budget Planner and not the sheet.
    EXPECT_EQ(f.displayedIDs(), (std::vector<std::string>{applicationID, "file:" + f.budgetSheet.string()}));

    EXPECT_TRUE(f.press(Intent::Confirm{}));
    f.settle();
    EXPECT_EQ(f.dismissals, 1);
    EXPECT_EQ(f.workspace.calls, std::vector<std::string>{"launch " + f.budgetEntry.string()});

    // What was stored reads back through fresh stores over the same defaults.
    const auto stored = LauncherInteractionPlatformFactory::live(f.defaults, f.clock, LauncherTelemetryClient::inert());
    EXPECT_EQ(stored.recorder.history.entries(), std::vector<std::string>{"budget"});
    // The filter accepts any command ID, so a size of one shows that a single command was
    // recorded, and the value below that it was recorded once.
    const auto counts = stored.usage.counts([](std::string_view) { return true; });
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts.begin()->second, 1);

    // Shown again with the query still typed, the launcher is back at home.
    f.model().handlePanelHidden();
    // Polling is stopped separately from the hiding, as it was started separately from the start
    // of the model.
    f.model().stopMediaPlayback();
    f.model().handlePresentationRequest(LauncherPresentationRequest::Standard{});
    f.settle();
    EXPECT_EQ(f.model().stateProjection().commandFlowContext().query, "");
    f.model().stop();
}

TEST(LauncherAssemblyTests, TheSystemMenuEntryPointsAndScopesRunThroughTheWholeLauncher) {
    AssemblyFixture f;
    f.model().start();
    f.settle();
    // Compared as an ordered list of ID and title pairs, so adding, renaming or moving an entry
    // point has to be matched here.
    EXPECT_EQ(f.model().entryPointCommands(), (std::vector<LauncherPresentationRequest::EntryPoint>{
                                                  {"system:store", "Store"},
                                                  {"system:my-schedule", "My Schedule"},
                                                  {"system:open-camera", "Open Camera"},
                                                  {"system:clipboard-history", "Clipboard History"},
                                              }));

    EXPECT_TRUE(f.press(Intent::OpenSettings{}));
    EXPECT_EQ(f.calls, std::vector<std::string>{"settings"});

    // The hot corner's command runs through the flow into the clipboard scope.
    f.model().handlePresentationRequest(LauncherPresentationRequest::OpenEntryPoint{"system:clipboard-history"});
    f.settle();
    EXPECT_FALSE(f.model().isRootCommandListActive());
    // The destination is compared by value with a scope of this name, so the title is part of what
    // a change to the clipboard command must keep.
    EXPECT_EQ(f.model().stateProjection().currentDestination(),
              LauncherDestination(CommandScopeDestination{"Clipboard History"}));

    EXPECT_TRUE(f.press(Intent::Cancel{})); // Escape steps out of the scope
    EXPECT_TRUE(f.model().isRootCommandListActive());
    EXPECT_EQ(f.dismissals, 0);
    EXPECT_TRUE(f.press(Intent::Cancel{})); // and then hides the launcher
    EXPECT_EQ(f.dismissals, 1);
}

TEST(LauncherAssemblyTests, CalculatorAnswersComeFirstOnTheClocksDateAndReturnCopiesTheAnswer) {
    // Set before the fixture is built so that dates are worked out in UTC wherever the test runs.
    // At 15:00 UTC a zone nine hours ahead has already reached 12 December, and tomorrow would
    // read 13 Dec there.
    ScopedEnvironment zone("TZ", "UTC");
    AssemblyFixture f;
    // The wall time is fixed at 15:00 on 11 December 2026 before the model starts, so "tomorrow"
    // has one right answer, 12 Dec, whatever day the test runs.
    f.clock.setWallTime(WallTime(std::chrono::sys_days(std::chrono::December / 11 / 2026)) + 15h);
    f.model().start();
    f.settle();

    f.type("tomorrow");
    // An ASSERT and not an EXPECT, because calling front() on an empty list is undefined; the test
    // has to end here if no row came.
    ASSERT_FALSE(f.model().stateProjection().displayedCommands().empty());
    EXPECT_EQ(f.model().stateProjection().displayedCommands().front().presentation().accessory.text, "12 Dec");

    f.type("12*3");
    ASSERT_FALSE(f.displayedIDs().empty());
    // The ID carries the expression as typed, while Return copies the computed value: 12*3 is the
    // row, 36 is what reaches the clipboard.
    EXPECT_EQ(f.displayedIDs().front(), "calculator:12*3");
    EXPECT_TRUE(f.press(Intent::Confirm{}));
    f.settle();
    EXPECT_EQ(f.pasteboard.text, "36");
    EXPECT_EQ(f.dismissals, 1);
}

TEST(LauncherAssemblyTests, AWeatherQueryShowsItsCardLoadingThenItsAnswerWithoutClosing) {
    AssemblyFixture f;
    f.model().start();
    f.settle();

    f.type("weather Oslo");
    ASSERT_FALSE(f.displayedIDs().empty());
    // The ID holds the place in lower case although "Oslo" was typed with a capital, so the
    // spelling of the query does not make a different card.
    EXPECT_EQ(f.displayedIDs().front(), "weather:oslo");
    EXPECT_EQ(f.model().stateProjection().displayedCommands().front().presentation().accessory.text, "Loading...");
    ASSERT_EQ(f.weatherLookups.size(), 1U);

    // The stored lookup is a completion that the test calls itself. Until this call the card has
    // nothing but its loading text, which is why that state could be checked above without a race.
    f.weatherLookups.front()(WeatherSnapshot{.locationName = "Oslo, Oslo, Norway",
                                             .condition = "Clear",
                                             .temperature = "21°",
                                             .isDay = true,
                                             .state = WeatherSnapshotAvailable{}});
    f.settle();
    const auto answer = f.model().stateProjection().displayedCommands().front();
    EXPECT_EQ(answer.presentation().subtitle, "Clear in Oslo, Oslo, Norway");
    EXPECT_EQ(answer.presentation().accessory.text, "21°");
    // Still one lookup: the refresh that puts the answer in the row must not ask for the weather
    // again, or each answer could start another request.
    EXPECT_EQ(f.weatherLookups.size(), 1U);

    // Return is accepted on a weather row, yet the dismissal count stays at zero because the card
    // itself is the answer.
    EXPECT_TRUE(f.press(Intent::Confirm{}));
    f.settle();
    EXPECT_EQ(f.dismissals, 0);
}

TEST(LauncherAssemblyTests, AFailedRunShowsTheCommandFailedDocument) {
    AssemblyFixture f;
    f.model().start();
    f.model().handlePresentationRequest(LauncherPresentationRequest::Standard{}); // the panel is up
    f.settle();
    f.type("lock screen");
    ASSERT_FALSE(f.displayedIDs().empty());
    EXPECT_EQ(f.displayedIDs().front(), "system:lock-screen");

    EXPECT_TRUE(f.press(Intent::Confirm{}));
    f.settle();
    const auto destination = f.model().stateProjection().currentDestination();
    // Both parts are needed before the document is read: the destination may be empty, and
    // as<DetailDestination>() is dereferenced on the next line.
    ASSERT_TRUE(destination && destination->is<DetailDestination>());
    // Refers into the local destination above, so that variable has to stay in scope for as long
    // as the document is used.
    const auto& document = destination->as<DetailDestination>()->document;
    EXPECT_EQ(document.title, "Command Failed");
    EXPECT_EQ(document.subtitle, "Lock Screen");
    EXPECT_EQ(document.contentText, "Lock Screen is not available on this desktop: no screen locker is running.");
}

namespace {

// The panel up with the budget sheet found and highlighted: its palette action
// with this id, run with a dismissal that hides the panel.
struct BudgetSheetActions {
    // Kept by reference, so the fixture must be declared before this object and outlive it, as the
    // tests below do.
    AssemblyFixture& f;
    // Taken once, while the sheet is highlighted. Later runs use this list, so they do not depend
    // on what is selected or shown by then.
    std::vector<LauncherAction> actions;

    explicit BudgetSheetActions(AssemblyFixture& fixture) : f(fixture) {
        f.model().start();
        f.model().handlePresentationRequest(LauncherPresentationRequest::Standard{}); // the panel is up
        f.settle();
        f.type("budget");
        const auto file = "file:" + f.budgetSheet.string();
        // The application comes first and the sheet last, as two rows. Moving the selection by one
        // from the first row therefore lands on the sheet, which the context command confirms.
        EXPECT_EQ(f.displayedIDs().back(), file);
        EXPECT_TRUE(f.press(Intent::MoveSelection{1}));
        const auto context = f.model().commandInteraction().contextCommand();
        EXPECT_EQ(context->id(), file);
        // The mapper builds the actions for the highlighted file with a fixed home folder. value()
        // throws if it returns none, so a row that is not a file result ends the test here.
        actions = LauncherFileSearchResultMapper::contextualActions(*context, "/home/u").value();
    }

    void run(const std::string& id) {
        // The ID must be one of those in actions, since the element found is copied at once. The
        // copy keeps the action intact while running it changes the launcher's state.
        const auto action =
            *std::find_if(actions.begin(), actions.end(), [&](const LauncherAction& a) { return a.id == id; });
        // This callback is called when the action closes the launcher. It counts the dismissal and
        // also tells the model that the panel is hidden, which is what sends a later failure to
        // the heads-up instead of the panel.
        f.model().commandInteraction().executeAction(action, [this] {
            ++f.dismissals;
            f.model().handlePanelHidden();
        });
        f.settle();
    }
};

} // namespace

// A file's Quick Look keeps the panel: where nothing could open the file, the panel says
// why; Show in File Manager closes it first, so the heads-up says why.
TEST(LauncherAssemblyTests, AFileActionThatCannotOpenSaysWhyInThePanelOrTheHeadsUp) {
    AssemblyFixture f;
    BudgetSheetActions sheet(f);

    // The fake workspace answers the preview with this text, and the same words are expected in
    // the document, so the reason has to pass through the launcher unchanged.
    f.workspace.openerFailure = "No application is set to open OpenDocument spreadsheet files.";
    sheet.run("file:quick-look");
    EXPECT_EQ(f.dismissals, 0);
    const auto destination = f.model().stateProjection().currentDestination();
    ASSERT_TRUE(destination && destination->is<DetailDestination>());
    EXPECT_EQ(destination->as<DetailDestination>()->document.contentText,
              "No application is set to open OpenDocument spreadsheet files.");

    EXPECT_TRUE(f.press(Intent::Cancel{})); // closes the document
    f.workspace.opens = false;
    // Cancel has closed the document of the first run, so a message after this one can come from
    // the second action alone.
    sheet.run("file:show-in-finder");
    EXPECT_EQ(f.dismissals, 1);
    // The complete list is compared: the one heads-up belongs to Show in File Manager, and Quick
    // Look, which kept the panel, added none.
    EXPECT_EQ(f.calls, std::vector<std::string>{"hud budget-2025.ods"});
    EXPECT_EQ(f.workspace.calls,
              (std::vector<std::string>{"preview " + f.budgetSheet.string(), "reveal " + f.budgetSheet.string()}));
}

// An opener slower than the run waits for (xdg-open trying one program after another on
// a loaded desktop) has let its run answer; when it fails after all, the footer says why
// while the panel is up, and the heads-up once it has gone.
TEST(LauncherAssemblyTests, AnOpenerThatFailsAfterItsRunAnsweredIsToldInTheFooterOrTheHeadsUp) {
    AssemblyFixture f;
    BudgetSheetActions sheet(f);
    // Openers now stay unfinished until endOpeners is called, so the test decides whether the
    // failure comes before or after the run has given its answer.
    f.workspace.openersKeepRunning = true;
    const std::string noSpreadsheets = "No application is set to open OpenDocument spreadsheet files.";

    sheet.run("file:quick-look");
    // Advancing by the watch's own limit, and not by a number written here, gets the run past its
    // wait even if that limit is changed.
    f.main.advance(OpenerWatch::answerWithin);
    f.settle();
    // The run has already answered, so this failure arrives on its own and has to be told without
    // the run's result. The panel is still up, so the footer is where it belongs.
    f.workspace.endOpeners(noSpreadsheets);
    f.settle();
    const auto& feedback = f.assembly->sceneModel().feedback.feedback();
    ASSERT_TRUE(feedback);
    EXPECT_EQ(feedback->phase, CommandExecutionFeedback::Phase::failure);
    EXPECT_EQ(feedback->title, noSpreadsheets);
    EXPECT_FALSE(f.model().stateProjection().currentDestination()) << "the list the user looks at stays";
    // With the panel up no heads-up may appear, or the user would be told twice.
    EXPECT_TRUE(f.calls.empty());

    sheet.run("file:show-in-finder");
    // The action closes the panel and its run answers while the opener is still going. Only then
    // is the opener ended, so the failure finds the panel hidden.
    f.main.advance(OpenerWatch::answerWithin);
    f.settle();
    EXPECT_EQ(f.dismissals, 1);
    f.workspace.endOpeners("No file manager is installed to open folders.");
    f.settle();
    // One entry in total: the failure after the hiding made a heads-up, and the earlier one from
    // Quick Look did not.
    EXPECT_EQ(f.calls, std::vector<std::string>{"hud budget-2025.ods"});
}

TEST(LauncherAssemblyTests, ACommandThisDesktopCannotRunSaysWhyAtOnceAndALaterSuccessReplacesIt) {
    struct Case {
        const char* query;
        const char* id;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"volume up", "system:volume-up",
         "Volume Up needs the program \"pactl\"; install the pulseaudio-utils package and try again."},
        {"lock screen", "system:lock-screen",
         "Lock Screen is not available on this desktop: no screen locker is running."},
    };
    for (const auto& item : cases) {
        // A new fixture for each case, so the dismissals and calls start from zero and the status
        // message of the first case cannot satisfy the check of the second.
        AssemblyFixture f;
        f.model().start();
        f.model().handlePresentationRequest(LauncherPresentationRequest::Standard{}); // the panel is up
        f.settle();
        f.type(item.query);
        ASSERT_FALSE(f.displayedIDs().empty()) << item.id;
        EXPECT_EQ(f.displayedIDs().front(), item.id);

        EXPECT_TRUE(f.press(Intent::Confirm{}));
        f.settle();
        EXPECT_EQ(f.dismissals, 0) << item.id;   // the launcher stays to show why
        EXPECT_TRUE(f.calls.empty()) << item.id; // no program ran to fail
        // The same reason is expected in two places, the status message here and the document
        // opened over the list below, so neither may shorten or reword it.
        EXPECT_EQ(f.assembly->sceneModel().status.message(), item.reason);
        const auto destination = f.model().stateProjection().currentDestination();
        ASSERT_TRUE(destination && destination->is<DetailDestination>()) << item.id;
        EXPECT_EQ(destination->as<DetailDestination>()->document.contentText, item.reason);

        EXPECT_TRUE(f.press(Intent::Cancel{})); // closes the document
        // The document has to be closed first so that typing and Return reach the list again.
        // Budget Planner is the first row for this word, and its success must take the place of
        // the old failure in the status.
        f.type("budget");
        EXPECT_TRUE(f.press(Intent::Confirm{}));
        f.settle();
        EXPECT_EQ(f.assembly->sceneModel().status.message(), "Done: Budget Planner") << item.id;
    }
}

TEST(LauncherAssemblyTests, ThePalettesFieldFiltersTheOpenActionsAndLeavesTheQueryAlone) {
    AssemblyFixture f;
    f.model().start();
    f.settle();
    // Takes a new snapshot at each call. One snapshot kept in a variable would go on showing the
    // state from before the filter was typed.
    const auto scene = [&f] { return LauncherSceneAdapter::makeSnapshot(f.assembly->sceneModel()); };
    f.type("budget");
    ASSERT_TRUE(f.press(Intent::OpenActions{}));
    EXPECT_EQ(scene().menus.actionPalette.query, ""); // a fresh palette has no filter
    EXPECT_FALSE(scene().menus.actionPalette.visibleActions.empty());

    // Goes through the scene's actions, the way a view changes the filter, and not straight to the
    // menu session. No action matches "zzz", so an empty list shows that the filter was applied.
    LauncherSceneAdapter::makeActions(f.assembly->sceneModel(), [] {}).menus.setActionQuery("zzz");
    EXPECT_TRUE(scene().menus.actionPalette.visibleActions.empty());
    // The query is checked both in the scene's snapshot and in the model, because text typed in
    // the palette could leak into either one.
    EXPECT_EQ(scene().search.query, "budget");
    EXPECT_EQ(f.model().stateProjection().commandFlowContext().query, "budget");

    // With the palette open, Cancel closes the palette and goes no further: the query is still
    // there afterwards.
    EXPECT_TRUE(f.press(Intent::Cancel{}));
    EXPECT_FALSE(scene().menus.isActionPaletteVisible);
    EXPECT_EQ(scene().search.query, "budget");
    f.model().stop();
}

TEST(LauncherAssemblyTests, ATranslationShowsItsProgressThenReturnCopiesIt) {
    AssemblyFixture f;
    f.model().start();
    f.settle();
    f.type("translate hola to english");
    // Typing alone makes the request, before Return is pressed. The fixture keeps it with its
    // completion, so the row stays at its progress text until answerTranslation is called.
    ASSERT_EQ(f.translations.size(), 1u);
    const auto& request = f.translations[0].first;
    // The ID is made of the target language and the source text: "english" becomes en and the word
    // follows, giving translation:en:hola. The row below has the same ID, which ties the answer to
    // it.
    EXPECT_EQ(request.id, "translation:en:hola");
    // Reads the row anew at each call, so the same name gives the progress text before the answer
    // and the translation after it. at(0) throws on an empty list where an index would be
    // undefined.
    const auto first = [&f] { return f.model().stateProjection().displayedCommands().at(0); };
    EXPECT_EQ(first().id(), "translation:en:hola");
    EXPECT_EQ(first().presentation().accessory.text, "Translating...");

    f.answerTranslation(0, {TranslationCommandState::Translated{{.sourceText = "hola",
                                                                 .sourceLanguageIdentifier = "es",
                                                                 .sourceLanguageName = "Spanish",
                                                                 .targetText = "hello",
                                                                 .targetLanguageIdentifier = "en",
                                                                 .targetLanguageName = "English"}}});
    EXPECT_EQ(first().presentation().accessory.text, "hello");

    ASSERT_TRUE(f.press(Intent::OpenActions{}));
    // The palette is copied out of the snapshot, so it can still be read after the menu closes.
    const auto palette = LauncherSceneAdapter::makeSnapshot(f.assembly->sceneModel()).menus.actionPalette;
    ASSERT_FALSE(palette.visibleActions.empty());
    EXPECT_EQ(palette.visibleActions.front().title, "Copy Translation");
    EXPECT_EQ(palette.visibleActions.front().subtitle, "hello");
    // Closes the palette so that the Return below goes to the row itself and tests its primary
    // action, not the highlighted palette action.
    EXPECT_TRUE(f.press(Intent::Cancel{}));

    EXPECT_TRUE(f.press(Intent::Confirm{}));
    f.settle();
    EXPECT_EQ(f.pasteboard.text, "hello");
    EXPECT_EQ(f.dismissals, 1);
    // One request for the whole test: showing the answer, opening the palette and copying reuse
    // it.
    EXPECT_EQ(f.translations.size(), 1u);
}

TEST(LauncherAssemblyTests, AFailedTranslationSaysSoAndKeepsTheLauncherOpen) {
    AssemblyFixture f;
    f.model().start();
    f.settle();
    f.type("translate adios to english");
    ASSERT_EQ(f.translations.size(), 1u);
    f.answerTranslation(0, {TranslationCommandState::Failed{"Unable to translate"}});
    const auto first = f.model().stateProjection().displayedCommands().at(0);
    EXPECT_EQ(first.presentation().accessory.text, "Unable to translate");
    EXPECT_EQ(f.translations.size(), 1u); // the refresh that shows the failure asks nothing again

    EXPECT_TRUE(f.press(Intent::Confirm{}));
    f.settle();
    EXPECT_EQ(f.dismissals, 0);
    // The clipboard text is optional, and empty means that nothing was ever copied. An empty
    // string here would mean that the failed row had copied something.
    EXPECT_EQ(f.pasteboard.text, std::nullopt);

    // Typed again after another query, the failed translation is asked again.
    f.type("budget");
    f.type("translate adios to english");
    // The count goes from one to two: a failure is kept while its query stays, but is not reused
    // once another query has come between.
    EXPECT_EQ(f.translations.size(), 2u);
}

TEST(LauncherAssemblyTests, APlayingTrackLeadsTheEmptyLauncherAndItsPaletteDrivesThePlayer) {
    AssemblyFixture f;
    // Set before the model starts and polling begins, so the first reading already finds the
    // playing track and the empty launcher has a row to lead with.
    f.player.reading = media_test::track("Intro", true, 12, 200, f.clock.wallNow());
    f.model().start();
    f.settle();
    f.model().startMediaPlaybackPolling();
    f.model().handlePresentationRequest(LauncherPresentationRequest::Home{});
    f.settle();

    EXPECT_TRUE(f.model().stateProjection().isMediaSuggestionAvailable());
    // The media row is selected without a key being pressed, so opening the actions next gives the
    // player's list and not that of an ordinary command.
    EXPECT_TRUE(f.assembly->sceneModel().selection.isMediaPlaybackSelected());

    EXPECT_TRUE(f.press(Intent::OpenActions{}));
    auto& menus = f.assembly->sceneModel().menus;
    ASSERT_TRUE(menus.isActionsOpen());
    std::vector<std::string> titles;
    for (const auto& action : menus.actions()) {
        titles.push_back(action.title);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Open Spotify", "Pause", "Previous Track", "Next Track",
                                                "Rewind 10 Seconds", "Forward 10 Seconds"}));

    // Index 1 is Pause, as the list just compared shows, so a change of that order has to be
    // followed here. The callback would count a dismissal, and the count staying at zero shows
    // that Pause keeps the panel.
    f.model().commandInteraction().executeAction(menus.actions()[1], [&f] { ++f.dismissals; });
    // Lets the command and the work that follows it in fake time finish before the status is read.
    f.main.advance(1s);
    EXPECT_EQ(f.player.sent, std::vector<std::string>{"playPause Spotify"});
    EXPECT_EQ(f.assembly->sceneModel().status.message(), "Paused Intro");
    EXPECT_FALSE(menus.isActionsOpen());
    EXPECT_EQ(f.dismissals, 0);

    // Hidden, the launcher stops reading the player.
    f.model().stopMediaPlayback();
    // Counted after polling has stopped, so that ten more seconds of fake time must add nothing. A
    // timer left running would raise the number.
    const auto readings = f.player.readingCount;
    f.main.advance(10s);
    EXPECT_EQ(f.player.readingCount, readings);
    f.model().stop();
}

// "Open Spotify" with Spotify not installed: Return on the now-playing row hides the
// panel, and the heads-up says at once that it did not open; from the palette's row
// that keeps the panel, the panel says so.
TEST(LauncherAssemblyTests, APlayerThatDoesNotOpenIsToldAtOnceWhereTheUserLooks) {
    AssemblyFixture f;
    f.player.reading = media_test::track("Intro", true, 12, 200, f.clock.wallNow());
    f.model().start();
    f.settle();
    f.model().startMediaPlaybackPolling();
    f.model().handlePresentationRequest(LauncherPresentationRequest::Home{});
    f.settle();
    ASSERT_TRUE(f.assembly->sceneModel().selection.isMediaPlaybackSelected());

    EXPECT_TRUE(f.press(Intent::Confirm{}));
    EXPECT_EQ(f.dismissals, 1);
    // The dismissal has so far only been counted. The panel is reported hidden before the work is
    // settled, so the failure comes to a launcher that is no longer visible.
    f.model().handlePanelHidden();
    f.settle();
    EXPECT_EQ(f.calls, std::vector<std::string>{"hud Open Spotify"});

    // Emptied so that the check after the second run speaks of that run alone, and not of the
    // heads-up from the first.
    f.calls.clear();
    f.model().handlePresentationRequest(LauncherPresentationRequest::Home{});
    f.settle();
    EXPECT_TRUE(f.press(Intent::OpenActions{}));
    auto& menus = f.assembly->sceneModel().menus;
    ASSERT_TRUE(menus.isActionsOpen());
    // A copy, because its dismissal flag is changed next and the menu's own action must stay as it
    // is. With the flag off the panel stays, and the failure is told in its feedback.
    auto open = menus.actions().front();
    ASSERT_EQ(open.title, "Open Spotify");
    open.dismissesLauncher = false;
    f.model().commandInteraction().executeAction(open, [&f] { ++f.dismissals; });
    f.settle();
    EXPECT_TRUE(f.calls.empty()) << "no heads-up over the panel";
    const auto feedback = f.assembly->sceneModel().feedback.feedback();
    ASSERT_TRUE(feedback);
    EXPECT_EQ(feedback->phase, CommandExecutionFeedback::Phase::failure);
    EXPECT_EQ(feedback->title, "Could not open Spotify: players cannot be started here.");
    f.model().stop();
}

TEST(LauncherAssemblyTests, AParcelNumberShowsItsCardAndTheSaveFormSavesItUnderItsName) {
    AssemblyFixture f;
    f.model().start();
    f.settle();
    f.type("RR123456789AR");
    // Looks up the first row at each call, so it follows the changes from searching to the result
    // and, at the end, to the saved parcel.
    const auto first = [&f] { return f.model().stateProjection().displayedCommands().at(0); };
    EXPECT_EQ(first().id(), "tracking:rr123456789ar");
    EXPECT_EQ(first().presentation().accessory.text, "Buscando...");

    // The answer is delivered under the row's ID, which has the number in lower case, while the
    // result itself carries the number as typed. A different ID would leave the card searching.
    f.tracking.complete("tracking:rr123456789ar",
                        tracking_test::result("RR123456789AR", f.clock.wallNow(), {{"1", "CABA", "En camino", ""}}));
    f.settle();
    EXPECT_EQ(first().presentation().accessory.text, "En camino");

    ASSERT_TRUE(f.press(Intent::OpenActions{}));
    auto& menus = f.assembly->sceneModel().menus;
    const auto& actions = menus.actions();
    // Found by title and not by position, so other actions may be added before it. The check below
    // guards the dereference when the title is missing.
    const auto save = std::find_if(actions.begin(), actions.end(),
                                   [](const LauncherAction& action) { return action.title == "Save Tracking"; });
    ASSERT_NE(save, actions.end());
    f.model().commandInteraction().executeAction(*save, [&f] { ++f.dismissals; });
    f.settle();
    auto& destinations = f.assembly->sceneModel().destinations;
    ASSERT_EQ(destinations.formDocument()->title, "Save Tracking");

    // Fills the form's field by its key, "name". Return then submits the form because the form is
    // the current destination, instead of running the row beneath it.
    destinations.setFormValues({{"name", "Gift"}});
    EXPECT_TRUE(f.press(Intent::Confirm{}));
    f.settle();
    EXPECT_EQ(f.assembly->sceneModel().status.message(), "Saved Gift");
    EXPECT_FALSE(destinations.formDocument());
    EXPECT_EQ(f.tracking.shared->packages.at(0).name, "Gift");
    f.type("Gift");
    // The prefix differs from the first card's tracking:rr123456789ar, so this row comes from the
    // saved parcels, found by the name given in the form and not by its number.
    EXPECT_EQ(first().id(), "saved-tracking:id-RR123456789AR");
    EXPECT_EQ(f.dismissals, 0);
    f.model().stop();
}

TEST(LauncherAssemblyTests, TheCameraCommandOpensThePreviewAndItsActionsRunThroughTheLauncher) {
    AssemblyFixture f;
    f.model().start();
    f.settle();
    f.model().handlePresentationRequest(LauncherPresentationRequest::Home{});
    f.type("camera");
    ASSERT_EQ(f.displayedIDs().at(0), "system:open-camera");
    EXPECT_TRUE(f.press(Intent::Confirm{}));
    f.settle();
    // The references taken from this object show live state: the camera command read through them
    // is set here and gone again after Back at the end of the test.
    const auto scene = f.assembly->sceneModel();
    auto& destinations = scene.destinations;
    ASSERT_TRUE(destinations.cameraCommand());
    // The preview has been asked to start but has not answered; the test ends the start itself
    // below, and so chooses the failure.
    EXPECT_EQ(f.camera.calls, std::vector<std::string>{"startPreview"});

    // Without a camera the start fails; Return retries, and the palette lists the camera's actions.
    f.camera.finishStart("No camera is available on this computer.");
    auto& cameraModel = f.assembly->cameraModel();
    EXPECT_EQ(cameraModel.phase(), (CameraPhase{CameraPhase::Unavailable{CameraFailure::previewUnavailable}}));
    EXPECT_TRUE(f.press(Intent::OpenActions{}));
    auto& menus = scene.menus;
    ASSERT_TRUE(menus.isActionsOpen());
    ASSERT_EQ(menus.actions().size(), 1u);
    EXPECT_EQ(menus.actions()[0].title, "Retry Camera");
    // The palette has to be closed before Return is pressed, so that Return reaches the camera's
    // own retry and not the action highlighted in the palette.
    f.press(Intent::Cancel{});
    ASSERT_FALSE(menus.isActionsOpen());
    EXPECT_TRUE(f.press(Intent::Confirm{}));
    f.settle();
    // The second entry is the retry. The list holds the complete record, so opening and closing
    // the palette started nothing.
    EXPECT_EQ(f.camera.calls, (std::vector<std::string>{"startPreview", "startPreview"}));
    EXPECT_EQ(f.dismissals, 0);

    // Hiding stops the camera but keeps it on top; the next presentation starts it again.
    f.model().handlePanelHidden();
    f.settle();
    EXPECT_EQ(f.camera.stops.size(), 1u);
    // The stop is answered before the launcher is shown again, so the new start does not overlap
    // one that is still ending.
    f.camera.finishStop();
    f.model().handlePresentationRequest(LauncherPresentationRequest::Standard{});
    f.settle();
    EXPECT_TRUE(destinations.cameraCommand());
    EXPECT_EQ(f.camera.calls.back(), "startPreview");
    // The start has been asked for and not answered, so the phase is the opening one; the earlier
    // failure must not still show.
    EXPECT_TRUE(cameraModel.phase().is<CameraPhase::OpeningShutter>());

    // Back leaves the camera and stops it.
    EXPECT_TRUE(f.press(Intent::Cancel{}));
    f.settle();
    EXPECT_FALSE(destinations.cameraCommand());
    // One and not two: the stop from the hiding was finished and taken off the list, so this is
    // the one that leaving the camera asked for.
    EXPECT_EQ(f.camera.stops.size(), 1u);
    f.model().stop();
}

// An imported command that launches another of its extension's commands hands
// over to it: the launcher opens the launched command's list, which the store
// loads with the context it was launched with. A command without a view hands
// over once its run succeeds; a list, as soon as it shows, when it asked while it
// loaded.
TEST(LauncherAssemblyTests, AnImportedCommandThatLaunchesAnotherOpensItsListInTheLauncher) {
    // Builds a row that opens a command of the habits extension. Its ID is the prefix with the
    // command's name, and its request carries the context, which is empty unless the row stands
    // for a launch.
    const auto row = [](const std::string& command, const std::string& title,
                        std::map<std::string, std::string> context = {}) {
        return LauncherCommand(
            LauncherCommandIdentity("raycast-imported:habits:" + command, CommandCategory::extensions),
            {.title = title}, {}, std::nullopt, LauncherCommandSearchMetadata({}, 80),
            {StoreExtensionCommandRequest{.importID = "habits", .commandID = command, .context = std::move(context)},
             false});
    };
    // Builds a row as a running command would supply it. It carries a runtime request, so choosing
    // it goes to runNative, while the rows above go to runtimeCommands.
    const auto runtimeRow = [](const std::string& itemID, const std::string& title, const std::string& action) {
        return LauncherCommand(LauncherCommandIdentity("raycast-import-native:" + itemID, CommandCategory::extensions),
                               {.title = title}, {}, std::nullopt, LauncherCommandSearchMetadata({}, 20),
                               {ExtensionRuntimeRequest{.runtimeID = "raycast-import-native",
                                                        .itemKind = "generic-js",
                                                        .itemID = itemID,
                                                        .displayName = title,
                                                        .action = action},
                                false});
    };
    // The context sits on this row alone; the habits row in the loaded list below has none. When
    // the store is asked with the message, it can only have come through the launch.
    const auto launched = row("habits", "Habits", {{"launchContextJSON", R"({"message":"Started again"})"}});
    const struct Case {
        const char* name;
        const char* typed;
        std::string launching;
        StoreClient::Commands launchingRows;
    } cases[] = {
        {"a command without a view", "reset habit", "reset", {runtimeRow("reset", "Reset Habit", "execute-no-view")}},
        {"a list as it loads",
         "check in",
         "check-in",
         {runtimeRow("reading", "Reading", "list/1"), CommandScopeLaunch{launched}.carrier()}},
    };
    // The two cases reach the same list by different ways. Resetting gives a row to execute, whose
    // result names the launch; checking in gives its rows with a carrier among them that names the
    // launch.
    for (const auto& item : cases) {
        std::vector<StoreExtensionCommandRequest> loaded;
        auto client = StoreClient::inert();
        client.loadImportedSummaries = [] { return std::vector<StoreInstalledExtension>{{.id = "habits"}}; };
        client.loadImportedCommands = [&](const std::vector<StoreInstalledExtension>&) {
            return std::vector{row("reset", "Reset Habit"), row("check-in", "Check In"), row("habits", "Habits")};
        };
        client.canOpenNativeView = [](const StoreExtensionCommandRequest&) { return true; };
        // Decides which way a command takes: reset has no view and is run, the others have one and
        // open as a list.
        client.importedCommandMode = [](const StoreExtensionCommandRequest& request) {
            return std::optional<std::string>(request.commandID == "reset" ? "no-view" : "view");
        };
        // Records each request in order and answers at once. The launching command gets the rows
        // of its case; any other gets the single "No habits yet" row that marks the launched list.
        client.runtimeCommands = [&](const StoreExtensionCommandRequest& request, const CancellationToken&,
                                     StoreCompletion<std::optional<StoreClient::Commands>> completion) {
            loaded.push_back(request);
            completion(std::optional(request.commandID == item.launching
                                         ? item.launchingRows
                                         : StoreClient::Commands{runtimeRow("empty-view", "No habits yet", "list/0")}));
        };
        client.runNative = [&](const ExtensionRuntimeRequest&, const CancellationToken&,
                               StoreCompletion<ExtensionRuntimeResult> completion) {
            completion(ExtensionRuntimeResult{.launch = launched});
        };
        // The store and the record of loads are declared before the fixture, so they are destroyed
        // after it. The launcher holds a reference to the store, and the client's callbacks refer
        // to the variables of this loop.
        StoreCoordinator store(client);
        AssemblyFixture f([&store](AssemblyFixture&) -> StoreCoordinator& { return store; });
        f.model().start();
        f.model().handlePresentationRequest(LauncherPresentationRequest::Standard{}); // the panel is up
        f.settle();
        f.type(item.typed);
        ASSERT_FALSE(f.displayedIDs().empty()) << item.name;
        ASSERT_EQ(f.displayedIDs().front(), "raycast-imported:habits:" + item.launching) << item.name;

        EXPECT_TRUE(f.press(Intent::Confirm{}));
        f.settle();
        EXPECT_EQ(f.model().stateProjection().currentDestination(),
                  LauncherDestination(CommandScopeDestination{"Habits"}))
            << item.name;
        EXPECT_EQ(f.displayedIDs(), std::vector<std::string>{"raycast-import-native:empty-view"}) << item.name;
        // Two loads in order: the command that was chosen, then habits. A third would mean that a
        // list was loaded twice.
        ASSERT_EQ(loaded.size(), 2U) << item.name;
        EXPECT_EQ(loaded[1].commandID, "habits");
        EXPECT_EQ(loaded[1].context.at("launchContextJSON"), R"({"message":"Started again"})");
        EXPECT_EQ(f.dismissals, 0) << item.name << ": the launched list shows in the launcher";
    }
}

TEST(LauncherAssemblyTests, AnApplicationInstalledOrRemovedWhileTheLauncherRunsIsFoundOrGoneAtTheNextOpening) {
    AssemblyFixture f;
    f.model().start();
    f.settle();
    const auto folder = f.root.path() / "data/applications";
    const auto& watched = f.applicationFolders->folders();
    // The changes below are reported by hand through the fake, so they would pass even if the
    // launcher watched another folder. This check ties them to the folder that holds the entries.
    EXPECT_NE(std::find(watched.begin(), watched.end(), folder.string()), watched.end());
    const auto studio = folder / "org.example.Studio.desktop";
    // Hides and shows the launcher before typing, since a change is taken in at the next opening.
    // It returns the rows, so one line can check what a user would find.
    const auto reopenAndType = [&f](const std::string& query) {
        f.model().handlePanelHidden();
        f.model().handlePresentationRequest(LauncherPresentationRequest::Standard{});
        f.settle();
        f.type(query);
        return f.displayedIDs();
    };

    writeFile(studio, "[Desktop Entry]\nType=Application\nName=Sound Studio\nExec=studio\n");
    // The file is written first and reported second, so the reading that follows the quiet second
    // finds the new entry in place.
    f.applicationFolders->reportChange();
    f.main.advance(500ms); // the folders have not been quiet for a second yet
    f.settle();
    EXPECT_EQ(reopenAndType("studio"), std::vector<std::string>{});
    // Together with the 500 ms above, 1.5 seconds have passed since the report, which is beyond
    // the quiet second, so the folders are read again.
    f.main.advance(1s);
    f.settle();
    EXPECT_EQ(reopenAndType("studio"), std::vector<std::string>{"app:" + studio.string()});
    EXPECT_EQ(reopenAndType("budget").front(), "app:" + f.budgetEntry.string()); // the others stay

    // Removal takes the same path as installation: a report, a quiet second, a new reading. The
    // row must go, which a reading that only added entries would miss.
    std::filesystem::remove(studio);
    f.applicationFolders->reportChange();
    f.main.advance(1s);
    f.settle();
    EXPECT_EQ(reopenAndType("studio"), std::vector<std::string>{});
    f.model().stop();
}

TEST(LauncherAssemblyTests, ReturnTypedBeforeTheFileResultsOpensTheFirstFileOnceTheyArrive) {
    AssemblyFixture f;
    f.model().start();
    f.settle();
    f.model().handlePresentationRequest(LauncherPresentationRequest::Home{});

    // Sets the query directly instead of using f.type, after which file results are already listed
    // in the first test. Here Return has to come before them.
    f.model().stateProjection().setQuery("2025"); // the sheet's name; no command has it
    f.main.advance(20ms);
    // Return is accepted although there is no row to open yet. The two checks below show that it
    // is held: nothing is opened and the launcher stays.
    EXPECT_TRUE(f.press(Intent::Confirm{}));
    EXPECT_TRUE(f.workspace.calls.empty());
    EXPECT_EQ(f.dismissals, 0);

    // With the 20 ms before Return this makes 200 ms since the query was set. No second Return is
    // pressed, so the file opened below comes from the one that was held.
    f.main.advance(180ms); // the file search starts, and its answer comes back
    f.settle();
    EXPECT_EQ(f.workspace.calls, std::vector<std::string>{"open " + f.budgetSheet.string()});
    EXPECT_EQ(f.dismissals, 1);
    f.model().stop();
}
