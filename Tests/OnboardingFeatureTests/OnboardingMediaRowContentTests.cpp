/*
 * Tests how one player's row is derived from its permission status and the state of the whole
 * list. The status picks the text and the control. While a request runs, the row it belongs to
 * shows progress and the other rows can't start a second one.
 */
#include "OnboardingFeature/OnboardingMediaRowContent.hpp"

#include "ScriptedOnboardingClients.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;
using Control = OnboardingMediaRowContent::Control;
using State = OnboardingMediaAccessState;
using Status = OnboardingPermissionStatus;

TEST(OnboardingMediaRowContentTests, EachStatusShowsItsLineAndControl) {
    struct Case {
        Status status;
        OnboardingMediaRowContent row;
    };
    for (const auto& c : {
             // Denied and restricted share a row that leads to the settings, since asking again is
             // not offered there. Partial is worded as a failed connection and keeps the Allow
             // button, in line with the access model, which sends a new request for that status.
             Case{Status::notDetermined,
                  {"Allow playback controls", Control::allowButton, "Allow", "Allow control of Spotify", true}},
             Case{Status::authorized, {"Connected", Control::checkmark, "", "Connected", true}},
             Case{Status::denied,
                  {"Enable in Automation settings", Control::settingsButton, "Settings",
                   "Open Automation settings for Spotify", true}},
             Case{Status::restricted,
                  {"Enable in Automation settings", Control::settingsButton, "Settings",
                   "Open Automation settings for Spotify", true}},
             Case{Status::partial,
                  {"Couldn\u2019t connect. Try again.", Control::allowButton, "Allow", "Allow control of Spotify",
                   true}},
         }) {
        const auto spotify = player("com.spotify.client", c.status);
        EXPECT_EQ(OnboardingMediaRowContent::of(spotify, State{State::Loaded{{spotify}}}), c.row)
            << static_cast<int>(c.status);
    }
}

TEST(OnboardingMediaRowContentTests, DuringARequestItsRowSpinsTheOthersAreDisabledAndConnectedStays) {
    const auto music = player("com.apple.Music", Status::authorized);
    const auto spotify = player("com.spotify.client", Status::notDetermined);
    const auto other = player("org.example.Player.desktop", Status::partial);
    // The second value is the id of the player being asked; the row with that id shows progress.
    // An authorized row keeps its checkmark, while the partial one, otherwise offering Allow, is
    // disabled until the request ends.
    const State requesting{State::Requesting{{music, spotify, other}, spotify.id}};
    EXPECT_EQ(OnboardingMediaRowContent::of(music, requesting).control, Control::checkmark);
    EXPECT_EQ(OnboardingMediaRowContent::of(spotify, requesting).control, Control::progress);
    EXPECT_FALSE(OnboardingMediaRowContent::of(other, requesting).isControlEnabled);
}
