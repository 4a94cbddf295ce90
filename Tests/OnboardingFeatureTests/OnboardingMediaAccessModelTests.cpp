/*
 * Tests the model that lists the supported media players and asks for permission to control them.
 * Starting fetches the list, a request is possible once it is loaded, and its answer updates that
 * player's status. The scripted clients hold each listing and request until the test answers it,
 * oldest first, so a test can stop, restart or destroy the model while an answer is still due.
 * Answers that belong to an earlier start must not change the state.
 */
#include "OnboardingFeature/OnboardingMediaAccessModel.hpp"

#include "ScriptedOnboardingClients.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;
using State = OnboardingMediaAccessState;
using Status = OnboardingPermissionStatus;

namespace {

constexpr const char* music = "com.apple.Music";
constexpr const char* spotify = "com.spotify.client";

class OnboardingMediaAccessModelTests : public ::testing::Test {
protected:
    OnboardingMediaAccessModelTests() {
        // The players can be set after the model is built because it fetches nothing before it is
        // started.
        clients.players = {player(music, Status::authorized), player(spotify, Status::notDetermined)};
    }

    // Started, with the players listed.
    void startLoaded() {
        model.start();
        clients.answerListing();
    }

    // Declared before the model, which is built from it and is destroyed first.
    ScriptedOnboardingClients clients;
    OnboardingMediaAccessModel model{clients.media()};
};

TEST_F(OnboardingMediaAccessModelTests, StartingTwiceFetchesTheListOnce) {
    int notifications = 0;
    const auto connection = model.changed().connect([&] { ++notifications; });
    model.start();
    model.start();
    EXPECT_EQ(clients.listings.size(), 1U);
    EXPECT_EQ(model.state(), State{State::Loading{}});
    clients.answerListing();
    EXPECT_EQ(model.state(), State{State::Loaded{clients.players}});
    EXPECT_EQ(notifications, 2); // started, then loaded: loading was already the state
}

TEST_F(OnboardingMediaAccessModelTests, AListingOfAnEarlierStartIsDropped) {
    model.start();
    model.stop();
    EXPECT_TRUE(clients.listings.front().first.isCancelled());
    model.start();
    // This answers the first start's listing. It is dropped although the model is loading again,
    // so being in the loading state is not enough to accept a list.
    clients.answerListing();
    EXPECT_EQ(model.state(), State{State::Loading{}});
    clients.players = {player(spotify, Status::partial)};
    clients.answerListing();
    EXPECT_EQ(model.state(), State{State::Loaded{clients.players}});
}

TEST_F(OnboardingMediaAccessModelTests, RequestsOutsideALoadedListDoNothing) {
    model.request(spotify); // not started
    model.start();
    model.request(spotify); // loading
    clients.answerListing();
    // The one call of the five that sends a request, as here the list is loaded and nothing is
    // running.
    model.request(spotify);
    model.request(spotify); // requesting
    model.request("org.example.unknown");
    EXPECT_EQ(clients.playerRequests.size(), 1U);
    // The extra parentheses are needed because the preprocessor does not treat braces as grouping
    // and would split the macro argument at the comma.
    EXPECT_EQ(model.state(), (State{State::Requesting{clients.players, spotify}}));
}

TEST_F(OnboardingMediaAccessModelTests, ARequestGoesByThePlayersStatus) {
    struct Case {
        Status status;
        std::size_t requests;
        int settingsOpened;
    };
    // An authorized player needs nothing, and a denied or restricted one opens the settings
    // instead of asking. Undecided and partial players are asked, which alone puts the model into
    // the requesting state.
    for (const auto& c : {Case{Status::authorized, 0, 0}, Case{Status::denied, 0, 1}, Case{Status::restricted, 0, 1},
                          Case{Status::notDetermined, 1, 0}, Case{Status::partial, 1, 0}}) {
        ScriptedOnboardingClients scripted;
        scripted.players = {player(music, c.status)};
        OnboardingMediaAccessModel subject(scripted.media());
        subject.start();
        scripted.answerListing();
        subject.request(music);
        EXPECT_EQ(scripted.playerRequests.size(), c.requests) << static_cast<int>(c.status);
        EXPECT_EQ(scripted.settingsOpened, c.settingsOpened) << static_cast<int>(c.status);
        EXPECT_EQ(subject.state().isRequesting(), c.requests == 1) << static_cast<int>(c.status);
    }
}

TEST_F(OnboardingMediaAccessModelTests, TheAnswerUpdatesOnlyThatPlayerAndPartialCanBeAskedAgain) {
    startLoaded();
    model.request(spotify);
    clients.answerPlayerRequest(Status::partial);
    const std::vector expected = {player(music, Status::authorized), player(spotify, Status::partial)};
    EXPECT_EQ(model.state(), State{State::Loaded{expected}});
    // Partial is not final: the same player can be asked again, and the new answer replaces the
    // old one.
    model.request(spotify);
    clients.answerPlayerRequest(Status::authorized);
    EXPECT_EQ(model.state().applications().back().status, Status::authorized);
}

TEST_F(OnboardingMediaAccessModelTests, StoppingDuringARequestKeepsTheOldStatusAndDropsTheAnswer) {
    startLoaded();
    model.request(spotify);
    model.stop();
    // Stopping leaves the requesting state at once and shows the list with the status from before
    // the request.
    EXPECT_EQ(model.state(), State{State::Loaded{clients.players}});
    clients.answerPlayerRequest(Status::authorized);
    EXPECT_EQ(model.state(), State{State::Loaded{clients.players}});
    EXPECT_FALSE(model.isStarted());
}

TEST_F(OnboardingMediaAccessModelTests, AStaleAnswerOfAnEarlierGenerationIsDropped) {
    startLoaded();
    model.request(spotify);
    model.stop();
    model.start();
    clients.answerListing();
    model.request(spotify);
    // Both requests are for the same player, so the player's id cannot tell their answers apart;
    // what counts is the start they belong to. If this answer were taken, the second request would
    // seem settled while still open.
    clients.answerPlayerRequest(Status::authorized); // the first request's answer
    EXPECT_EQ(model.state(), (State{State::Requesting{clients.players, spotify}}));
    clients.answerPlayerRequest(Status::partial);
    EXPECT_EQ(model.state().applications().back().status, Status::partial);
}

TEST_F(OnboardingMediaAccessModelTests, ReloadWaitsForARequestOtherwiseFetchesAgain) {
    startLoaded();
    model.request(spotify);
    // A reload during a request neither fetches nor leaves the requesting state, so the pending
    // answer still finds its list.
    model.reload();
    EXPECT_TRUE(model.state().isRequesting());
    EXPECT_TRUE(clients.listings.empty());
    clients.answerPlayerRequest(Status::authorized);
    model.reload();
    EXPECT_EQ(model.state(), State{State::Loading{}});
    clients.players.clear();
    clients.answerListing();
    // An empty list is a loaded state of its own, not a return to loading.
    EXPECT_EQ(model.state(), State{State::Loaded{}}); // no supported player installed
}

TEST_F(OnboardingMediaAccessModelTests, AnAnswerAfterTheModelIsGoneIsDropped) {
    ScriptedOnboardingClients scripted;
    {
        OnboardingMediaAccessModel subject(scripted.media());
        subject.start();
    }
    // The clients outlive the inner scope and still hold the listing's completion. There is no
    // state left to compare, so the test passes by getting through this call.
    scripted.answerListing(); // must not reach the destroyed model
    SUCCEED();
}

} // namespace
