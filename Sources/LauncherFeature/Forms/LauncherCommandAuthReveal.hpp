#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/Signal.hpp"

#include <chrono>
#include <optional>
#include <string>

namespace kestrovane {

struct CommandAuthDocument;
class MainExecutor;

// Whether the account panel shows the application's icon beside the
// provider's: hidden when the panel is shown or its document's id changes,
// revealed a moment after the latest of those. Main thread only.
class LauncherCommandAuthReveal {
public:
    static constexpr std::chrono::milliseconds revealDelay{340};

    explicit LauncherCommandAuthReveal(MainExecutor& main);
    LauncherCommandAuthReveal(const LauncherCommandAuthReveal&) = delete;
    LauncherCommandAuthReveal& operator=(const LauncherCommandAuthReveal&) = delete;
    ~LauncherCommandAuthReveal();

    void shown(const CommandAuthDocument& document);
    // Other changes than a new id keep the icons as they are.
    void documentChanged(const CommandAuthDocument& document);

    [[nodiscard]] bool didRevealKestrovane() const { return didRevealKestrovane_; }
    Signal<bool> didRevealKestrovaneChanged;

private:
    void scheduleReveal();
    void setRevealed(bool revealed);

    MainExecutor& main_;
    std::optional<std::string> documentID_;
    bool didRevealKestrovane_ = false;
    // Only the latest sequence may reveal: an older one's step is cancelled.
    ScopedCancellation pendingReveal_;
};

} // namespace kestrovane
