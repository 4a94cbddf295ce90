#pragma once

#include "KestrovaneCommandKit/CommandDetailDocument.hpp"
#include "KestrovaneCommandKit/LauncherAction.hpp"
#include "KestrovaneShared/Signal.hpp"

#include <functional>
#include <optional>

namespace kestrovane {

class LauncherDestinationSession;

// A confirmation a running extension shows as a detail while it awaits the
// user's answer: its actions carry their part under "presentationRole" in their
// runtime request, "confirm" or "cancel". Answering closes the confirmation;
// leaving it any other way (Escape, back, another page, a reset) answers with
// its cancel action, so the extension never waits on a page nobody sees. Main
// thread only.
class LauncherRuntimeConfirmation {
public:
    using RunCancel = std::function<void(const LauncherAction& cancel)>;

    LauncherRuntimeConfirmation(LauncherDestinationSession& destinations, RunCancel runCancel);

    // Whether `action` answers the confirmation on top; when it does, leaving
    // the confirmation no longer cancels it.
    [[nodiscard]] bool takeAnswer(const CommandAction& action);

    // The action that answers "cancel" in `document`; none when it is no confirmation.
    [[nodiscard]] static std::optional<LauncherAction> cancelAction(const CommandDetailDocument& document);

private:
    void destinationsChanged();

    LauncherDestinationSession& destinations_;
    RunCancel runCancel_;
    // The confirmation on top, until it is answered or left.
    std::optional<CommandDetailDocument> shown_;
    SignalConnection connection_;
};

} // namespace kestrovane
