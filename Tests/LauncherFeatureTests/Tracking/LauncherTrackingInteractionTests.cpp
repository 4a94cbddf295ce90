/*
 * Runs tracking actions through the interaction handler, backed by a real coordinator on fake
 * clients, and checks the form, status message, stored packages and flow events that result. The
 * handler reaches the coordinator through the callbacks in `tracking` and reports to the
 * surrounding flow through `sink`. Saving and renaming take two runs of the same action: the first
 * opens a form, and the second, while that form is open, submits its values. The `packages` and
 * `writesFail` members in `clients.shared` let a test set what the store holds and whether writes
 * succeed.
 */
#include "LauncherFeature/Tracking/LauncherTrackingInteractionHandler.hpp"

#include "LauncherFeature/Interaction/LauncherCommandFlow.hpp"
#include "LauncherFeature/Interaction/LauncherExtensionClients.hpp"
#include "LauncherFeature/Interaction/LauncherStatusSession.hpp"
#include "LauncherFeature/Navigation/LauncherCommandScopeSession.hpp"
#include "LauncherFeature/Navigation/LauncherDestinationSession.hpp"
#include "LauncherFeature/Tracking/LauncherTrackingCoordinator.hpp"
#include "Support/ManualExecutor.hpp"
#include "TrackingFeatureTests/TrackingTestSupport.hpp"

#include <gtest/gtest.h>

namespace kestrovane {
namespace {

using namespace std::chrono_literals;
using FlowEvent = LauncherCommandFlowEvent;

class LauncherTrackingInteractionTest : public ::testing::Test {
protected:
    LauncherTrackingInteractionTest() {
        sink.handler = [this](const FlowEvent& event) { flowEvents.push_back(event); };
    }

    // Returns whether the handler took the action. The recorded events are cleared first, so
    // expectations see the events of the latest run alone. `context` carries the command the
    // action was started from, which opening the details of an unsaved number needs.
    bool run(const CommandAction& action, const std::optional<LauncherCommand>& context = std::nullopt) {
        flowEvents.clear();
        return handler.apply(action, context);
    }
    // Presents the action's form unless it is open, then submits it with the given values.
    void submit(const CommandAction& action, std::optional<std::string> name) {
        // Running an action whose own form is already open submits it, so the form is opened here
        // only when none, or another action's, is showing. In the rename test the form is open
        // before the first case, and this step is skipped.
        if (const auto form = destinations.formDocument(); !form || form->submitAction != action) {
            ASSERT_TRUE(run(action));
        }
        ASSERT_TRUE(destinations.formDocument());
        // Without a name the submitted values hold no "name" entry at all, which is not the same
        // as an empty name.
        if (name) {
            destinations.setFormValues({{"name", *name}});
        } else {
            destinations.setFormValues({});
        }
        ASSERT_TRUE(run(action));
    }
    // Stores the package under the fixed ID P1, which the rename and remove actions refer to, then
    // reloads so that the coordinator picks it up.
    void savePackage(std::optional<std::string> name) {
        clients.savePackage("P1", number, std::move(name));
        coordinator->reloadSavedPackages(true);
    }

