#pragma once

#include "KestrovaneCommandKit/CommandDetailDocument.hpp"
#include "KestrovaneCommandKit/CommandRequests.hpp"
#include "KestrovaneCommandKit/LauncherAction.hpp"
#include "KestrovaneShared/Callables/Signal.hpp"

#include <functional>
#include <optional>

namespace kestrovane {

class LauncherDestinationSession;

// A confirmation a running extension shows as a detail while it awaits the
// user's answer: its actions carry their part under "presentationRole" in their
// runtime request, "confirm" or "cancel". Answering closes the confirmation;
// leaving it any other way (Escape, back, another page, a reset) answers with
// its cancel action, so the extension never waits on a page nobody sees. While
// it shows, the extension that asks is held running, however long the user
// takes to answer. Main thread only.
class LauncherRuntimeConfirmation {
public:
    using RunCancel = std::function<void(const LauncherAction& cancel)>;
    // Holds (or releases) the session of the extension command that asks.
    using HoldExtension = std::function<void(const StoreExtensionCommandRequest& asking, bool held)>;

    LauncherRuntimeConfirmation(LauncherDestinationSession& destinations, RunCancel runCancel,
                                HoldExtension holdExtension);

    // Whether `action` answers the confirmation on top; when it does, leaving
    // the confirmation no longer cancels it.
    [[nodiscard]] bool takeAnswer(const CommandAction& action);

    // The action that answers "cancel" in `document`; none when it is no confirmation.
    [[nodiscard]] static std::optional<LauncherAction> cancelAction(const CommandDetailDocument& document);

private:
    void destinationsChanged();
    void setShown(std::optional<CommandDetailDocument> shown);

    LauncherDestinationSession& destinations_;
    RunCancel runCancel_;
    HoldExtension holdExtension_;
    // The confirmation on top, until it is answered or left.
    std::optional<CommandDetailDocument> shown_;
    // The command whose session is held for it.
    std::optional<StoreExtensionCommandRequest> held_;
    SignalConnection connection_;
};

} // namespace kestrovane
