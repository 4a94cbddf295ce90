#pragma once

#include "CallsFeature/CallMuteReport.hpp"

namespace kestrovane {

// The blocking call-mute requests, run one at a time on the call-mute worker.
class CallMuteControlling {
public:
    virtual ~CallMuteControlling() = default;
    // Reads every supported call without changing anything.
    [[nodiscard]] virtual CallMuteReport currentReport() = 0;
    // Flips every supported call's microphone and reports what each confirmed.
    [[nodiscard]] virtual CallMuteReport toggle() = 0;
};

} // namespace kestrovane
