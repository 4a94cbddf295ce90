/*
 * Names the phases of a run and hashes its feedback from id, phase and title, so the same run
 * counts as a different value once its phase changes from running to success.
 */
#include "KestrovaneCommandKit/CommandExecutionFeedback.hpp"

namespace kestrovane {

std::string_view name(CommandExecutionFeedback::Phase phase) {
    switch (phase) {
    case CommandExecutionFeedback::Phase::running:
        return "running";
    case CommandExecutionFeedback::Phase::success:
        return "success";
    case CommandExecutionFeedback::Phase::failure:
        return "failure";
    }
    return {};
}

} // namespace kestrovane

std::size_t std::hash<kestrovane::CommandExecutionFeedback>::operator()(
    const kestrovane::CommandExecutionFeedback& value) const noexcept {
    return kestrovane::hashing::of(value.id, value.phase, value.title);
}
