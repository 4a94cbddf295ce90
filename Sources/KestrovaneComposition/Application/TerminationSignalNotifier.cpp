/*
 * Moves signal handling out of the signal context. The handler writes a byte to a pipe, and a
 * socket notifier on the read end wakes the Qt loop, empties the pipe and calls the given
 * function. The write end is a global because a signal handler gets no object to work with.
 */
#include "KestrovaneComposition/Application/TerminationSignalNotifier.hpp"

#include "KestrovaneShared/Diagnostics/Logger.hpp"
#include "KestrovaneShared/Processes/FileDescriptor.hpp"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace kestrovane {
namespace {

constexpr int handledSignals[] = {SIGTERM, SIGINT};

// The pipe's write end, read by the signal handler; -1 while no notifier exists.
std::atomic<int> signalPipeWriteEnd{-1};
// A signal handler may only use atomics that are lock-free.
static_assert(std::atomic<int>::is_always_lock_free);

void writeSignalByte(int) {
    // The signal may land between a failed call and its check of `errno`, which `write` could
    // overwrite.
    const int savedErrno = errno;
    const int descriptor = signalPipeWriteEnd.load();
    if (descriptor >= 0) {
        const char byte = 1;
        // A full pipe already holds a pending wake-up; nothing is lost.
        [[maybe_unused]] const auto written = ::write(descriptor, &byte, 1);
    }
    errno = savedErrno;
}

const Logger& applicationLogger() {
    static const Logger instance("Application");
    return instance;
}

} // namespace

// `previous` runs parallel to `handledSignals`. `notifier` is declared last so that it is
// destroyed before the descriptor it watches is closed.
struct TerminationSignalNotifier::State {
    FileDescriptor readEnd;
    FileDescriptor writeEnd;
    struct sigaction previous[std::size(handledSignals)] = {};
    std::unique_ptr<QSocketNotifier> notifier;
};

TerminationSignalNotifier::TerminationSignalNotifier(std::function<void()> handler)
    : state_(std::make_unique<State>()) {
    int descriptors[2];
    // Non-blocking ends keep the signal handler from stalling on a full pipe and let the draining
    // loop stop at an empty one. If this fails, no handler is installed and the signals act as
    // before.
    if (::pipe2(descriptors, O_CLOEXEC | O_NONBLOCK) != 0) {
        applicationLogger().error(std::string("Cannot watch for termination signals: ") + std::strerror(errno));
        return;
    }
    state_->readEnd = FileDescriptor(descriptors[0]);
    state_->writeEnd = FileDescriptor(descriptors[1]);
    // Published before the handlers are installed, so the first signal already finds the pipe.
    signalPipeWriteEnd.store(state_->writeEnd.get());

    state_->notifier = std::make_unique<QSocketNotifier>(state_->readEnd.get(), QSocketNotifier::Read);
    QObject::connect(state_->notifier.get(), &QSocketNotifier::activated,
                     [readEnd = state_->readEnd.get(), handler = std::move(handler)] {
                         char buffer[64];
                         // Signals that arrive close together merge: with three bytes waiting, one
                         // read takes them all, the next fails, and `handler` runs once.
                         while (::read(readEnd, buffer, sizeof buffer) > 0) {
                         }
                         handler();
                     });

    struct sigaction action = {};
    action.sa_handler = writeSignalByte;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t index = 0; index < std::size(handledSignals); ++index) {
        ::sigaction(handledSignals[index], &action, &state_->previous[index]);
    }
}

TerminationSignalNotifier::~TerminationSignalNotifier() {
    // Without a pipe nothing was installed, and "restoring" would apply the zeroed entries of
    // `previous`.
    if (!state_->readEnd.isOpen()) {
        return;
    }
    for (std::size_t index = 0; index < std::size(handledSignals); ++index) {
        ::sigaction(handledSignals[index], &state_->previous[index], nullptr);
    }
    signalPipeWriteEnd.store(-1);
}

} // namespace kestrovane