    FakeClock clock;
    ManualExecutor main{clock};
    tracking_test::FakeTrackingClients clients;
    std::unique_ptr<LauncherTrackingCoordinator> coordinator =
        LauncherTrackingCoordinator::make(clients.clients(), 48, main, clock, 300s);
    LauncherTrackingInteractionCoordinator tracking{{
        .request = [this](std::string_view text) { return coordinator->requestForTrackingNumber(text); },
        .packageByID = [this](std::string_view id) { return coordinator->savedPackageByID(id); },
        .packageByNumber = [this](std::string_view text) { return coordinator->packageForTrackingNumber(text); },
        .command = [this](const SavedTrackingPackage& package) { return coordinator->packageCommand(package); },
        .save = [this](std::string_view text,
                       const std::optional<std::string>& name) { return coordinator->save(text, name); },
        .rename = [this](std::string_view id, std::string_view name) { return coordinator->rename(id, name); },
        .remove = [this](std::string_view id) { return coordinator->remove(id); },
    }};
    LauncherDestinationSession destinations;
    LauncherStatusSession status{"Ready"};
    LauncherCommandScopeSession scope{std::make_shared<LauncherScopeEventSink>()};
    const LauncherExtensionInputClient input = LauncherExtensionInputClient::inert();
    LauncherCommandFlowEventSink sink;
    std::vector<FlowEvent> flowEvents;
    // The handler is wired to the sessions and the sink above, so it has to be declared after
    // them: members are constructed in declaration order.
    LauncherTrackingInteractionHandler handler{{.tracking = tracking,
                                                .destinations = destinations,
                                                .status = status,
                                                .scope = scope,
                                                .extensionInput = input,
                                                .events = sink,
                                                .carrierPage = TrackingNumberParser::trackingPageURL}};
    const std::string number = "RR123456789AR";
    // `number` must be declared before this member, because its text is copied into the action
    // during construction.
    const CommandAction save = CommandAction::SaveTracking{number, std::nullopt};
    const CommandAction rename = CommandAction::RenameSavedTracking{"P1"};
};

TEST_F(LauncherTrackingInteractionTest, SavePresentsANameFormTitledByWhetherTheNumberIsSaved) {
    struct Case {
        std::optional<std::string> savedName;
        std::string title;
        std::string defaultName;
    };
    // The saved name " Box " is padded to show that the form's default is trimmed to "Box". Its
    // being saved also changes the title from "Save Tracking" to "Update Tracking".
    for (const auto& c : {Case{std::nullopt, "Save Tracking", ""}, Case{" Box ", "Update Tracking", "Box"}}) {
        SCOPED_TRACE(c.title);
        // A form left open by the previous case has the same submit action, so without closing it
        // the next run would submit that form instead of presenting a new one.
        destinations.closeForm(true);
        clients.shared->packages.clear();
        if (c.savedName) {
            savePackage(c.savedName);
        }
        ASSERT_TRUE(run(save));
        const auto form = destinations.formDocument().value();
        EXPECT_EQ(form.title, c.title);
        // The description shows the number grouped: RR123456789AR becomes RR-123456789-AR.
        EXPECT_EQ(form.description, "Name for RR-123456789-AR");
        EXPECT_EQ(form.submitTitle, "Save");
        EXPECT_EQ(form.systemImage, "shippingbox.fill");
        EXPECT_EQ(form.submitAction, save);
        ASSERT_EQ(form.fields.size(), 1u);
        EXPECT_EQ(form.fields[0].id, "name");
        EXPECT_EQ(form.fields[0].placeholder, "Package name");
        EXPECT_EQ(form.fields[0].defaultValue, c.defaultName);
        // The inert input client proposes nothing: the field's default stands.
        EXPECT_EQ(destinations.formValues(), (LauncherDestinationSession::FormValues{{"name", c.defaultName}}));
        // Presenting the form writes nothing, so the actions are closed but no refresh is sent.
        EXPECT_EQ(flowEvents, std::vector<FlowEvent>{FlowEvent::CloseActions{}});
    }
}

TEST_F(LauncherTrackingInteractionTest, SubmittingTheSaveFormReportsWhatTheStoreDid) {
    struct Case {
        std::string name;
        CommandAction action;
        std::optional<std::string> formName;
        bool writesFail;
        std::string status;
    };
    // A missing name field still saves: the status then falls back to the grouped number and the
    // stored name stays empty. The number "12" opens a form like any other and is rejected only on
    // submit.
    const std::vector<Case> cases{
        {"named", save, "Box", false, "Saved Box"},
        {"field missing", save, std::nullopt, false, "Saved RR-123456789-AR"},
        {"store refuses", save, "Box", true, "Could not save tracking"},
        {"invalid number", CommandAction::SaveTracking{"12", std::nullopt}, "Box", false, "Invalid tracking code"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clients.shared->packages.clear();
        clients.shared->writesFail = c.writesFail;
        submit(c.action, c.formName);
        EXPECT_EQ(status.message(), c.status);
        // Success is read off the expected status: "Saved Box" starts with "Saved", while "Could
        // not save tracking" and "Invalid tracking code" do not.
        const bool saved = c.status.starts_with("Saved");
        // A successful save closes the form; a refused write or an invalid number leaves it open.
        EXPECT_EQ(destinations.formDocument().has_value(), !saved);
        if (saved) {
            EXPECT_EQ(clients.shared->packages.at(0).name, c.formName);
            // The order counts: the refresh is sent before the actions are closed.
            EXPECT_EQ(flowEvents,
                      (std::vector<FlowEvent>{FlowEvent::RefreshVisible{false}, FlowEvent::CloseActions{}}));
        }
    }
}

TEST_F(LauncherTrackingInteractionTest, AnUneditedUpdateFormKeepsTheSavedName) {
    savePackage("Box");
    // The first run fills the form with the saved name, and the second submits those values
    // untouched.
    ASSERT_TRUE(run(save));
    ASSERT_TRUE(run(save));
    EXPECT_EQ(status.message(), "Saved Box");
    EXPECT_EQ(clients.shared->packages.at(0).name, "Box");
}

TEST_F(LauncherTrackingInteractionTest, RenameReportsTheNewNameOrWhyItFailed) {
    // With no saved P1 the action still counts as handled, so the result is true and the miss
    // shows only in the status.
    EXPECT_TRUE(run(rename));
    EXPECT_EQ(status.message(), "Tracking not found");

    savePackage("Box");
    ASSERT_TRUE(run(rename));
    EXPECT_EQ(destinations.formDocument()->title, "Rename Tracking");
    EXPECT_EQ(destinations.formDocument()->fields[0].defaultValue, "Box");

    struct Case {
        std::optional<std::string> formName;
        bool writesFail;
        std::string status;
    };
    // When the name field is missing, the status falls back to the plain number, RR123456789AR,
    // and not to the grouped form that saving uses.
    for (const auto& c : {Case{"Gift", false, "Renamed Gift"}, Case{std::nullopt, false, "Renamed RR123456789AR"},
                          Case{"Other", true, "Could not rename tracking"}}) {
        SCOPED_TRACE(c.status);
        clients.shared->writesFail = c.writesFail;
        submit(rename, c.formName);
        EXPECT_EQ(status.message(), c.status);
    }
    // The last case left writes failing. They are turned on again so that the next failure comes
    // from the missing parcel and not from a refused write.
    clients.shared->writesFail = false;
    clients.shared->packages.clear();
    // The store was emptied without a reload. `submit` insists on an open form, so the parcel is
    // found missing at submission, not when the form is presented.
    submit(rename, "Gift");
    EXPECT_EQ(status.message(), "Tracking not found");
}

TEST_F(LauncherTrackingInteractionTest, RemovingClearsTheOpenedParcelOnlyWhenItIsTheRemovedOne) {
    struct Case {
        std::string expandedID;
        bool writesFail;
        std::string status;
        bool clears;
    };
    // Clearing needs both a successful removal and a match with the expanded ID. P1 is removed
    // each time: it clears when P1 is expanded, not when P2 is, and not when the write fails.
    for (const auto& c :
         {Case{"saved-tracking:P1", false, "Removed Box", true}, Case{"saved-tracking:P2", false, "Removed Box", false},
          Case{"saved-tracking:P1", true, "Could not remove tracking", false}}) {
        SCOPED_TRACE(c.expandedID + c.status);
        clients.shared->packages.clear();
        clients.shared->writesFail = false;
        savePackage("Box");
        const auto command = *coordinator->packageCommand(*coordinator->savedPackageByID("P1"));
        destinations.openTracking(command, number);
        // The opened command is P1's in every case, so only this expanded ID tells the first two
        // cases apart. It is set after opening so that the case's value is the one that stands.
        destinations.setExpandedTracking(c.expandedID, number);
        // Failure is switched on only once the parcel is stored and opened, so that it affects the
        // removal.
        clients.shared->writesFail = c.writesFail;

        ASSERT_TRUE(run(CommandAction::RemoveSavedTracking{"P1"}));
        EXPECT_EQ(status.message(), c.status);
        EXPECT_EQ(destinations.openedTrackingCommand().has_value(), !c.clears);
        EXPECT_EQ(destinations.expandedTrackingCommandID().has_value(), !c.clears);
        EXPECT_EQ(clients.shared->packages.empty(), !c.writesFail);
    }
    clients.shared->writesFail = false;
    // Removing an unknown ID is no error: the status drops the name and a refresh is still sent.
    ASSERT_TRUE(run(CommandAction::RemoveSavedTracking{"missing"}));
    EXPECT_EQ(status.message(), "Removed tracking");
    EXPECT_EQ(flowEvents, std::vector<FlowEvent>{FlowEvent::RefreshVisible{true}});
}

TEST_F(LauncherTrackingInteractionTest, OpeningDetailsFindsTheParcelsCommand) {
    const CommandAction open = CommandAction::OpenTrackingDetails{number};
    coordinator->setActiveQuery(number, true);
    const auto typed = *coordinator->queryCommand(number);

    // The number has a typed command in the coordinator, but no parcel is saved and no context is
    // given, so the handler does not find it.
    EXPECT_TRUE(run(open));
    EXPECT_EQ(status.message(), "Tracking not found");

    // Given the typed command as context, the handler opens that one, and the status names the
    // carrier because the parcel has no name of its own.
    ASSERT_TRUE(run(open, typed));
    EXPECT_EQ(status.message(), "Opened Correo Argentino");
    EXPECT_EQ(destinations.openedTrackingCommand(), typed);
    EXPECT_EQ(destinations.expandedTrackingNumber(), number);
    // The actions close and the query is cleared before the command is selected; the comparison
    // fixes this order.
    EXPECT_EQ(flowEvents, (std::vector<FlowEvent>{FlowEvent::CloseActions{}, FlowEvent::ClearQueryBehindTracking{},
                                                  FlowEvent::SelectCommand{typed}}));

    // Once saved, the parcel is found by its number without any context, and its name replaces the
    // carrier's in the status.
    savePackage("Box");
    ASSERT_TRUE(run(open));
    EXPECT_EQ(status.message(), "Opened Box");
}

TEST_F(LauncherTrackingInteractionTest, OtherActionsAreLeftToTheFlow) {
    // False tells the caller that the action is still to be carried out, so neither the status nor
    // the events may have changed.
    EXPECT_FALSE(run(CommandAction::CopyToClipboard{"x"}));
    EXPECT_EQ(status.message(), "Ready");
    EXPECT_TRUE(flowEvents.empty());
}

TEST_F(LauncherTrackingInteractionTest, TheCarrierActionOpensTheTrackingPageAndCloses) {
    const auto action = handler.openCarrierAction(number);
    EXPECT_EQ(action.id, "tracking:open-correo");
    EXPECT_EQ(action.title, "Open Correo Argentino");
    EXPECT_EQ(action.subtitle, number);
    EXPECT_EQ(action.systemImage, "safari");
    // The expected address comes from the same function the handler was given as `carrierPage`, so
    // this checks that the number is passed through it, not how the address is built.
    EXPECT_EQ(action.commandAction, CommandAction(URLLaunch{TrackingNumberParser::trackingPageURL(number)}));
    EXPECT_TRUE(action.dismissesLauncher);
    EXPECT_FALSE(action.shortcut);
}

} // namespace
} // namespace kestrovane
