/*
 * Measures the two ends of a child process's life: starting and reaping a trivial program, and
 * tearing down a large tree after a cancel. In the second case the executor runs on another
 * thread, while this one waits for the tree to report through a FIFO, cancels the shared token and
 * then collects the result.
 */
#include "KestrovaneShared/Processes/ProcessExecutorError.hpp"
#include "Platform/Processes/PosixProcessExecutor.hpp"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>

using namespace kestrovane;

namespace {

// Runs a program that does nothing: the cost of starting, reading and reaping a child.
void spawnLatency(benchmark::State& state) {
    const ProcessLaunch launch{"/bin/true"};
    for (auto _ : state) {
        benchmark::DoNotOptimize(PosixProcessExecutor::run(launch, CancellationToken()));
    }
}
BENCHMARK(spawnLatency)->Unit(benchmark::kMillisecond);

// Cancels a root with 99 children: the time from cancelling to run() returning with
// the whole tree gone.
void cancelHundredProcessTree(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / ("kestrovane-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const auto fifo = folder / "ready";
    mkfifo(fifo.c_str(), 0600);
    // Opened for reading and writing, the FIFO does not block waiting for a writer on Linux, and
    // it sees no end of file when a shell exits between iterations. O_CLOEXEC keeps the descriptor
    // out of the children.
    const int reports = open(fifo.c_str(), O_RDWR | O_CLOEXEC);
    const ProcessLaunch launch{
        "/bin/sh",
        {"-c", "i=0; while [ $i -lt 99 ]; do sleep 1000 & i=$((i + 1)); done; echo ready > \"$1\"; wait", "sh",
         fifo.string()}};
    for (auto _ : state) {
        CancellationToken token;
        auto run = std::async(std::launch::async, [&launch, token] {
            try {
                (void)PosixProcessExecutor::run(launch, token);
                return false;
            } catch (const ProcessExecutorError& error) {
                return error.kind() == ProcessExecutorError::Kind::cancelled;
            }
        });
        pollfd ready{reports, POLLIN, 0};
        char line[16];
        // The read also drains the six bytes of "ready" and its newline. Left in the pipe, they
        // would make the next iteration cancel before its tree was complete.
        if (poll(&ready, 1, 30'000) != 1 || read(reports, line, sizeof line) <= 0) {
            state.SkipWithError("the tree did not start");
            // The run has to be cancelled before leaving, because the future's destructor would
            // otherwise wait for sleeps of 1,000 seconds.
            token.cancel();
            run.wait();
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        token.cancel();
        const bool cancelled = run.get();
        // Only the span from cancel to the joined result is reported. Building the tree is left
        // out, which is why the benchmark is registered with manual time.
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!cancelled) {
            state.SkipWithError("the run was not cancelled");
            break;
        }
    }
    close(reports);
    std::filesystem::remove_all(folder);
}
BENCHMARK(cancelHundredProcessTree)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
