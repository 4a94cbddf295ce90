/*
 * Stands in for the calendar, location and media player access that onboarding asks for, with the
 * test deciding when each answer comes. The clients from permissions() and media() park each
 * completion in a queue instead of calling it. An answer method then takes the oldest completion
 * out and calls it, so a test can look at the waiting state in between. The lambdas capture
 * `this`, so the struct must stay at its address and outlive both clients.
 */
#pragma once

#include "OnboardingFeature/OnboardingMediaAccessClient.hpp"
#include "OnboardingFeature/OnboardingPermissionsClient.hpp"

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace kestrovane::test {

// Onboarding's clients whose answers arrive when the test gives them.
struct ScriptedOnboardingClients {
    OnboardingPermissionStatus calendar = OnboardingPermissionStatus::notDetermined;
    OnboardingPermissionStatus location = OnboardingPermissionStatus::notDetermined;
    // Requests wait here in the order they were made. The answer methods read front() unchecked,
    // so a request must be waiting before one is called.
    std::deque<OnboardingPermissionsClient::Completion> calendarRequests;
    std::deque<OnboardingPermissionsClient::Completion> locationRequests;

    std::vector<OnboardingMediaApplication> players;
    // The token is kept beside the completion so that a test can see whether the listing was
    // cancelled; answerListing() answers without looking at it.
    std::deque<std::pair<CancellationToken, OnboardingMediaAccessClient::ApplicationsCompletion>> listings;
    std::deque<std::pair<std::string, OnboardingMediaAccessClient::RequestCompletion>> playerRequests;
    int settingsOpened = 0;

    OnboardingPermissionsClient permissions() {
        return {
            .calendarStatus = [this] { return calendar; },
            .requestCalendarAccess = [this](auto completion) { calendarRequests.push_back(std::move(completion)); },
            .locationStatus = [this] { return location; },
            .requestLocationAccess = [this](auto completion) { locationRequests.push_back(std::move(completion)); },
            .openSystemSettings = [](OnboardingPermissionKind) {},
        };
    }

    OnboardingMediaAccessClient media() {
        return {
            .applications = [this](CancellationToken token,
                                   auto completion) { listings.emplace_back(std::move(token), std::move(completion)); },
            .requestAccess = [this](const std::string& id, CancellationToken,
                                    auto completion) { playerRequests.emplace_back(id, std::move(completion)); },
            .openSettings = [this] { ++settingsOpened; },
        };
    }

    // The oldest calendar request ends with `granted`, the status reading `status` by then.
    void answerCalendar(bool granted, OnboardingPermissionStatus status) {
        // The status changes before the completion runs, so code that reads calendarStatus inside
        // its callback sees the new value.
        calendar = status;
        // Moved out and popped before the call, because the completion may ask again and push onto
        // this same queue.
        auto completion = std::move(calendarRequests.front());
        calendarRequests.pop_front();
        completion(granted);
    }
    void answerLocation(bool granted, OnboardingPermissionStatus status) {
        location = status;
        auto completion = std::move(locationRequests.front());
        locationRequests.pop_front();
        completion(granted);
    }
    // The oldest listing answers the players as they are now.
    void answerListing() {
        auto completion = std::move(listings.front().second);
        listings.pop_front();
        completion(players);
    }
    // Only the completion hears this status: the entries in `players` stay as they are until the
    // test changes them.
    void answerPlayerRequest(OnboardingPermissionStatus status) {
        auto completion = std::move(playerRequests.front().second);
        playerRequests.pop_front();
        completion(status);
    }
};

inline OnboardingMediaApplication player(std::string id, OnboardingPermissionStatus status) {
    // The name is chosen while `id` still holds its text; the return below moves it away.
    auto name = id == "com.spotify.client" ? std::string("Spotify") : std::string("Music");
    return {.id = std::move(id),
            .name = std::move(name),
            .iconPath = "/usr/share/applications/x.desktop",
            .status = status};
}

} // namespace kestrovane::test
