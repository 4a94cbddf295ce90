#pragma once

#include "OnboardingFeature/OnboardingMediaAccessClient.hpp"

#include <string>
#include <variant>
#include <vector>

namespace kestrovane {

// What the music-player step shows: the list being fetched, the list, or the list
// while one player's request is in flight.
struct OnboardingMediaAccessState {
    struct Loading {
        bool operator==(const Loading&) const = default;
    };
    struct Loaded {
        std::vector<OnboardingMediaApplication> applications;
        bool operator==(const Loaded&) const = default;
    };
    struct Requesting {
        std::vector<OnboardingMediaApplication> applications;
        std::string id;
        bool operator==(const Requesting&) const = default;
    };

    std::variant<Loading, Loaded, Requesting> value;

    [[nodiscard]] bool isLoading() const { return std::holds_alternative<Loading>(value); }
    [[nodiscard]] bool isRequesting() const { return std::holds_alternative<Requesting>(value); }
    // The players shown; none while loading.
    [[nodiscard]] const std::vector<OnboardingMediaApplication>& applications() const;
    // The player whose request is in flight; empty otherwise.
    [[nodiscard]] const std::string& requestingID() const;

    bool operator==(const OnboardingMediaAccessState&) const = default;
};

} // namespace kestrovane
