#pragma once

#include "KestrovaneComposition/Application/DeferredHeadsUp.hpp"
#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

class MainExecutor;

// Tells the user on the heads-up display that something the launcher keeps could
// not be saved, and why: "Clipboard history could not be saved: the disk is full."
// The writers report each cause once; a report with the reason of the message being
// told (waiting behind the launcher panel, or still on screen) joins it, so a full
// disk that stops two files is told in one message. Lives on the main thread;
// reports arrive from any thread.
class SaveFailureNotice {
public:
    using Display = DeferredHeadsUp::Display;

    static constexpr std::chrono::milliseconds launcherRecheckInterval = DeferredHeadsUp::launcherRecheckInterval;
    static constexpr std::chrono::milliseconds messageDuration{4000};

    SaveFailureNotice(MainExecutor& main, Display display);
    SaveFailureNotice(const SaveFailureNotice&) = delete;
    SaveFailureNotice& operator=(const SaveFailureNotice&) = delete;

    // Thread-safe; `subject` names what is kept ("Clipboard history"), `reason` says
    // why it could not be saved ("the disk is full").
    [[nodiscard]] std::function<void(const std::string& reason)> reporter(std::string subject) const;

    [[nodiscard]] static KestrovaneHUDPresentation presentation(const std::vector<std::string>& subjects,
                                                                const std::string& reason);

private:
    struct Telling {
        std::vector<std::string> subjects;
        std::string reason;
    };

    void present(const std::string& subject, const std::string& reason);
    void shown();

    MainExecutor& main_;
    DeferredHeadsUp headsUp_;
    std::optional<Telling> telling_;
    CancellationToken tellingEnds_;
    WeakReferenceFactory<SaveFailureNotice> weakFactory_{*this};
};

} // namespace kestrovane
