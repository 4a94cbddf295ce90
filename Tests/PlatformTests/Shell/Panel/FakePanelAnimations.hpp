#pragma once

#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "Platform/Shell/Panel/PanelAnimationClient.hpp"

#include <chrono>
#include <utility>
#include <vector>

namespace kestrovane {

// Animations that only move when a test finishes them.
class FakePanelAnimations {
public:
    [[nodiscard]] PanelAnimationClient client() {
        return {[this](std::chrono::milliseconds duration, PanelAnimationClient::CubicBezier,
                       PanelAnimationClient::Step step, OnceCallable<void()> completion) {
            CancellationToken token;
            started_.push_back({duration, std::move(step), std::move(completion), token});
            return token;
        }};
    }

    // Durations of the animations started and not cancelled, in start order.
    [[nodiscard]] std::vector<std::chrono::milliseconds> running() const {
        std::vector<std::chrono::milliseconds> durations;
        for (const auto& animation : started_) {
            if (!animation.token.isCancelled()) {
                durations.push_back(animation.duration);
            }
        }
        return durations;
    }

    // Runs every animation still going to its end, completions included.
    void finishAll() {
        for (auto& animation : std::exchange(started_, {})) {
            if (!animation.token.isCancelled()) {
                animation.step(1);
                animation.completion();
            }
        }
    }

private:
    struct Animation {
        std::chrono::milliseconds duration;
        PanelAnimationClient::Step step;
        OnceCallable<void()> completion;
        CancellationToken token;
    };
    std::vector<Animation> started_;
};

} // namespace kestrovane
