#pragma once

#include "CallsFeature/CallMuteReport.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"

#include <functional>

namespace kestrovane {

// The platform's call-mute operations. Both may be called from any thread; the
// completion runs on the main executor once the platform has its report.
struct CallMuteClient {
    using Completion = OnceCallable<void(CallMuteReport)>;
    using Operation = std::function<void(Completion)>;

    Operation currentReport; // reads every call without changing anything
    Operation toggle;        // flips every call's microphone and reports what each confirmed

    // Answers both at once with the empty report.
    [[nodiscard]] static CallMuteClient unavailable();
};

// How the shell hears about call-mute operations; main thread only.
struct CallMuteFeedbackClient {
    std::function<void()> operationBegan;
    std::function<void(const CallMuteReport&)> reportReceived;
};

} // namespace kestrovane
