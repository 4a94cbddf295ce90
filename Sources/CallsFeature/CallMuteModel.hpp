#pragma once

#include "CallsFeature/CallMuteClient.hpp"
#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/Signal.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"

#include <cstdint>
#include <optional>

namespace kestrovane {

// Runs one call-mute operation at a time on the main thread and keeps the last
// report. A late report of a replaced or cancelled operation is dropped.
class CallMuteModel {
public:
    CallMuteModel(CallMuteClient client, CallMuteFeedbackClient feedback);
    CallMuteModel(const CallMuteModel&) = delete;
    CallMuteModel& operator=(const CallMuteModel&) = delete;

    [[nodiscard]] const CallMuteReport& report() const { return report_; }
    [[nodiscard]] bool isBusy() const { return isBusy_; }
    // Fires when the report or the busy flag takes a different value.
    [[nodiscard]] Signal<>& changed() { return changed_; }

    // Reads the current report quietly, replacing any running operation.
    void refresh();
    // Starts a toggle and announces it; ignored while an operation runs.
    void toggle();
    // Stops waiting for the running operation; its report is dropped when it comes.
    void cancelOperation();

private:
    void perform(const CallMuteClient::Operation& operation, bool announces);
    void finish(std::uint64_t generation, const CancellationToken& token, CallMuteReport report);
    void setReport(CallMuteReport report);
    void setBusy(bool busy);

    CallMuteReport report_;
    bool isBusy_ = false;
    CallMuteClient client_;
    CallMuteFeedbackClient feedback_;
    std::optional<CancellationToken> operation_;
    std::uint64_t operationGeneration_ = 0;
    Signal<> changed_;
    WeakReferenceFactory<CallMuteModel> weakFactory_{*this};
};

} // namespace kestrovane
