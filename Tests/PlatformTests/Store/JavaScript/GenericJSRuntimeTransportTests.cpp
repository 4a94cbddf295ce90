/*
 * Tests the layer that talks to one Node.js process: the session, the reader that cuts output into
 * lines, the gate that lets one request through at a time, and the reading of requests and
 * responses. The session tests start a real child with a fake host, whose behaviour each request
 * chooses, while timeouts run on a fake clock. A session starts its process with the first `send`,
 * serves requests in order, and once it has ended it refuses further ones. The tests at the end
 * use the reader, the gate and the protocol without a process.
 */
#include "../../ChildProcessSupport.hpp"
#include "../NativeExtensions/NativeExtensionTestSupport.hpp"
#include "KestrovaneShared/Async/WorkerPool.hpp"
#include "Platform/Processes/ResidentChildren.hpp"
#include "Platform/Store/JavaScript/GenericJSRuntimeTransport.hpp"
#include "Platform/Store/LiveStoreFileSystem.hpp"
#include "PlatformTests/Store/JavaScript/SnapshotOutcome.hpp"
#include "StoreFeature/JavaScript/GenericJSHostProtocol.hpp"
#include "StoreFeature/JavaScript/GenericJSRuntimeError.hpp"
#include "Support/TemporaryDirectory.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <regex>

using namespace kestrovane;
using namespace kestrovane::test;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;

constexpr std::size_t responseLimit = 16'777'216;
const fs::path nodeExecutable = "/usr/bin/node";

// Holds what a session refers to and must outlive it, so a session is destroyed before its
// harness. The tests declare the harness first, which gives that order by itself.
struct SessionHarness {
    SessionHarness() { std::signal(SIGPIPE, SIG_IGN); } // as the application does

    TemporaryDirectory folder;
    FakeClock clock;
    WaitingExecutor main{clock};
    LiveStoreFileSystem fileSystem;
    // Before the children: they are all gone before a write blocked on a full pipe is waited for.
    ThreadWorkerPool workers{1};
    ResidentChildren children;
    fs::path artifact = folder.path() / "runtime" / "build" / "command.js";
    // Read when the session asks for the script, not when it is created, so a test can still point
    // it elsewhere after calling `session`.
    std::optional<fs::path> hostScript = fs::path(KESTROVANE_FAKE_JAVASCRIPT_HOST);

    // Writes the artifact and creates a session with a 45-second request timeout. No process runs
    // yet, which lets a test remove the file again before the first `send`.
    std::unique_ptr<GenericJSNodeSession> session() {
        writeFile(artifact, "// compiled command\n");
        return std::make_unique<GenericJSNodeSession>(
            GenericJSNodeSession::Settings{nodeExecutable, artifact, 45s, responseLimit}, main, workers, fileSystem,
            children, [this](const fs::path&) { return hostScript; });
    }

    // Returns at once with an empty outcome. Sharing it with the completion keeps it alive for an
    // answer that comes after the test has let go of it.
    static std::shared_ptr<SnapshotOutcome> send(GenericJSNodeSession& session, const json& params) {
        auto outcome = std::make_shared<SnapshotOutcome>();
        session.send("snapshot", params,
                     [outcome](AsyncResult<GenericJSSnapshot> result) { outcome->emplace(std::move(result)); });
        return outcome;
    }

    // Lets `main` work until all outcomes are filled, and returns false if that does not happen.
    // It is given several at once where requests queue behind each other.
    bool settle(const std::vector<std::shared_ptr<SnapshotOutcome>>& outcomes) {
        return main.runUntil([&] {
            return std::all_of(outcomes.begin(), outcomes.end(),
                               [](const auto& outcome) { return outcome->has_value(); });
        });
    }
};

class GenericJSNodeSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(nodeExecutable)) {
            GTEST_SKIP() << "Node.js is not installed (scripts/install-deps installs it)";
        }
    }
};

