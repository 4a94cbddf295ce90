/*
 * Starts long-lived children and gives each one a reader thread. A launch creates the pipes,
 * spawns the child and then starts the thread, which hands output to the events until the output
 * ends, the child exits or a stop request arrives through the wake descriptor. Each of these leads
 * to the same ending on that thread: the process group is terminated, the child reaped, the ended
 * flag set and the exit reported.
 */
#include "Platform/Processes/ResidentChildren.hpp"

#include "KestrovaneShared/Processes/ProcessExecutorError.hpp"
#include "Platform/Processes/ChildReaping.hpp"
#include "Platform/Processes/PosixProcessExecutor.hpp"
#include "Platform/Processes/ProcessTree.hpp"
#include "Platform/Processes/SpawnSetup.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace kestrovane {
namespace {

constexpr std::size_t residentOutputChunkSize = 65'536;

// The pointers borrow the strings' storage, so the texts must stay unchanged until posix_spawn has
// returned.
std::vector<char*> nullTerminatedPointers(const std::vector<std::string>& texts) {
    std::vector<char*> list;
    for (const auto& text : texts) {
        list.push_back(const_cast<char*>(text.c_str()));
    }
    list.push_back(nullptr);
    return list;
}

} // namespace

// A child whose thread never started has nothing to stop or join. The last reference must not be
// dropped on the reader thread, which cannot join itself.
ResidentChild::~ResidentChild() {
    if (reader_.joinable()) {
        stop();
        reader_.join();
    }
}

std::optional<std::string> writeToChild(const FileDescriptor& input, std::string_view bytes) {
    while (!bytes.empty()) {
        // A write may take only part: if 4 of 10 bytes go in, the loop goes on with the remaining
        // 6.
        const auto written = ::write(input.get(), bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::string(std::strerror(errno));
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return std::nullopt;
}

// Wakes the reader without waiting for the child to end. The counter is never read back, so the
// descriptor stays readable and repeated calls change nothing.
void ResidentChild::stop() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = write(wake_.get(), &one, sizeof one);
}

void ResidentChild::readUntilExit(Events events) {
    std::array<char, residentOutputChunkSize> buffer{};
    bool outputOpen = true;
    for (;;) {
        // The exit counts once the output holds nothing more to read.
        std::array<pollfd, 3> descriptors{
            {{wake_.get(), POLLIN, 0}, {outputOpen ? output_.get() : -1, POLLIN, 0}, {exitNotice_.get(), POLLIN, 0}}};
        if (poll(descriptors.data(), descriptors.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        if (descriptors[0].revents != 0) {
            break;
        }
        if (descriptors[1].revents != 0) {
            const auto count = read(output_.get(), buffer.data(), buffer.size());
            if (count > 0) {
                events.output(std::string(buffer.data(), static_cast<std::size_t>(count)));
                continue;
            }
            if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
                continue;
            }
            outputOpen = false;
            events.output({});
            break;
        }
        // Reached with the pipe still open when a descendant holds its writing end after the child
        // exited; no empty chunk is sent then.
        if (descriptors[2].revents != 0) {
            break;
        }
    }
    // Whatever is left of the group goes too: a child that closed its output or
    // was stopped is finished for the launcher.
    terminateProcessTree(process_, true, PosixProcessExecutor::terminationGrace, PosixProcessExecutor::killWait);
    // Reaped only after the group is ended: until then the id stays taken, so the group signal
    // cannot reach a stranger.
    reapChild(process_);
    ended_ = true;
    events.exited();
}

ResidentChildren::~ResidentChildren() {
    std::lock_guard lock(mutex_);
    // All are asked before any is joined, so three children that ignore SIGTERM share one 500 ms
    // grace instead of using up 1,500 ms.
    for (const auto& child : children_) {
        child->stop();
    }
    children_.clear(); // each joins its reader once the child is gone
}

std::shared_ptr<ResidentChild> ResidentChildren::launch(const ResidentChildLaunch& launch,
                                                        ResidentChild::Events events) {
    std::array<int, 2> inputEnds{};
    std::array<int, 2> outputEnds{};
    if (pipe2(inputEnds.data(), O_CLOEXEC) != 0) {
        throw ProcessExecutorError::launchFailed(launch.executable, errno);
    }
    FileDescriptor inputRead(inputEnds[0]);
    auto inputWrite = std::make_shared<FileDescriptor>(inputEnds[1]);
    if (pipe2(outputEnds.data(), O_CLOEXEC) != 0) {
        throw ProcessExecutorError::launchFailed(launch.executable, errno);
    }
    FileDescriptor outputRead(outputEnds[0]);
    FileDescriptor outputWrite(outputEnds[1]);
    FileDescriptor wake(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (!wake.isOpen()) {
        throw ProcessExecutorError::launchFailed(launch.executable, errno);
    }

    const SpawnSetup setup(inputRead.get(), outputWrite.get(), SpawnSetup::Errors::discarded, launch.workingDirectory);
    auto arguments = nullTerminatedPointers(launch.arguments);
    auto environment = nullTerminatedPointers(launch.environment);
    pid_t process = 0;
    if (const int error = posix_spawn(&process, launch.executable.c_str(), setup.actions(), setup.attributes(),
                                      arguments.data(), environment.data());
        error != 0) {
        throw ProcessExecutorError::launchFailed(launch.executable, error);
    }

    std::shared_ptr<ResidentChild> child(new ResidentChild());
    child->process_ = process;
    child->input_ = std::move(inputWrite);
    child->output_ = std::move(outputRead);
    child->wake_ = std::move(wake);
    // glibc 2.36 declares pidfd_open without C linkage for C++.
    child->exitNotice_ = FileDescriptor(static_cast<int>(syscall(SYS_pidfd_open, process, 0)));
    // Started last, since the thread uses the fields set above. It takes a raw pointer: a shared
    // one would let the thread keep its own child alive.
    child->reader_ = std::thread(
        [raw = child.get(), events = std::move(events)]() mutable { raw->readUntilExit(std::move(events)); });

    std::lock_guard lock(mutex_);
    // Ended children that nobody else holds are dropped here; a running one stays even when the
    // caller let go of it.
    std::erase_if(children_, [](const auto& known) { return known.use_count() == 1 && known->hasEnded(); });
    children_.push_back(child);
    return child;
}

} // namespace kestrovane
