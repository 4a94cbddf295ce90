#pragma once

#include "KestrovaneComposition/Application/DeferredHeadsUp.hpp"
#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "KestrovaneShared/Files/FileSetAside.hpp"

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kestrovane {

class MainExecutor;

// Tells the user on the heads-up display of a file the launcher keeps that could
// not be saved, and why ("Clipboard history could not be saved: the disk is
// full."), or that could not be read, and where the damaged file was kept
// ("Clipboard history could not be read; the damaged file was kept as …"). The
// writers report each cause once and the readers each file they set aside once.
// A save failure with the reason of the message being told (waiting behind the
// launcher panel, or still on screen) joins it, so a full disk that stops two
// files is told in one message; any other message waits until the one before has
// had its time on screen, so that files found damaged together at start are each
// read. Lives on the main thread; reports arrive from any thread.
class KeptFileNotice {
public:
    using Display = DeferredHeadsUp::Display;

    static constexpr std::chrono::milliseconds launcherRecheckInterval = DeferredHeadsUp::launcherRecheckInterval;
    static constexpr std::chrono::milliseconds messageDuration{4000};
    // Long enough to read the path the message names.
    static constexpr std::chrono::milliseconds setAsideMessageDuration{8000};

    KeptFileNotice(MainExecutor& main, Display display);
    KeptFileNotice(const KeptFileNotice&) = delete;
    KeptFileNotice& operator=(const KeptFileNotice&) = delete;

    // Thread-safe; `subject` names what is kept ("Clipboard history"), `reason` says
    // why it could not be saved ("the disk is full").
    [[nodiscard]] std::function<void(const std::string& reason)> reporter(std::string subject) const;
    // Thread-safe; `subject` names what the file kept ("Clipboard history").
    [[nodiscard]] SetAsideFileHandler setAsideReporter(std::string subject) const;

    [[nodiscard]] static KestrovaneHUDPresentation presentation(const std::vector<std::string>& subjects,
                                                                const std::string& reason);
    [[nodiscard]] static KestrovaneHUDPresentation presentation(const std::string& subject, const SetAsideFile& file);

private:
    struct SaveFailed {
        std::vector<std::string> subjects;
        std::string reason;
    };
    struct SetAside {
        std::string subject;
        SetAsideFile file;
    };
    using Message = std::variant<SaveFailed, SetAside>;

    void presentSaveFailure(const std::string& subject, const std::string& reason);
    void presentSetAside(const std::string& subject, const SetAsideFile& file);
    void tellNext();
    void tell(const Message& message);
    void shown(const KestrovaneHUDPresentation& presentation);

    MainExecutor& main_;
    DeferredHeadsUp headsUp_;
    // Handed to the heads-up: waiting for the launcher panel to go, or on screen.
    std::optional<Message> telling_;
    std::deque<Message> waiting_;
    CancellationToken tellingEnds_;
    WeakReferenceFactory<KeptFileNotice> weakFactory_{*this};
};

} // namespace kestrovane