TEST_F(GenericJSNodeSessionTest, LaunchesTheHostWithTheArtifactInItsFolderAndEightVariables) {
    SessionHarness harness;
    auto session = harness.session();
    const auto outcome = SessionHarness::send(*session, {{"behaviour", "echo"}});
    ASSERT_TRUE(harness.settle({outcome}));
    const auto echo = json::parse(outcomeText(*outcome));

    // The request id is a UUID in upper-case hexadecimal digits. The host sends it back, and an
    // answer with another id is refused.
    EXPECT_TRUE(std::regex_match(echo["id"].get<std::string>(),
                                 std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}")));
    EXPECT_EQ(echo["method"], "snapshot");
    EXPECT_EQ(echo["argv"], json::array({KESTROVANE_FAKE_JAVASCRIPT_HOST, harness.artifact.string()}));
    // Compared as paths and not as text, because the host reports its working folder as a string
    // of its own making.
    EXPECT_EQ(fs::path(echo["cwd"].get<std::string>()), harness.artifact.parent_path());
    const auto environment = harness.folder.path() / "runtime" / "environment";
    const auto home = (environment / "home").string();
    // The whole environment is compared, so a variable inherited from the test program fails the
    // test just as a missing one does. The home and temporary folders lie beside the artifact's
    // build folder, which keeps a command away from the user's own files. /usr/bin stands twice in
    // PATH, and the text must match exactly.
    EXPECT_EQ(echo["env"], (json{{"HOME", home},
                                 {"TMPDIR", (environment / "tmp").string()},
                                 {"PATH", "/usr/bin:/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin"},
                                 {"LANG", "en_US.UTF-8"},
                                 {"SHELL", "/bin/sh"},
                                 {"XDG_CONFIG_HOME", home + "/.config"},
                                 {"XDG_CACHE_HOME", home + "/.cache"},
                                 {"XDG_DATA_HOME", home + "/.local/share"}}));
    // The temporary folder must exist before the host runs. The configuration folder is only named
    // in the environment, and creating it is left to the command.
    EXPECT_TRUE(fs::is_directory(environment / "tmp"));
    EXPECT_FALSE(fs::exists(environment / "home" / ".config"));

    // The second request goes to the same process.
    const auto second = SessionHarness::send(*session, {{"behaviour", "echo"}});
    ASSERT_TRUE(harness.settle({second}));
    EXPECT_EQ(json::parse(outcomeText(*second))["pid"], echo["pid"]);
}

// One way for the host to go wrong, chosen by `behaviour`, and the sentence the request must end
// with.
struct FailureCase {
    const char* behaviour;
    // Fake time to let pass before the outcome; zero when the host answers by itself.
    std::chrono::seconds wait;
    std::string sentence;
};

TEST_F(GenericJSNodeSessionTest, EveryWayAHostFailsEndsWithItsSentenceAndLeavesNoProcess) {
    // Only the beginning of the sentence: the path of the artifact is not known until the row's
    // harness has made its temporary folder, so the rest is added when the outcome is compared.
    const std::string artifactSentence = "JavaScript runtime exited while running ";
    const FailureCase cases[] = {
        {"silent", 45s, "The extension stopped responding and its runtime session was terminated."},
        {"ignore-terminate", 45s, "The extension stopped responding and its runtime session was terminated."},
        {"exit-mid-line", 0s, artifactSentence},
        {"grandchild", 0s, artifactSentence},
        {"wrong-id", 0s, "JavaScript runtime returned an invalid response."},
        {"log", 0s, "JavaScript runtime returned an invalid response."},
        {"deep", 0s, "JavaScript runtime returned an invalid response."},
        {"error-and-result", 0s, "The command failed."},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.behaviour);
        // On the heap, so that it can be destroyed inside the loop body and the processes counted
        // after that.
        auto harness = std::make_unique<SessionHarness>();
        auto session = harness->session();
        const auto outcome = SessionHarness::send(*session, {{"behaviour", row.behaviour}});
        // Kept now because the session gives no identifier once it is shut down. It also shows
        // that `send` has started the process by the time it returns.
        const auto process = session->processIdentifier();
        ASSERT_TRUE(process);
        if (row.wait > 0s) {
            // Stops at 44 of the 45 seconds, where the request must still be open, and then adds
            // the last one. A timeout that is too short or too long shows up either way.
            harness->main.advance(row.wait - 1s);
            EXPECT_FALSE(*outcome) << "timed out early";
            harness->main.advance(1s);
        }
        ASSERT_TRUE(harness->settle({outcome}));
        const auto expected =
            row.sentence == artifactSentence ? artifactSentence + harness->artifact.string() + "." : row.sentence;
        EXPECT_EQ(outcomeText(*outcome), expected);
        session->shutdown(GenericJSNodeSession::ShutdownReason::cancelled); // as the pool does
        EXPECT_FALSE(session->processIdentifier());
        // The session goes first because it refers to the harness's executor and children.
        session.reset();
        harness.reset(); // waits for every child's group to be gone
        // The child leads a process group with its own id, so this count also finds processes the
        // host itself has started, which the child's exit alone would not show.
        EXPECT_EQ(livingMembersOfGroup(*process), 0);
    }
    EXPECT_EQ(childProcessCount(), 0);
}

