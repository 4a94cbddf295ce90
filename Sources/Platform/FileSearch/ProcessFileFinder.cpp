/*
 * Runs an external program and turns its standard output into a list of paths. paths() spawns a
 * FinderChild, polls its pipe and feeds the bytes to FinderOutputLines until the limit is reached,
 * the output ends, the search is cancelled or reading fails. How the loop ended decides the rest:
 * a child whose output ended is waited for and judged by its exit status, any other is stopped.
 * FinderChild owns the pid and the read end, so leaving paths() by an exception still stops and
 * reaps the child.
 */
#include "Platform/FileSearch/ProcessFileFinder.hpp"

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Processes/FileDescriptor.hpp"
#include "Platform/Processes/ProcessTree.hpp"
#include "Platform/Processes/SpawnSetup.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <utility>

extern char** environ;

namespace kestrovane {
namespace {

// After SIGKILL, how long the finder's tree is waited for before it is reaped.
constexpr std::chrono::milliseconds killWait{500};

// One finder child: spawned as the leader of its own group, reaped on destruction.
class FinderChild {
public:
    static std::optional<FinderChild> spawn(const std::vector<std::string>& arguments) {
        int pipeEnds[2];
        if (arguments.empty() || ::pipe2(pipeEnds, O_CLOEXEC) != 0) {
            return std::nullopt;
        }
        FileDescriptor output(pipeEnds[0]);
        // This process's write end has to close once the child has its own copy, or the read end
        // would never report the end of the output.
        const FileDescriptor outputWriteEnd(pipeEnds[1]);
        const FileDescriptor input(::open("/dev/null", O_RDONLY | O_CLOEXEC));
        if (!input.isOpen()) {
            return std::nullopt;
        }
        std::vector<char*> argv;
        for (const auto& argument : arguments) {
            // posix_spawnp takes non-const pointers but does not change the strings. The pointers
            // borrow from `arguments`, which must stay unchanged until the call returns.
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        const SpawnSetup setup(input.get(), outputWriteEnd.get(), SpawnSetup::Errors::discarded);
        pid_t pid = 0;
        if (::posix_spawnp(&pid, argv.front(), setup.actions(), setup.attributes(), argv.data(), environ) != 0) {
            return std::nullopt;
        }
        return FinderChild(pid, std::move(output));
    }

    // The moved-from object gets pid -1, so its destructor leaves the running child alone.
    FinderChild(FinderChild&& other) noexcept
        : pid_(std::exchange(other.pid_, -1)), output_(std::move(other.output_)), status_(other.status_) {}
    FinderChild& operator=(FinderChild&&) = delete;
    ~FinderChild() {
        output_.close();
        // A set status_ means the child was already reaped. Its pid may belong to another process
        // by then and must not be signalled.
        if (pid_ > 0 && !status_) {
            stop(std::chrono::milliseconds(0));
        }
    }

    [[nodiscard]] int output() const { return output_.get(); }
    void closeOutput() { output_.close(); }

    // Waits for the child to end by itself.
    int wait() {
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        status_ = status;
        return status;
    }

    // SIGTERM to the group, SIGKILL once `grace` has passed without an exit.
    void stop(std::chrono::milliseconds grace) {
        terminateProcessTree(pid_, true, grace, killWait);
        // Reaps the child and sets status_, which keeps the destructor from stopping it a second
        // time.
        wait();
    }

private:
    FinderChild(pid_t pid, FileDescriptor output) : pid_(pid), output_(std::move(output)) {}

    pid_t pid_;
    FileDescriptor output_;
    std::optional<int> status_;
};

} // namespace

ProcessFileFinder::ProcessFileFinder(CommandLine commandLine, PathFilter filter, std::chrono::milliseconds killGrace)
    : commandLine_(std::move(commandLine)), filter_(std::move(filter)), killGrace_(killGrace) {}

std::vector<std::string> ProcessFileFinder::paths(const FileFinderRequest& request,
                                                  const CancellationToken& token) const {
    if (token.isCancelled() || request.limit == 0) {
        return {};
    }
    auto child = FinderChild::spawn(commandLine_(request));
    if (!child) {
        return {};
    }
    // The lambda holds `request` by reference, which is fine because `lines` does not outlive this
    // call. An empty filter_ is passed on as an empty Filter, since calling an empty std::function
    // throws.
    FinderOutputLines lines(request.limit, filter_
                                               ? FinderOutputLines::Filter([this, &request](const std::string& path) {
                                                     return filter_(request, path);
                                                 })
                                               : FinderOutputLines::Filter());
    char buffer[4096];
    bool reachedEnd = false;
    bool failed = false;
    while (!lines.isFull() && !token.isCancelled() && !failed) {
        // A short poll lets a cancellation from another thread stop a silent finder promptly.
        pollfd readable{child->output(), POLLIN, 0};
        const int ready = ::poll(&readable, 1, 50);
        // Zero is a timeout and EINTR a signal; both go back to the loop condition, which looks at
        // the token again. Any other error sets `failed` and ends the loop there.
        if (ready <= 0) {
            failed = ready < 0 && errno != EINTR;
            continue;
        }
        const auto count = ::read(child->output(), buffer, sizeof buffer);
        if (count == 0) {
            reachedEnd = true;
            break;
        }
        if (count < 0) {
            failed = errno != EINTR;
            continue;
        }
        lines.append(std::string_view(buffer, static_cast<std::size_t>(count)));
    }
    // Checked before the other outcomes, so a cancelled search returns nothing even when the limit
    // or the end of the output was reached.
    if (token.isCancelled() || failed) {
        child->closeOutput();
        child->stop(killGrace_);
        return {};
    }
    if (!reachedEnd) {
        // Enough paths: the rest of the output is not wanted.
        child->closeOutput();
        // The exit status is not looked at here, because a child stopped on purpose may well end
        // by a signal.
        child->stop(killGrace_);
        return lines.takePaths();
    }
    const int status = child->wait();
    lines.finish();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return {};
    }
    return lines.takePaths();
}

} // namespace kestrovane
