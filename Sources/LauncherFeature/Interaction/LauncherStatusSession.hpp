#pragma once

#include "KestrovaneShared/Callables/Signal.hpp"

#include <string>

namespace kestrovane {

// The footer's one-line status message: whatever was set last stays, until an
// empty one clears it. Main thread only.
class LauncherStatusSession {
public:
    explicit LauncherStatusSession(std::string message) : message_(std::move(message)) {}
    LauncherStatusSession(const LauncherStatusSession&) = delete;
    LauncherStatusSession& operator=(const LauncherStatusSession&) = delete;

    [[nodiscard]] const std::string& message() const { return message_; }
    // Repeated writes of the same text notify nobody.
    void setMessage(std::string message) {
        setIfChanged(message_, std::move(message), [this] { messageChanged.emit(); });
    }

    Signal<> messageChanged;

private:
    std::string message_;
};

} // namespace kestrovane
