/*
 * Starts call-mute operations and lets a report through only while its operation is still the
 * current one, which a generation number and a cancellation token decide.
 */
#include "CallsFeature/CallMuteModel.hpp"

namespace kestrovane {

CallMuteModel::CallMuteModel(CallMuteClient client, CallMuteFeedbackClient feedback)
    : client_(std::move(client)), feedback_(std::move(feedback)) {}

void CallMuteModel::refresh() {
    perform(client_.currentReport, false);
}

void CallMuteModel::toggle() {
    if (operation_) {
        return;
    }
    perform(client_.toggle, true);
}

void CallMuteModel::cancelOperation() {
    ++operationGeneration_;
    if (operation_) {
        operation_->cancel();
        operation_.reset();
    }
    setBusy(false);
}

void CallMuteModel::perform(const CallMuteClient::Operation& operation, bool announces) {
    cancelOperation();
    setBusy(true);
    // cancelOperation has already raised the number once, so from 0 it is 1 there and 2 here; a
    // report carrying an older number is dropped.
    const auto generation = ++operationGeneration_;
    if (announces && feedback_.operationBegan) {
        feedback_.operationBegan();
    }
    const CancellationToken token;
    // Set before the call because the client may answer inside it; set afterwards, it would
    // outlast finish and make toggle ignore later requests.
    operation_ = token;
    operation(weakFactory_.bind([generation, token](CallMuteModel& self, CallMuteReport report) {
        self.finish(generation, token, std::move(report));
    }));
}

void CallMuteModel::finish(std::uint64_t generation, const CancellationToken& token, CallMuteReport report) {
    if (token.isCancelled() || generation != operationGeneration_) {
        return;
    }
    setReport(report);
    setBusy(false);
    operation_.reset();
    // Runs for a refresh too, and after the operation is cleared, so the callback may start a
    // toggle.
    if (feedback_.reportReceived) {
        feedback_.reportReceived(report);
    }
}

void CallMuteModel::setReport(CallMuteReport report) {
    setIfChanged(report_, std::move(report), [this] { changed_.emit(); });
}

void CallMuteModel::setBusy(bool busy) {
    setIfChanged(isBusy_, busy, [this] { changed_.emit(); });
}

} // namespace kestrovane
