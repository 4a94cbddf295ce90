/*
 * Tests the onboarding flow through its steps welcome, calendar, location and media, together with
 * the button titles and notes drawn from it. The primary action either asks for the current step's
 * permission or moves on, and on the last step it finishes. A grant moves the flow on by itself,
 * while a refusal usually keeps the step until the next press. The media step runs a model of its
 * own, started on entering and stopped on leaving or finishing. The scripted clients hold
 * permission answers until the test gives them, and counters record the index refresh and finish
 * callbacks.
 */
#include "OnboardingFeature/OnboardingModel.hpp"

#include "OnboardingFeature/OnboardingStepContent.hpp"
#include "ScriptedOnboardingClients.hpp"

#include <gtest/gtest.h>

#include <memory>

using namespace kestrovane;
using namespace kestrovane::test;
using Status = OnboardingPermissionStatus;
using Step = OnboardingStep;

namespace {

class OnboardingModelTests : public ::testing::Test {
protected:
    OnboardingModelTests() { clients.players = {player("com.spotify.client", Status::notDetermined)}; }

    // Replaces and destroys any earlier model, so a reference from a previous call must not be
    // used afterwards. The two counters carry on; they are not reset here.
    OnboardingModel& makeModel() {
        model = std::make_unique<OnboardingModel>(
            clients.permissions(), clients.media(), [this] { ++indexRefreshes; }, [this] { ++finishes; });
        return *model;
    }

