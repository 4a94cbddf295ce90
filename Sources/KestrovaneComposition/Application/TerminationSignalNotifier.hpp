#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

namespace kestrovane {

// Turns SIGTERM and SIGINT into calls of `handler` on the Qt main loop, through a
// self-pipe the signal handler writes to. Restores the previous dispositions when
// destroyed. One instance per process at a time.
class TerminationSignalNotifier {
public:
    explicit TerminationSignalNotifier(std::function<void()> handler);
    ~TerminationSignalNotifier();
    TerminationSignalNotifier(const TerminationSignalNotifier&) = delete;
    TerminationSignalNotifier& operator=(const TerminationSignalNotifier&) = delete;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace kestrovane
