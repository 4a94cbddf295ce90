#include "LauncherFeature/Interaction/LauncherRuntimeConfirmation.hpp"

#include "LauncherFeature/Navigation/LauncherDestinationSession.hpp"

#include <algorithm>
#include <utility>

namespace kestrovane {
namespace {

std::optional<std::string> role(const CommandAction& action) {
    return runtimeContextValue(action, "presentationRole");
}

std::optional<CommandDetailDocument> topDetail(const LauncherDestinationSession& destinations) {
    const auto top = destinations.state().topDestination();
    const auto* detail = top ? top->as<DetailDestination>() : nullptr;
    return detail ? std::optional(detail->document) : std::nullopt;
}

} // namespace

LauncherRuntimeConfirmation::LauncherRuntimeConfirmation(LauncherDestinationSession& destinations, RunCancel runCancel)
    : destinations_(destinations), runCancel_(std::move(runCancel)),
      connection_(destinations.changed.connect([this](LauncherDestinationSession::Field field) {
          if (field == LauncherDestinationSession::Field::state) {
              destinationsChanged();
          }
      })) {}

bool LauncherRuntimeConfirmation::takeAnswer(const CommandAction& action) {
    const bool answers = shown_ && role(action) && std::ranges::any_of(shown_->actions, [&](const auto& offered) {
                             return offered.commandAction == action;
                         });
    if (answers) {
        shown_.reset();
    }
    return answers;
}

std::optional<LauncherAction> LauncherRuntimeConfirmation::cancelAction(const CommandDetailDocument& document) {
    const auto found = std::ranges::find_if(
        document.actions, [](const LauncherAction& action) { return role(action.commandAction) == "cancel"; });
    return found == document.actions.end() ? std::nullopt : std::optional(*found);
}

void LauncherRuntimeConfirmation::destinationsChanged() {
    const auto top = topDetail(destinations_);
    if (shown_ && top != shown_) {
        const auto left = std::exchange(shown_, std::nullopt);
        if (const auto cancel = cancelAction(*left)) {
            runCancel_(*cancel);
        }
    }
    if (top && cancelAction(*top)) {
        shown_ = top;
    }
}

} // namespace kestrovane