    ScriptedOnboardingClients clients;
    std::unique_ptr<OnboardingModel> model;
    int indexRefreshes = 0;
    int finishes = 0;
};

TEST_F(OnboardingModelTests, AFirstRunGrantsEverythingAndFinishesOnce) {
    auto& subject = makeModel();
    subject.primaryAction();
    EXPECT_EQ(subject.step(), Step::calendar);
    subject.primaryAction();
    ASSERT_EQ(clients.calendarRequests.size(), 1U);
    clients.answerCalendar(true, Status::authorized);
    EXPECT_EQ(indexRefreshes, 1);
    EXPECT_EQ(subject.step(), Step::location);
    subject.primaryAction();
    clients.answerLocation(true, Status::authorized);
    EXPECT_EQ(subject.step(), Step::media);
    EXPECT_TRUE(subject.media().isStarted());
    clients.answerListing();
    // Finishing needs no player to be connected: the only one listed is still undecided.
    subject.primaryAction();
    EXPECT_FALSE(subject.media().isStarted());
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(indexRefreshes, 1); // the location request refreshes nothing
}

TEST_F(OnboardingModelTests, ARefusedCalendarStaysShowsTheStatusAndMovesOnNextTime) {
    auto& subject = makeModel();
    subject.setStep(Step::calendar);
    subject.primaryAction();
    clients.answerCalendar(false, Status::denied);
    EXPECT_EQ(subject.step(), Step::calendar);
    EXPECT_EQ(subject.calendarStatus(), Status::denied);
    EXPECT_FALSE(subject.isRequestingCalendar());
    // The index is refreshed after a calendar answer even when access was refused.
    EXPECT_EQ(indexRefreshes, 1);
    // The status is now denied, so there is nothing left to ask and the same button moves on.
    subject.primaryAction();
    EXPECT_EQ(subject.step(), Step::location);
}

TEST_F(OnboardingModelTests, ThePrimaryActionAsksOnlyForAnUndecidedStatus) {
    struct Case {
        Step step;
        Status status;
        std::size_t requests;
        Step after;
    };
    // Partial differs by step: with the calendar it is enough to move on, while location asks
    // again. Where a request goes out it is left unanswered, so the step stays as it was.
    for (const auto& c : {
             Case{Step::calendar, Status::notDetermined, 1, Step::calendar},
             Case{Step::calendar, Status::partial, 0, Step::location},
             Case{Step::calendar, Status::restricted, 0, Step::location},
             Case{Step::location, Status::notDetermined, 1, Step::location},
             Case{Step::location, Status::partial, 1, Step::location},
             Case{Step::location, Status::denied, 0, Step::media},
             Case{Step::location, Status::authorized, 0, Step::media},
         }) {
        clients = {};
        // Set before the model is built, so that it starts out from these statuses.
        clients.calendar = clients.location = c.status;
        auto& subject = makeModel();
        subject.setStep(c.step);
        subject.primaryAction();
        if (c.requests > 0) {
            subject.primaryAction(); // a second press while the request runs starts nothing
        }
        EXPECT_EQ(clients.calendarRequests.size() + clients.locationRequests.size(), c.requests)
            << static_cast<int>(c.step) << " " << static_cast<int>(c.status);
        EXPECT_EQ(subject.step(), c.after) << static_cast<int>(c.step) << " " << static_cast<int>(c.status);
    }
}

TEST_F(OnboardingModelTests, ALocationRefusalThatNowReadsAuthorizedMovesOn) {
    auto& subject = makeModel();
    subject.setStep(Step::location);
    subject.primaryAction();
    // The answer says refused, but the status read afterwards says authorized, and that is enough
    // to move on.
    clients.answerLocation(false, Status::authorized);
    EXPECT_EQ(subject.step(), Step::media);

    // Back to undecided, so that the second model asks again instead of moving straight on.
    clients.location = Status::notDetermined;
    auto& refused = makeModel();
    refused.setStep(Step::location);
    refused.primaryAction();
    clients.answerLocation(false, Status::denied);
    EXPECT_EQ(refused.step(), Step::location);
}

TEST_F(OnboardingModelTests, StoppingDropsTheRequestsAndTheirLateAnswers) {
    auto& subject = makeModel();
    subject.setStep(Step::calendar);
    subject.primaryAction();
    subject.stop();
    EXPECT_FALSE(subject.isRequestingCalendar());
    EXPECT_FALSE(subject.isBusy());
    // After the stop this late grant must change nothing: not the status, not the step, and no
    // index refresh.
    clients.answerCalendar(true, Status::authorized);
    EXPECT_EQ(subject.calendarStatus(), Status::notDetermined);
    EXPECT_EQ(subject.step(), Step::calendar);
    EXPECT_EQ(indexRefreshes, 0);
}

TEST_F(OnboardingModelTests, AnAnswerAfterTheModelIsGoneIsDropped) {
    makeModel().setStep(Step::calendar);
    model->primaryAction();
    model.reset();
    // The request's completion outlives the model. The unchanged counter shows that it did not get
    // as far as the refresh callback.
    clients.answerCalendar(true, Status::authorized);
    EXPECT_EQ(indexRefreshes, 0);
}

TEST_F(OnboardingModelTests, AGrantArrivingAfterTheUserMovedStillMovesTheStep) {
    auto& subject = makeModel();
    subject.setStep(Step::calendar);
    subject.primaryAction();
    subject.setStep(Step::welcome);
    // The step after the granted permission is taken, not the one after the current step: from
    // welcome that would be calendar, but the flow goes to location.
    clients.answerCalendar(true, Status::authorized);
    EXPECT_EQ(subject.step(), Step::location);

    subject.primaryAction();
    subject.setStep(Step::calendar);
    // Likewise the location grant leads to media although the user had gone back to the calendar.
    clients.answerLocation(true, Status::authorized);
    EXPECT_EQ(subject.step(), Step::media);
}

TEST_F(OnboardingModelTests, LeavingTheMusicStepStopsItsModelAndComingBackReloads) {
    auto& subject = makeModel();
    subject.setStep(Step::media);
    clients.answerListing();
    subject.setStep(Step::calendar);
    EXPECT_FALSE(subject.media().isStarted());
    subject.setStep(Step::media);
    // Coming back does not reuse the list loaded before. The first listing was already answered,
    // so the one now waiting belongs to the second visit.
    EXPECT_TRUE(subject.media().state().isLoading());
    EXPECT_EQ(clients.listings.size(), 1U);
}

TEST_F(OnboardingModelTests, APlayerRequestMakesTheLastStepBusyAndHoldsTheFinish) {
    auto& subject = makeModel();
    subject.setStep(Step::media);
    clients.answerListing();
    subject.media().request("com.spotify.client");
    EXPECT_TRUE(subject.isBusy());
    // While a player request runs, the press is ignored rather than remembered: finishing takes
    // another press after the answer.
    subject.primaryAction();
    EXPECT_EQ(finishes, 0);
    clients.answerPlayerRequest(Status::authorized);
    EXPECT_FALSE(subject.isBusy());
    subject.primaryAction();
    EXPECT_EQ(finishes, 1);
}

TEST_F(OnboardingModelTests, BusyAndTheButtonTitleFollowTheStepAndItsRequest) {
    struct Case {
        Step step;
        Status status;
        bool requesting;
        const char* title;
        bool busy;
    };
    // The title follows the same rule as the action: it offers the permission when a press would
    // ask for it and says Continue when a press would move on. Hence partial reads Continue for
    // the calendar but still offers local weather for location. A running request makes the model
    // busy and replaces the title.
    for (const auto& c : {
             Case{Step::welcome, Status::notDetermined, false, "Get started", false},
             Case{Step::calendar, Status::notDetermined, false, "Connect calendar", false},
             Case{Step::calendar, Status::notDetermined, true, "Requesting\u2026", true},
             Case{Step::calendar, Status::denied, false, "Continue", false},
             Case{Step::calendar, Status::partial, false, "Continue", false},
             Case{Step::location, Status::notDetermined, false, "Enable local weather", false},
             Case{Step::location, Status::partial, false, "Enable local weather", false},
             Case{Step::location, Status::partial, true, "Requesting\u2026", true},
             Case{Step::location, Status::denied, false, "Continue", false},
             Case{Step::location, Status::restricted, false, "Continue", false},
             Case{Step::media, Status::notDetermined, false, "Continue", false},
         }) {
        clients = {};
        clients.calendar = clients.location = c.status;
        auto& subject = makeModel();
        subject.setStep(c.step);
        if (c.requesting) {
            // Starts a request and leaves it unanswered, which is what makes the step busy.
            subject.primaryAction();
        }
        EXPECT_EQ(OnboardingStepContent::primaryButtonTitle(subject), c.title) << static_cast<int>(c.step);
        EXPECT_EQ(subject.isBusy(), c.busy) << static_cast<int>(c.step);
    }
}

TEST_F(OnboardingModelTests, TheLocationStepSaysWhyItMovesOnWithoutLocalWeather) {
    auto& subject = makeModel();
    subject.setStep(Step::location);
    EXPECT_EQ(OnboardingStepContent::statusNote(subject), "") << "nothing asked yet";
    subject.primaryAction();
    EXPECT_EQ(OnboardingStepContent::statusNote(subject), "") << "nothing to say while the desktop is asked";
    // Restricted on this step is explained as a missing location service, whereas denied gets a
    // different note, checked below.
    clients.answerLocation(false, Status::restricted);
    EXPECT_EQ(OnboardingStepContent::primaryButtonTitle(subject), "Continue");
    EXPECT_EQ(OnboardingStepContent::statusNote(subject),
              "No location service is running on this computer, so local weather stays off. Install GeoClue to use "
              "it later.");
    clients.location = Status::denied;
    // The status was changed behind the model's back, so it has to read it again before the note
    // can follow.
    subject.refreshStatuses();
    EXPECT_NE(OnboardingStepContent::statusNote(subject).find("Location access was not given"), std::string::npos);
    subject.setStep(Step::calendar);
    EXPECT_EQ(OnboardingStepContent::statusNote(subject), "") << "only the location step has one";
}

// Settings that could not be read bring onboarding back; its first page says why.
TEST_F(OnboardingModelTests, TheWelcomeStepSaysWhySetupStartsAgainWhenTheSettingsWereLost) {
    struct Case {
        const char* name;
        std::optional<std::string> keptSettingsFolder;
        Step step;
        std::string note;
    };
    // The note needs both a folder where the damaged file was kept and the welcome step; without
    // either it is empty. The folder is repeated in the text as given.
    const std::vector<Case> cases = {
        {"a first run", std::nullopt, Step::welcome, ""},
        {"settings lost", "~/.config/kestrovane", Step::welcome,
         "Your settings could not be read, so setup starts again. The damaged file was kept in "
         "~/.config/kestrovane."},
        {"settings lost, a later step", "~/.config/kestrovane", Step::calendar, ""},
    };
    for (const auto& item : cases) {
        OnboardingModel subject(
            clients.permissions(), clients.media(), [] {}, [] {}, item.keptSettingsFolder);
        subject.setStep(item.step);
        EXPECT_EQ(OnboardingStepContent::statusNote(subject), item.note) << item.name;
    }
}

TEST_F(OnboardingModelTests, ObserversHearOnlyChanges) {
    auto& subject = makeModel();
    int notifications = 0;
    const auto connection = subject.changed().connect([&] { ++notifications; });
    // Neither rereading equal statuses nor setting the step already shown counts as a change, so
    // observers are not called.
    subject.refreshStatuses();
    subject.setStep(Step::welcome);
    EXPECT_EQ(notifications, 0);
    clients.calendar = Status::authorized;
    // One refresh that finds a new status notifies once.
    subject.refreshStatuses();
    EXPECT_EQ(notifications, 1);
}

TEST(OnboardingStepTests, RawValuesOutsideTheStepsMakeNone) {
    EXPECT_EQ(onboardingStep(0), Step::welcome);
    // Steps are numbered 0 to 3. A number outside that range gives no step, so a raw value can be
    // converted without checking it first.
    EXPECT_EQ(onboardingStep(3), Step::media);
    EXPECT_EQ(onboardingStep(-1), std::nullopt);
    EXPECT_EQ(onboardingStep(4), std::nullopt);
}

} // namespace
