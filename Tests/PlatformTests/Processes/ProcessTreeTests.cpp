#include "PlatformTests/ChildProcessSupport.hpp"
#include "PlatformTests/SafetyTimeout.hpp"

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

enum class Group { thisTest, own };

// Starts /bin/sh with `script`, in this test's process group or in a group it leads.
pid_t spawnShell(const std::string& script, const std::vector<std::string>& parameters, Group group = Group::thisTest) {
    std::vector<const char*> arguments{"/bin/sh", "-c", script.c_str(), "sh"};
    for (const auto& parameter : parameters) {
        arguments.push_back(parameter.c_str());
    }
    arguments.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (group == Group::own) {
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    pid_t child = 0;
    EXPECT_EQ(posix_spawn(&child, "/bin/sh", nullptr, &attributes, const_cast<char**>(arguments.data()), environ), 0);
    posix_spawnattr_destroy(&attributes);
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

    const auto child = spawnShell("exit 0", {});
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
    const auto root = spawnShell("sleep 1000 & sleep 1000 & sleep 1000 & echo $$ > \"$1\"; wait", {fifo.path()});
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

// The root, told to end, starts a child that ignores SIGTERM (as it now does itself),
// waits until that child runs, and exits: the child was not there when the tree was
// listed, and it holds on after the root is gone.
TEST(ProcessTreeTests, AChildStartedWhileTheTreeEndsIsEndedToo) {
    TemporaryDirectory folder;
    LineFifo fifo(folder.path() / "reports");
    const std::string script = R"(
start_late_child() {
    trap "" TERM
    sh -c 'echo running > "$1"; exec sleep 1000' late "$2" &
    read running < "$2"
    exit 0
}
trap start_late_child TERM
mkfifo "$2"
sleep 1000 &
echo $$ > "$1"
wait
)";
    const auto root = spawnShell(script, {fifo.path(), folder.path() / "late-child-runs"}, Group::own);
    ASSERT_EQ(reportedProcess(fifo), root);

    terminateProcessTree(root, true, std::chrono::seconds(1), kestrovane::test::safetyTimeout);

    EXPECT_EQ(kestrovane::test::livingMembersOfGroup(root), 0) << "the late child outlived the tree's end";
    // Whatever outlived it would hold the test's output open: the group is still ours
    // while the root is not reaped.
    kill(-root, SIGKILL);
    waitpid(root, nullptr, 0);
}