// The line break counts towards the limit. A line of 16,777,215 bytes and its break make exactly
// 16,777,216 and pass, while one more byte is refused and shuts the session down, since the rest
// of that output could no longer be matched to a request.
TEST_F(GenericJSNodeSessionTest, AcceptsALineThatFillsTheLimitAndRejectsOneByteMore) {
    for (const auto& [bytes, sentence] : std::vector<std::pair<std::size_t, std::string>>{
             {responseLimit - 1, ""},
             {responseLimit, "The extension returned more data than Kestrovane can safely display."}}) {
        SessionHarness harness;
        auto session = harness.session();
        const auto outcome = SessionHarness::send(*session, {{"behaviour", "line-of"}, {"bytes", bytes}});
        ASSERT_TRUE(harness.settle({outcome}));
        ASSERT_EQ((*outcome)->failed(), !sentence.empty()) << bytes;
        if (!sentence.empty()) {
            EXPECT_EQ(outcomeText(*outcome), sentence);
            EXPECT_TRUE(session->isShutdown());
        }
    }
}

TEST_F(GenericJSNodeSessionTest, AHostThatExitedIsNotStartedAgainWithoutItsCommand) {
    SessionHarness harness;
    auto session = harness.session();
    const auto first = SessionHarness::send(*session, {{"behaviour", "exit-after-answer"}});
    ASSERT_TRUE(harness.settle({first}));
    EXPECT_EQ(outcomeText(*first), "bye");
    // The exit is noticed separately from the answer and may come later. Without this wait the
    // second request could still reach a session that looks alive.
    ASSERT_TRUE(harness.main.runUntil([&] { return session->isShutdown(); }));

    const auto second = SessionHarness::send(*session, {{"behaviour", "echo"}});
    ASSERT_TRUE(harness.settle({second}));
    // A new process would not have received the "start" request with the command's configuration,
    // so the session refuses instead of launching the host again.
    EXPECT_EQ(outcomeText(*second), "JavaScript runtime session is not active.");
    EXPECT_FALSE(session->processIdentifier());
    // The session ended because its host did, not through a shutdown with a reason, so there is
    // none to report.
    EXPECT_FALSE(session->shutdownReason());
}

