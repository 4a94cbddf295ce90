#include "PlatformTests/ChildProcessSupport.hpp"

#include "Platform/Processes/ProcessTree.hpp"
#include "Support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

using namespace kestrovane;
using kestrovane::test::LineFifo;
using kestrovane::test::TemporaryDirectory;

extern char** environ;

namespace {

// Starts /bin/sh with `script` in this test's own process group.
pid_t spawnShell(const std::string& script, const std::string& argument) {
    const char* arguments[] = {"/bin/sh", "-c", script.c_str(), "sh", argument.c_str(), nullptr};
    pid_t child = 0;
    EXPECT_EQ(posix_spawn(&child, "/bin/sh", nullptr, nullptr, const_cast<char**>(arguments), environ), 0);
    return child;
}

pid_t reportedProcess(LineFifo& fifo) {
    const auto line = fifo.readLine();
    EXPECT_TRUE(line.has_value()) << "the child did not report";
    return line ? std::stoi(*line) : 0;
}

} // namespace

TEST(ProcessTreeTests, StatusLinesParseWhateverTheCommandNameHolds) {
    const std::string tail = " 7 42 42 0 -1 4194560 1 0 0 0 0 0 0 0 20 0 1 0 12345 1000 300";
    const auto parsed = parseProcessStatus("42 (we ird) (x) S" + tail + "\n");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->state, 'S');
    EXPECT_EQ(parsed->parent, 7);
    EXPECT_EQ(parsed->processGroup, 42);
    EXPECT_EQ(parsed->startTime, 12345u);

    for (const auto& broken : std::vector<std::string>{"", "42 (x) S 7 42", "42 x S" + tail, "42 (x) SS" + tail}) {
        EXPECT_FALSE(parseProcessStatus(broken).has_value()) << broken;
    }
}

TEST(ProcessTreeTests, IdentitiesOfZombiesAndReusedIdsAreDead) {
    const auto self = readProcessStatus(getpid());
    ASSERT_TRUE(self.has_value());
    EXPECT_TRUE((ProcessIdentity{getpid(), self->startTime}.isAlive()));
    EXPECT_FALSE((ProcessIdentity{getpid(), self->startTime + 1}.isAlive())) << "another start time, another process";

    const auto child = spawnShell("exit 0", "");
    const auto start = readProcessStatus(child);
    siginfo_t info{};
    ASSERT_EQ(waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT), 0); // exited, not yet reaped
    ASSERT_TRUE(start.has_value());
    EXPECT_FALSE((ProcessIdentity{child, start->startTime}.isAlive())) << "a zombie counts as dead";
    waitpid(child, nullptr, 0);
}

TEST(ProcessTreeTests, SnapshotListsDescendantsBeforeTheRootWithinTheLimit) {
    TemporaryDirectory folder;
    LineFifo fifo(folder.path() / "reports");
    const auto root = spawnShell("sleep 1000 & sleep 1000 & sleep 1000 & echo $$ > \"$1\"; wait", fifo.path());
    ASSERT_EQ(reportedProcess(fifo), root);

    const auto members = snapshotProcessTree(root);
    ASSERT_EQ(members.size(), 4u);
    EXPECT_EQ(members.back().processIdentifier, root);
    const auto limited = snapshotProcessTree(root, 2);
    ASSERT_EQ(limited.size(), 2u);
    EXPECT_EQ(limited.back().processIdentifier, root);

    // The root shares this test's group, so only the members themselves may be
    // signalled: the test surviving shows the group was left alone.
    terminateProcessTree(root, false, std::chrono::milliseconds(500), std::chrono::milliseconds(500));
    for (const auto& member : members) {
        EXPECT_FALSE(member.isAlive()) << member.processIdentifier;
    }
    int status = 0;
    ASSERT_EQ(waitpid(root, &status, 0), root);
    // The shell may end by itself once its children are gone, before its own signal lands.
    EXPECT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) || WIFEXITED(status)) << status;
}
