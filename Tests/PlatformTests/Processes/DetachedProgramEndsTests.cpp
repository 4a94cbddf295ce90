/*
 * Checks that the end of each watched program reaches the callback it was registered with,
 * independently of the others, and that destroying the waiter drops the callbacks still pending.
 * HeldProgram makes the timing certain: its script blocks on a named pipe until release() writes
 * to it.
 */
#include "Platform/Processes/DetachedProgramEnds.hpp"

#include "PlatformTests/ChildProcessSupport.hpp"
#include "Support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <sys/stat.h>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// A watched program that ends with `status` once the test writes a line to its pipe.
struct HeldProgram {
    // Declared before the program because members are initialised in this order: the pipe has to
    // exist before the script opens it as "$0.pipe".
    std::filesystem::path pipe;
    WatchedDetachedProgram program;

    HeldProgram(const std::filesystem::path& folder, int status)
        : pipe(makePipe(folder / "held.pipe")),
          program(launchDetachedWatched(
              {{writeScript(folder / "held", "read line < \"$0.pipe\"; exit " + std::to_string(status)).string()},
               std::nullopt})) {}

    // Opening a named pipe for writing blocks until a reader has it open, so this also works when
    // the script has not reached its read yet.
    void release() const { std::ofstream(pipe) << "go\n"; }

    static std::filesystem::path makePipe(const std::filesystem::path& path) {
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        return path;
    }
};

} // namespace

TEST(DetachedProgramEndsTests, EachProgramIsToldOfItsEndWhileOthersStillRun) {
    const TemporaryDirectory root;
    HeldProgram held(root.path(), 4);
    DetachedProgramEnds ends;
    std::promise<std::optional<int>> heldEnd;
    std::promise<std::optional<int>> quickEnd;
    ends.await(std::move(held.program), [&](std::optional<int> code) { heldEnd.set_value(code); });
    ends.await(launchDetachedWatched({{writeScript(root.path() / "quick", "exit 3").string()}, std::nullopt}),
               [&](std::optional<int> code) { quickEnd.set_value(code); });

    // The held program has not been released here, so this result can arrive only if the waiter
    // does not wait for the programs in order.
    EXPECT_EQ(quickEnd.get_future().get(), 3);
    auto heldEnded = heldEnd.get_future();
    held.release();
    EXPECT_EQ(heldEnded.get(), 4);
}

TEST(DetachedProgramEndsTests, AProgramStillRunningWhenTheWaitStopsIsToldToNobody) {
    const TemporaryDirectory root;
    HeldProgram held(root.path(), 0);
    bool told = false;
    {
        DetachedProgramEnds ends;
        ends.await(std::move(held.program), [&](std::optional<int>) { told = true; });
    }
    EXPECT_FALSE(told);
    // Lets the script finish instead of staying behind. It also needs the program to have outlived
    // the waiter, as the pipe would otherwise have no reader.
    held.release();
}