TEST_F(GenericJSNodeSessionTest, ARequestWaitsForTheOneAheadAndItsTimerStartsWithItsTurn) {
    SessionHarness harness;
    auto session = harness.session();
    // This behaviour prints two lines for one request. The first answers it, and the second stays
    // in the reader until the next request takes its turn.
    const auto first = SessionHarness::send(*session, {{"behaviour", "two-lines"}});
    const auto second = SessionHarness::send(*session, {{"behaviour", "echo"}});
    ASSERT_TRUE(harness.settle({first, second}));
    EXPECT_EQ(outcomeText(*first), "first");
    // The second request reads the stale second line of the first answer.
    EXPECT_EQ(outcomeText(*second), "JavaScript runtime returned an invalid response.");

    // The echo that answers the second request would be stale too: a new session.
    session = harness.session();
    const auto stuck = SessionHarness::send(*session, {{"behaviour", "silent"}});
    const auto queued = SessionHarness::send(*session, {{"behaviour", "echo"}});
    // Enough for the first request to time out. The queued one was made at the same moment, but
    // its own 45 seconds have not begun, so it fails because the session is gone and not with the
    // timeout sentence.
    harness.main.advance(45s);
    ASSERT_TRUE(harness.settle({stuck, queued}));
    EXPECT_EQ(outcomeText(*stuck), "The extension stopped responding and its runtime session was terminated.");
    EXPECT_EQ(outcomeText(*queued), "JavaScript runtime session is not active.");
    EXPECT_EQ(session->shutdownReason(), GenericJSNodeSession::ShutdownReason::timedOut);
}

TEST_F(GenericJSNodeSessionTest, AHostThatStopsReadingTimesOutWithoutBlockingTheLauncher) {
    SessionHarness harness;
    auto session = harness.session();
    // The host answers this one request and then reads no more input, so the requests after it are
    // written to a pipe that nobody empties.
    const auto deaf = SessionHarness::send(*session, {{"behaviour", "stop-reading"}});
    ASSERT_TRUE(harness.settle({deaf}));
    EXPECT_EQ(outcomeText(*deaf), "deaf");

    // Far more than a pipe holds: the write waits for a reader that never comes.
    const auto stuck = SessionHarness::send(*session, {{"behaviour", "echo"}, {"values", std::string(1 << 20, 'v')}});
    const auto queued = SessionHarness::send(*session, {{"behaviour", "echo"}});
    harness.main.advance(45s);
    ASSERT_TRUE(harness.settle({stuck, queued}));
    EXPECT_EQ(outcomeText(*stuck), "The extension stopped responding and its runtime session was terminated.");
    EXPECT_EQ(outcomeText(*queued), "JavaScript runtime session is not active.");
}

// Both files are looked for when the first request is sent, since the session already exists when
// the test takes one away. Either loss gives the same sentence and must be noticed before a
// process is launched.
TEST_F(GenericJSNodeSessionTest, AMissingArtifactOrHostScriptStartsNothing) {
    for (const bool hostMissing : {false, true}) {
        SessionHarness harness;
        auto session = harness.session();
        if (hostMissing) {
            // The path is plausible but no file was written there, so the script is named and yet
            // does not exist.
            harness.hostScript = harness.folder.path() / "runtime" / "host" / "host.cjs";
        } else {
            fs::remove(harness.artifact);
        }
        const auto outcome = SessionHarness::send(*session, {{"behaviour", "echo"}});
        ASSERT_TRUE(harness.settle({outcome}));
        EXPECT_EQ(outcomeText(*outcome), "Prepared JavaScript runtime artifact is missing.");
        EXPECT_FALSE(session->processIdentifier());
        EXPECT_EQ(childProcessCount(), 0);
    }
}

TEST(GenericJSOutputReader, GivesTheSameLinesHoweverTheOutputIsCut) {
    const std::string output = "{\"a\":1}\n\n{\"b\":2}\npartial";
    // The text has 24 bytes, so the last size hands it over whole. With pieces of three, the third
    // piece holds the end of the first line, its break and the complete empty line, so one piece
    // can finish two lines.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, output.size()}) {
        GenericJSOutputReader reader(64);
        for (std::size_t start = 0; start < output.size(); start += piece) {
            ASSERT_TRUE(reader.append(std::string_view(output).substr(start, piece)));
        }
        std::vector<std::string> lines;
        // The loop tests whether there is a line, not whether it has text, so the empty line is
        // collected and does not end it. The text after the last break is not a line yet and is
        // held back.
        while (auto line = reader.takeLine()) {
            lines.push_back(*line);
        }
        EXPECT_EQ(lines, (std::vector<std::string>{"{\"a\":1}", "", "{\"b\":2}"})) << piece;
    }
}

