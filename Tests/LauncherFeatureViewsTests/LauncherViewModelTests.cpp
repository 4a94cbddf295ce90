/*
 * Puts a LauncherViewModel on top of a fake launcher and checks the rows, properties and signals
 * it offers to the view. State flows in when a test edits the fake's fields and calls
 * launcher.changed(), after which the model compares and signals only what differs. Clicks and
 * typing flow the other way and are recorded as intents and written queries. The fake does not act
 * on these intents, so a highlight stays where the test put it.
 */
#include "LauncherFeature/Views/LauncherViewModel.hpp"

#include "ViewsTestSupport.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kestrovane;
using ViewsTestSupport::FakeLauncher;
using ViewsTestSupport::listCommand;
using ViewsTestSupport::menuAction;
using Surface = LauncherViewModel::Surface;
using FeedbackPhase = LauncherViewModel::FeedbackPhase;

namespace {

class LauncherViewModelTests : public ::testing::Test {
protected:
    // The launcher is filled before the model is made, so a test can read these values from the
    // model without calling changed() first.
    void SetUp() override {
        ViewsTestSupport::viewsTestApplication();
        launcher.commands = {listCommand("app:mail", "Mail", "Application"), listCommand("app:maps", "Maps")};
        launcher.selectedID = "app:maps";
        launcher.query = "ma";
        launcher.status = "412 commands indexed";
        // Counts the completions the model reports, which the click tests compare with the number
        // of intents sent.
        model = std::make_unique<LauncherViewModel>(launcher.source(), [this] { ++completedCommands; });
    }

    QString text(int row, LauncherViewModel::Role role) const {
        return model->data(model->index(row), role).toString();
    }
    QString title(int row) const { return text(row, LauncherViewModel::TitleRole); }
    // Collects the titles in row order, so one comparison covers both the content and the length
    // of the list.
    std::vector<QString> titles() const {
        std::vector<QString> all;
        for (int row = 0; row < model->rowCount(); ++row) {
            all.push_back(title(row));
        }
        return all;
    }

    // Opens a palette of three actions with the second highlighted. Tests rely on that start:
    // index 1 is selected and the heading is "Maps".
    void openPalette() {
        launcher.menus.overlay = LauncherOverlay::actions;
        launcher.menus.paletteActions = {
            menuAction("default:open", "Open", LauncherKeyboardShortcut("Return")),
            menuAction("default:copy", "Copy Path", LauncherKeyboardShortcut("Shift Cmd C")),
            menuAction("default:reveal", "Show in Files")};
        launcher.menus.selectedPaletteActionID = "default:copy";
        launcher.menus.paletteContextTitle = "Maps";
        launcher.changed();
    }

