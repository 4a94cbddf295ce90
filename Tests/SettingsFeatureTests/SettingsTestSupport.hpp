#pragma once

#include "KestrovaneShared/Callables/Signal.hpp"

#include <functional>
#include <memory>

namespace kestrovane::test {

// How often a signal fired since the counter was made.
class SignalCounter {
public:
    explicit SignalCounter(Signal<>& signal)
        : count_(std::make_shared<int>(0)), connection_(signal.connect([count = count_] { ++*count; })) {}

    [[nodiscard]] int count() const { return *count_; }

private:
    std::shared_ptr<int> count_;
    SignalConnection connection_;
};

// A preferences store in memory that counts its saves, for any of the features'
// load/save client records.
template <typename Preferences> struct RecordingPreferences {
    Preferences stored{};
    int saves = 0;

    template <typename Client> [[nodiscard]] Client client() {
        return {[this] { return stored; },
                [this](const Preferences& preferences) {
                    stored = preferences;
                    ++saves;
                }};
    }
};

} // namespace kestrovane::test