TEST(GenericJSOutputReader, CountsUnreadLinesAgainstTheLimitAndEmptiesWhenOver) {
    GenericJSOutputReader reader(8);
    // With a limit of 8, the seven bytes include both line breaks. One more byte fits although it
    // begins an unfinished line, and the ninth is refused.
    ASSERT_TRUE(reader.append("abc\nde\n")); // seven unread bytes
    EXPECT_TRUE(reader.append("f"));
    EXPECT_FALSE(reader.append("g"));
    // Going over the limit also discards the complete lines that nobody had taken, so "abc" is
    // gone too.
    EXPECT_FALSE(reader.takeLine());
    // Exactly eight bytes with the break. They fit only because the reader was emptied and none of
    // the earlier bytes still count.
    ASSERT_TRUE(reader.append("1234567\n"));
    EXPECT_EQ(reader.takeLine(), "1234567");
}

TEST(GenericJSRequestGate, ServesWaitersInTheOrderTheyCame) {
    GenericJSRequestGate gate;
    std::vector<int> served;
    for (int waiter = 0; waiter < 3; ++waiter) {
        gate.acquire([&served, waiter] { served.push_back(waiter); });
    }
    // The gate was free, so the first waiter ran inside its own `acquire`, while the other two
    // were queued.
    EXPECT_EQ(served, std::vector<int>{0});
    gate.release();
    gate.release();
    EXPECT_EQ(served, (std::vector<int>{0, 1, 2}));
    // A release passes the gate straight to the next waiter, without a moment in which it is free.
    // After two releases waiter 2 holds it, and only the third release, with nobody waiting, opens
    // it.
    EXPECT_TRUE(gate.isAcquired());
    gate.release();
    EXPECT_FALSE(gate.isAcquired());
}

TEST(GenericJSHostProtocol, BuildsRequestsAndReadsResponses) {
    // Without an action the request is a plain "snapshot" with an empty object, not null, as its
    // parameters. With an action both the method and the parameters change.
    EXPECT_EQ(genericJSSnapshotRequest(std::nullopt).method, "snapshot");
    EXPECT_EQ(genericJSSnapshotRequest(std::nullopt).params, json::object());
    EXPECT_EQ(genericJSSnapshotRequest("a").method, "surface.snapshot");
    EXPECT_EQ(genericJSSnapshotRequest("a").params, (json{{"actionID", "a"}}));
    EXPECT_EQ(genericJSInvokeRequest("go", {}).params, (json{{"actionID", "go"}, {"values", json::object()}}));

    // `outcome` is the message of a response that can be read, or the sentence of the error thrown
    // for one that cannot.
    struct Case {
        std::string line;
        std::string outcome;
    };
    // The expected request id is "R". An error text wins over a result in the same response. A
    // response is invalid if both are null, if the error is not text, if the id is another
    // request's, here "S", if the surface has an unknown type such as "grid", or if the line is
    // valid JSON but not an object.
    const Case cases[] = {
        {R"({"id":"R","result":{"surface":{"type":"none"},"effects":[],"message":"m"}})", "m"},
        {R"({"id":"R","result":{"surface":{"type":"none"},"effects":[]},"error":"boom"})", "boom"},
        {R"({"id":"R","result":null,"error":null})", "JavaScript runtime returned an invalid response."},
        {R"({"id":"R","error":7})", "JavaScript runtime returned an invalid response."},
        {R"({"id":"S","result":{"surface":{"type":"none"},"effects":[]}})",
         "JavaScript runtime returned an invalid response."},
        {R"({"id":"R","result":{"surface":{"type":"grid"},"effects":[]}})",
         "JavaScript runtime returned an invalid response."},
        {R"(["R"])", "JavaScript runtime returned an invalid response."},
    };
    for (const auto& row : cases) {
        try {
            EXPECT_EQ(decodeGenericJSResponse(row.line, "R").message.value_or(""), row.outcome) << row.line;
        } catch (const GenericJSRuntimeError& error) {
            EXPECT_EQ(error.what(), row.outcome) << row.line;
        }
    }
}

} // namespace