    FakeLauncher launcher;
    int completedCommands = 0;
    // Declared last and so destroyed first, while the launcher and the counter its callback refers
    // to still exist.
    std::unique_ptr<LauncherViewModel> model;
};

TEST_F(LauncherViewModelTests, ShowsTheDisplayedCommandsQuerySelectionAndStatus) {
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(title(0), "Mail");
    EXPECT_EQ(text(0, LauncherViewModel::SubtitleRole), "Application");
    // The selection is held as an ID and shown as a row: "app:maps" is the second of two commands,
    // hence index 1.
    EXPECT_EQ(model->selectedIndex(), 1);
    EXPECT_EQ(model->query(), "ma");
    EXPECT_EQ(model->statusText(), "412 commands indexed");
    EXPECT_EQ(model->surface(), Surface::Results);
    EXPECT_EQ(model->heading(), "");
    EXPECT_EQ(model->searchPlaceholder(), "Search for apps and commands...");
    EXPECT_EQ(model->feedbackPhase(), FeedbackPhase::NoFeedback);
    EXPECT_EQ(model->roleNames().value(LauncherViewModel::ShortcutRole), "shortcut");
}

TEST_F(LauncherViewModelTests, FollowsTheLauncherWhenItsSessionsChange) {
    int resets = 0;
    int rowChanges = 0;
    int selection = 0;
    int query = 0;
    QObject::connect(model.get(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(model.get(), &QAbstractItemModel::dataChanged, [&] { ++rowChanges; });
    QObject::connect(model.get(), &LauncherViewModel::selectedIndexChanged, [&] { ++selection; });
    QObject::connect(model.get(), &LauncherViewModel::queryChanged, [&] { ++query; });

    // The IDs and their order stay the same and only the second title differs, so the model
    // reports one changed row. A reset here would make the view rebuild its whole list.
    launcher.commands = {listCommand("app:mail", "Mail", "Application"), listCommand("app:maps", "Maps 2")};
    launcher.changed();
    EXPECT_EQ(resets, 0); // the same commands: only the changed row
    EXPECT_EQ(rowChanges, 1);
    EXPECT_EQ(title(1), "Maps 2");
    EXPECT_EQ(selection, 0);

    // Dropping "app:mail" changes which commands are listed, so this time the model resets. The
    // missing selection becomes -1, and selection and query signal once each.
    launcher.commands = {listCommand("app:maps", "Maps")};
    launcher.query = "map";
    launcher.selectedID = std::nullopt;
    launcher.changed();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->selectedIndex(), -1);
    EXPECT_EQ(selection, 1);
    EXPECT_EQ(query, 1);

    // Nothing was edited since the last call, so neither the reset count nor the query count may
    // grow.
    launcher.changed();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(query, 1);
}

TEST_F(LauncherViewModelTests, WritesTheQueryAndRunsAClickedRowAsAnIntent) {
    model->setQuery(QStringLiteral("mai"));
    EXPECT_EQ(launcher.writtenQueries, std::vector<std::string>{"mai"});

    // Rows count from zero, so row 1 is the second of the two commands and goes out as
    // ExecuteVisibleCommand{1}. Row 2 sends no intent and reports no completion, which keeps both
    // counts at one.
    model->activate(1);
    model->activate(2); // past the end: nothing
    ASSERT_EQ(launcher.intents.size(), 1U);
    EXPECT_EQ(launcher.intents.front(), LauncherKeyIntent(LauncherKeyIntents::ExecuteVisibleCommand{1}));
    EXPECT_EQ(completedCommands, 1);
}

TEST_F(LauncherViewModelTests, AnOpenPaletteReplacesTheListWithItsActionsUntilItCloses) {
    int resets = 0;
    int presentation = 0;
    QObject::connect(model.get(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(model.get(), &LauncherViewModel::presentationChanged, [&] { ++presentation; });

    openPalette();
    EXPECT_EQ(model->surface(), Surface::Menu);
    EXPECT_EQ(titles(), (std::vector<QString>{"Open", "Copy Path", "Show in Files"}));
    EXPECT_EQ(text(0, LauncherViewModel::ShortcutRole), "Return");
    // The shortcut was written as "Shift Cmd C": Cmd is shown as Ctrl, and the modifiers come out
    // with Ctrl first.
    EXPECT_EQ(text(1, LauncherViewModel::ShortcutRole), "Ctrl Shift C");
    EXPECT_EQ(text(2, LauncherViewModel::ShortcutRole), "");
    EXPECT_EQ(model->selectedIndex(), 1);
    EXPECT_EQ(model->heading(), "Maps");
    EXPECT_EQ(resets, 1);
    // Surface and heading both changed, yet one call to changed() signals the presentation once.
    EXPECT_EQ(presentation, 1);

    // Moving the highlight leaves the actions as they were, so the index goes from 1 to 2 while
    // the reset count stays at 1.
    launcher.menus.selectedPaletteActionID = "default:reveal";
    launcher.changed();
    EXPECT_EQ(model->selectedIndex(), 2);
    EXPECT_EQ(resets, 1);

    // Clearing the menus brings back the command list. Its selection comes from
    // launcher.selectedID, which the palette left alone, so the index is 1 again.
    launcher.menus = {};
    launcher.changed();
    EXPECT_EQ(model->surface(), Surface::Results);
    EXPECT_EQ(titles(), (std::vector<QString>{"Mail", "Maps"}));
    EXPECT_EQ(model->selectedIndex(), 1);
    EXPECT_EQ(model->heading(), "");
    EXPECT_EQ(resets, 2);
}

TEST_F(LauncherViewModelTests, AClickedMenuRowIsHighlightedThenConfirmedAsReturnDoes) {
    using namespace LauncherKeyIntents;
    openPalette();
    model->activate(0);
    // A click is sent as a relative move and a confirmation: clicked row 0 minus highlighted row 1
    // gives -1. The order matters, since Confirm acts on the highlighted row.
    EXPECT_EQ(launcher.intents, (std::vector<LauncherKeyIntent>{MoveSelection{-1}, Confirm{}}));

    launcher.intents.clear();
    model->activate(1); // already highlighted
    // The distance is 1 - 1 = 0, so no move is sent before the confirmation.
    EXPECT_EQ(launcher.intents, std::vector<LauncherKeyIntent>{Confirm{}});
    // Clearing the intents does not clear this counter: two from the first click and one from the
    // second make three.
    EXPECT_EQ(completedCommands, 3); // every intent carries the dismissal after a run

    launcher.intents.clear();
    launcher.menus.selectedPaletteActionID = std::nullopt; // nothing highlighted: the steps count from the top
    launcher.menus.paletteActions.pop_back();
    launcher.changed();
    // Two actions remain, so row 1 is still in range. With no highlight the distance is taken from
    // row 0, giving a move of 1.
    model->activate(1);
    EXPECT_EQ(launcher.intents, (std::vector<LauncherKeyIntent>{MoveSelection{1}, Confirm{}}));
}

TEST_F(LauncherViewModelTests, TheSystemMenuListsItsEntriesWithTheHighlightedOne) {
    launcher.menus.overlay = LauncherOverlay::systemMenu;
    launcher.menus.paletteContextTitle = "Maps"; // the palette's, not the menu's
    launcher.menus.systemMenuActions = {menuAction("system:settings", "Settings", LauncherKeyboardShortcut("Cmd ,")),
                                        menuAction("system:quit", "Quit Kestrovane")};
    // The overlay decides which actions and which highlight the model reads; here "system:quit" is
    // the second entry, hence index 1.
    launcher.menus.selectedSystemMenuActionID = "system:quit";
    launcher.changed();
    EXPECT_EQ(model->surface(), Surface::Menu);
    EXPECT_EQ(titles(), (std::vector<QString>{"Settings", "Quit Kestrovane"}));
    EXPECT_EQ(text(0, LauncherViewModel::ShortcutRole), "Ctrl ,");
    EXPECT_EQ(model->selectedIndex(), 1);
    EXPECT_EQ(model->heading(), "");
}

TEST_F(LauncherViewModelTests, ADetailDocumentShowsItsTitleAndTextAsWrittenInPlaceOfTheList) {
    // Holds Markdown marks, a code fence and an HTML tag, so any rendering or escaping on the way
    // to body() would show as a difference.
    const std::string text = "# Command Failed\n\n```\nexit status 2 <b>not bold</b>\n```";
    launcher.destination =
        DetailDestination{CommandDetailDocument{.id = "failure", .title = "Command Failed", .text = text}};
    launcher.changed();
    EXPECT_EQ(model->surface(), Surface::Detail);
    EXPECT_EQ(model->heading(), "Command Failed");
    EXPECT_EQ(model->body().toStdString(), text);
    // The fake still holds two commands and a selected ID; the detail surface hides them, leaving
    // no rows and no selection. Row 0 is therefore out of range for the activation below.
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_EQ(model->selectedIndex(), -1);
    model->activate(0);
    EXPECT_TRUE(launcher.intents.empty());

    openPalette(); // the palette of the document covers it
    EXPECT_EQ(model->surface(), Surface::Menu);
    EXPECT_EQ(model->heading(), "Maps");
    // The destination is still set, but the palette takes over the surface, heading and rows, and
    // the document's text is withheld.
    EXPECT_EQ(model->body(), "");
    EXPECT_EQ(model->rowCount(), 3);
}

TEST_F(LauncherViewModelTests, DestinationsItCannotDrawYetShowTheirTitleAndSayHowToGoBack) {
    const auto command = listCommand("tracking:1", "Parcel RR123");
    const CommandAuthDocument account{
        .providerName = "GitHub", .primaryActionTitle = "Connect", .primaryAction = CommandAction::Noop{}};
    // The heading comes from a different place in each case: a form's title, an account's provider
    // name, or the title of the command being tracked or previewed.
    const struct Case {
        LauncherDestination destination;
        const char* heading;
        const char* notice;
    } cases[] = {
        {FormDestination{
             CommandFormDocument{.id = "f", .title = "Create Issue", .submitAction = CommandAction::Noop{}}},
         "Create Issue", "This view cannot show forms yet. Press Escape to go back."},
        {AuthDestination{account}, "GitHub", "This view cannot show account connections yet. Press Escape to go back."},
        {TrackingDestination{command}, "Parcel RR123",
         "This view cannot show parcel tracking yet. Press Escape to go back."},
        {CameraDestination{listCommand("camera", "Camera")}, "Camera",
         "This view cannot show the camera preview yet. Press Escape to go back."},
    };
    // The destinations replace each other with no reset in between, so a heading or text left over
    // from the previous case would fail the next one.
    for (const auto& [destination, heading, notice] : cases) {
        SCOPED_TRACE(heading);
        launcher.destination = destination;
        launcher.changed();
        EXPECT_EQ(model->surface(), Surface::Notice);
        EXPECT_EQ(model->heading(), heading);
        EXPECT_EQ(model->body(), notice);
        EXPECT_EQ(model->rowCount(), 0);
    }
}

TEST_F(LauncherViewModelTests, AnOpenScopeTitlesItsListAndLendsTheSearchFieldItsPlaceholder) {
    // A scope keeps the Results surface and fills it from the launcher's commands; what it adds is
    // the heading. No scope placeholder is set yet, so the default one stays.
    launcher.destination = CommandScopeDestination{"Clipboard History"};
    launcher.commands = {listCommand("clipboard:1", "hello")};
    launcher.selectedID = "clipboard:1";
    launcher.changed();
    EXPECT_EQ(model->surface(), Surface::Results);
    EXPECT_EQ(model->heading(), "Clipboard History");
    EXPECT_EQ(titles(), std::vector<QString>{"hello"});
    EXPECT_EQ(model->selectedIndex(), 0);
    EXPECT_EQ(model->searchPlaceholder(), "Search for apps and commands...");

    // A scope without a title gives an empty heading, while its placeholder still replaces the
    // default.
    launcher.destination = CommandScopeDestination{std::nullopt};
    launcher.scopeSearchPlaceholder = "Search issues...";
    launcher.changed();
    EXPECT_EQ(model->heading(), "");
    EXPECT_EQ(model->searchPlaceholder(), "Search issues...");

    // The fake's scopeSearchPlaceholder is still set here, so the default text returns because the
    // scope has closed.
    launcher.destination = std::nullopt; // a placeholder is the scope's alone
    launcher.changed();
    EXPECT_EQ(model->searchPlaceholder(), "Search for apps and commands...");
}

TEST_F(LauncherViewModelTests, ShowsTheRunningCommandsFeedbackUntilItGoes) {
    int presentation = 0;
    QObject::connect(model.get(), &LauncherViewModel::presentationChanged, [&] { ++presentation; });
    using Phase = CommandExecutionFeedback::Phase;
    // The title is the same in all three rounds, so in the second and third the phase alone has to
    // trigger the signal.
    for (const auto& [phase, shown] :
         {std::pair{Phase::running, FeedbackPhase::Running}, std::pair{Phase::success, FeedbackPhase::Success},
          std::pair{Phase::failure, FeedbackPhase::Failure}}) {
        launcher.feedback = CommandExecutionFeedback{.id = "run", .phase = phase, .title = "Open Mail"};
        launcher.changed();
        EXPECT_EQ(model->feedbackPhase(), shown);
        EXPECT_EQ(model->feedbackTitle(), "Open Mail");
    }
    launcher.feedback = std::nullopt;
    launcher.changed();
    EXPECT_EQ(model->feedbackPhase(), FeedbackPhase::NoFeedback);
    EXPECT_EQ(model->feedbackTitle(), "");
    // Three phases and the removal make four signals. The status line keeps its text throughout.
    EXPECT_EQ(presentation, 4);
    EXPECT_EQ(model->statusText(), "412 commands indexed");
}

} // namespace
