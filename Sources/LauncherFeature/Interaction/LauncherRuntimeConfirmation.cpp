/*
 * Follows the destination session and remembers the confirmation detail on top. Each state change
 * compares the current top with the remembered page: a page that left unanswered gets its cancel
 * action run, and a new one is recorded. An answer has to pass through `takeAnswer` before its
 * page closes, or the closing counts as leaving. `setShown` is the only writer of the remembered
 * page and of the hold on the asking extension, which keeps the two in step.
 */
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

// The imported command that asks: its answers name it.
std::optional<StoreExtensionCommandRequest> askingCommand(const CommandDetailDocument& confirmation) {
    // The first action carrying both ids decides; without one, nothing is held.
    for (const auto& action : confirmation.actions) {
        auto importID = runtimeContextValue(action.commandAction, "importID");
        auto commandID = runtimeContextValue(action.commandAction, "commandID");
        if (importID && commandID) {
            return StoreExtensionCommandRequest{.importID = std::move(*importID), .commandID = std::move(*commandID)};
        }
    }
    return std::nullopt;
}

} // namespace

LauncherRuntimeConfirmation::LauncherRuntimeConfirmation(LauncherDestinationSession& destinations, RunCancel runCancel,
                                                         HoldExtension holdExtension)
    : destinations_(destinations), runCancel_(std::move(runCancel)), holdExtension_(std::move(holdExtension)),
      connection_(destinations.changed.connect([this](LauncherDestinationSession::Field field) {
          if (field == LauncherDestinationSession::Field::state) {
              destinationsChanged();
          }
      })) {}

bool LauncherRuntimeConfirmation::takeAnswer(const CommandAction& action) {
    // The action must have a role and equal one the page offers, so a confirmation's other actions
    // leave it pending.
    const bool answers = shown_ && role(action) && std::ranges::any_of(shown_->actions, [&](const auto& offered) {
                             return offered.commandAction == action;
                         });
    if (answers) {
        setShown(std::nullopt);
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
        // Copied and cleared before the cancel runs, so destination changes it causes find nothing
        // left to cancel.
        const auto left = shown_;
        setShown(std::nullopt);
        if (const auto cancel = cancelAction(*left)) {
            runCancel_(*cancel);
        }
    }
    // When confirmation B replaces A, A is released and cancelled first, then B is recorded and
    // held.
    if (top && top != shown_ && cancelAction(*top)) {
        setShown(top);
    }
}

void LauncherRuntimeConfirmation::setShown(std::optional<CommandDetailDocument> shown) {
    shown_ = std::move(shown);
    auto asking = shown_ ? askingCommand(*shown_) : std::nullopt;
    // An unchanged asker, or none before and after, causes no hold calls.
    if (asking == held_) {
        return;
    }
    if (held_) {
        holdExtension_(*held_, false);
    }
    held_ = std::move(asking);
    if (held_) {
        holdExtension_(*held_, true);
    }
}

} // namespace kestrovane
