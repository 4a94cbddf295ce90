/*
 * Drives NativeExtensionProcess against a real child, the fake extension program, whose first
 * argument picks how it behaves. A request goes out through the harness, and its outcome comes
 * back by callback into a shared slot, which the tests wait for by pumping the main executor.
 * Time-outs follow the fake clock that the tests advance by hand, while the child sleeps and
 * answers in real time. After each fixture test the harness is dropped and the children of the
 * test process are counted, so a leaked child fails the test that left it.
 */
#include "NativeExtensionTestSupport.hpp"
#include "Platform/Store/NativeExtensions/NativeExtensionProcess.hpp"
#include "StoreFeature/NativeExtensions/ExtensionProtocol.hpp"
#include "Support/ScopedEnvironment.hpp"
#include "Support/TemporaryDirectory.hpp"
#include "Support/TestFiles.hpp"

#include "KestrovaneShared/Async/WorkerPool.hpp"

#include <gtest/gtest.h>

#include <csignal>

using namespace kestrovane;
using namespace kestrovane::test;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

using ReplyOutcome = std::optional<AsyncResult<json>>;

// Members are destroyed in reverse order: the resident children go first, then the pool, the
// executor and the clock it was built on, and last the folder the children work in.
struct ProcessHarness {
    // Mode "exit" can leave a request being written to a child that is already gone; the default
    // action of SIGPIPE would then end the whole test program.
    ProcessHarness() { std::signal(SIGPIPE, SIG_IGN); } // as the application does

    TemporaryDirectory folder;
    FakeClock clock;
    WaitingExecutor main{clock};
    ThreadWorkerPool pool{1};
    ResidentChildren children;

    // The temporary folder is the package folder and so the child's working folder, which is where
    // requests.log appears. It holds no commands.json, so "commands.list" gets the built-in
    // command "hello".
    ExtensionManifest manifest(std::vector<std::string> arguments) const {
        return {.schemaVersion = 1,
                .id = "demo",
                .name = "Demo",
                .version = "1.2",
                .executable = KESTROVANE_FAKE_EXTENSION,
                .arguments = std::move(arguments),
                .packageURL = folder.path()};
    }

    std::unique_ptr<NativeExtensionProcess> process(std::vector<std::string> arguments) {
        return std::make_unique<NativeExtensionProcess>(manifest(std::move(arguments)), main, pool, children);
    }

    // Sends a request; its outcome lands in the returned slot.
    static std::shared_ptr<ReplyOutcome> send(NativeExtensionProcess& process, const std::string& method,
                                              const json& params = json::object()) {
        // The callback shares ownership of the slot, so a caller may drop the returned pointer
        // while the request is still open. An empty slot means no answer yet, which differs from a
        // failed one.
        auto outcome = std::make_shared<ReplyOutcome>();
        process.request(method, params, [outcome](AsyncResult<json> result) { outcome->emplace(std::move(result)); });
        return outcome;
    }

    // A failure settles a request as much as a result does, so callers still have to look at what
    // the slot holds.
    bool settle(const std::vector<std::shared_ptr<ReplyOutcome>>& outcomes) {
        return main.runUntil([&] {
            return std::all_of(outcomes.begin(), outcomes.end(),
                               [](const auto& outcome) { return outcome->has_value(); });
        });
    }

    AsyncResult<json> call(NativeExtensionProcess& process, const std::string& method,
                           const json& params = json::object()) {
        auto outcome = send(process, method, params);
        // EXPECT does not leave the function, so an unsettled slot is still read below; value_or
        // turns it into the failure "no answer" instead of reading an empty optional.
        EXPECT_TRUE(settle({outcome}));
        return outcome->value_or(AsyncFailure("no answer"));
    }

    // The text a failed outcome shows, or the result as JSON.
    static std::string text(const AsyncResult<json>& outcome) {
        return outcome.failed() ? outcome.failure().message() : outcome.value().dump();
    }
};

// No child of the test outlives its harness.
class NativeExtensionProcessTest : public ::testing::Test {
protected:
    // Processes held by the test body are gone by now, since its locals end before TearDown. The
    // harness has to go before the count, which includes children that exited but were not reaped.
    void TearDown() override {
        harness.reset();
        EXPECT_EQ(childProcessCount(), 0);
    }
    std::unique_ptr<ProcessHarness> harness = std::make_unique<ProcessHarness>();
};

} // namespace

TEST(NativeExtensionProcessLaunch, StartsTheExecutableTheManifestNames) {
    const ScopedEnvironment home("HOME", "/home/tester");
    struct Case {
        std::string executable;
        std::vector<std::string> arguments;
    };
    // A bare name goes through /usr/bin/env to be looked up in PATH; a name with a slash is taken
    // from the package folder, with "./" folded away; "~" becomes HOME; an absolute path stays as
    // it is.
    const std::vector<Case> cases{
        {"node", {"/usr/bin/env", "node", "main.js"}}, {"bin/run", {"/ext/demo/bin/run", "main.js"}},
        {"./run", {"/ext/demo/run", "main.js"}},       {"~/tools/run", {"/home/tester/tools/run", "main.js"}},
        {"/opt/run", {"/opt/run", "main.js"}},
    };
    for (const auto& testCase : cases) {
        const auto launch = NativeExtensionProcess::launchCommand({.id = "demo",
                                                                   .executable = testCase.executable,
                                                                   .arguments = std::vector<std::string>{"main.js"},
                                                                   .packageURL = "/ext/demo"});
        // The argument list starts with the program itself, so for "node" the executable is
        // /usr/bin/env and "node" is only its first real argument.
        EXPECT_EQ(launch.executable, testCase.arguments.front()) << testCase.executable;
        EXPECT_EQ(launch.arguments, testCase.arguments) << testCase.executable;
        EXPECT_EQ(launch.workingDirectory, "/ext/demo");
    }
    // A null and an empty PATH both give the bare list without a trailing colon, because an empty
    // PATH entry would make the working folder a place to search.
    EXPECT_EQ(NativeExtensionProcess::childSearchPath(nullptr), "/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin");
    EXPECT_EQ(NativeExtensionProcess::childSearchPath(""), "/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin");
    EXPECT_EQ(NativeExtensionProcess::childSearchPath("/home/tester/bin"),
              "/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin:/home/tester/bin");
}

TEST_F(NativeExtensionProcessTest, AnswersEachModeAsTheProtocolSays) {
    struct Case {
        const char* mode;
        std::string expected;
    };
    // The failure wins in "error" although a result stands beside it, and without a code its
    // message appears alone. In "half-line" the unfinished text is dropped and the exit is what
    // gets reported.
    const std::vector<Case> cases{
        {"normal", R"({"commands":[{"id":"hello","title":"Hello"}]})"},
        {"crlf", R"({"commands":[{"id":"hello","title":"Hello"}]})"},
        {"error-code", "E_DEMO: Broken"},
        {"error", "Broken"},
        {"null-result", "Extension returned no result for commands.list"},
        {"half-line", "Extension process exited: demo"},
    };
    for (const auto& testCase : cases) {
        // The mode is fixed when the child starts, so every case needs a process of its own.
        auto process = harness->process({testCase.mode});
        EXPECT_EQ(ProcessHarness::text(harness->call(*process, ExtensionMethod::listCommands)), testCase.expected)
            << testCase.mode;
    }
}

TEST_F(NativeExtensionProcessTest, SendsRequestsWithTheirParametersAndTheExtensionsEnvironment) {
    // Set before the child starts, since the "environment" answer below shows this folder appended
    // to the fixed search path.
    const ScopedEnvironment path("PATH", "/home/tester/bin");
    auto process = harness->process({"normal"});
    EXPECT_EQ(ProcessHarness::text(harness->call(*process, ExtensionMethod::listCommands)),
              R"({"commands":[{"id":"hello","title":"Hello"}]})");
    EXPECT_EQ(ProcessHarness::text(
                  harness->call(*process, ExtensionMethod::run, extensionRunParams("environment", std::nullopt))),
              R"({"message":"demo 1.2 /usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin:/home/tester/bin"})");
    EXPECT_EQ(ProcessHarness::text(harness->call(*process, ExtensionMethod::run, extensionRunParams("go", "copy"))),
              R"({"message":"Ran go copy"})");

    // The child flushes each request line to the log before it answers, so after three completed
    // calls all three lines can be read without waiting.
    const auto log = readFile(harness->folder.path() / "requests.log");
    ASSERT_TRUE(log);
    std::vector<json> requests;
    std::istringstream lines(*log);
    for (std::string line; std::getline(lines, line);) {
        requests.push_back(json::parse(line));
    }
    ASSERT_EQ(requests.size(), 3U);
    EXPECT_EQ(requests[0]["params"], json::object());
    EXPECT_EQ(requests[0]["id"].get<std::string>().size(), 36U);
    EXPECT_NE(requests[0]["id"], requests[1]["id"]);
    // Whole objects are compared, so a run without an action must leave "actionID" out rather than
    // send it as null.
    EXPECT_EQ(requests[1]["params"], json({{"commandID", "environment"}}));
    EXPECT_EQ(requests[2]["params"], json({{"commandID", "go"}, {"actionID", "copy"}}));
}

TEST_F(NativeExtensionProcessTest, MatchesAnswersByIdWhateverTheirOrder) {
    auto process = harness->process({"reorder"});
    // Both requests must be out before either is awaited: the child holds the first until the
    // second arrives, so waiting for the first alone would get no answer.
    const auto first = ProcessHarness::send(*process, ExtensionMethod::run, extensionRunParams("first", std::nullopt));
    const auto second =
        ProcessHarness::send(*process, ExtensionMethod::run, extensionRunParams("second", std::nullopt));
    ASSERT_TRUE(harness->settle({first, second}));
    // The child answers this id twice, the second time with "second answer"; the slot has to show
    // the earlier text.
    EXPECT_EQ(ProcessHarness::text(**first), R"({"message":"Ran first"})");
    EXPECT_EQ(ProcessHarness::text(**second), R"({"message":"Ran second"})");
    EXPECT_TRUE(process->isRunning());
}

TEST_F(NativeExtensionProcessTest, AnUnansweredRequestTimesOutAndStopsTheChild) {
    // "noise" writes a line that is not JSON and an answer with the number 7 as id, which matches
    // no request; "late" sleeps 2.5 s, past the limit of 2 s on the fake clock.
    for (const char* mode : {"noise", "late"}) {
        auto process = harness->process({mode});
        const auto first =
            ProcessHarness::send(*process, ExtensionMethod::run, extensionRunParams("pid", std::nullopt));
        const auto second = ProcessHarness::send(*process, ExtensionMethod::listCommands, json::object());
        // 1999 ms and then 1 ms more pin the limit to exactly 2000 ms.
        harness->main.advance(std::chrono::milliseconds(1999));
        EXPECT_FALSE(first->has_value()) << mode;
        harness->main.advance(std::chrono::milliseconds(1));
        ASSERT_TRUE(harness->settle({first, second}));
        EXPECT_EQ(ProcessHarness::text(**first), "Extension timed out while handling command.run") << mode;
        // The first time-out stops the child, so the second request fails because of the exit and
        // not with a time-out of its own.
        EXPECT_EQ(ProcessHarness::text(**second), "Extension process exited: demo") << mode;
        EXPECT_FALSE(process->isRunning());

        // The next request starts a new child.
        const auto third = ProcessHarness::send(*process, ExtensionMethod::listCommands, json::object());
        EXPECT_TRUE(process->isRunning());
        // Another two seconds let the third request end as well; only that it settles is checked,
        // not how.
        harness->main.advance(std::chrono::seconds(2));
        ASSERT_TRUE(harness->settle({third}));
    }
}

TEST_F(NativeExtensionProcessTest, CapsUnreadOutputAtSixtyFourMebibytes) {
    struct Case {
        std::size_t bytes;
        std::string expected;
    };
    // The limit itself is still allowed: exactly that many bytes without a newline end as an
    // ordinary exit, and one byte more is reported as too much output.
    const std::vector<Case> cases{
        {NativeExtensionProcess::unreadOutputLimit, "Extension process exited: demo"},
        {NativeExtensionProcess::unreadOutputLimit + 1, "Extension response exceeded the buffer limit: demo"},
    };
    for (const auto& testCase : cases) {
        auto process = harness->process({"flood", std::to_string(testCase.bytes)});
        EXPECT_EQ(ProcessHarness::text(harness->call(*process, ExtensionMethod::listCommands)), testCase.expected);
    }
}

TEST_F(NativeExtensionProcessTest, AChildThatExitsFailsItsRequestsAndIsStartedAgain) {
    auto process = harness->process({"exit"});
    const auto text = ProcessHarness::text(harness->call(*process, ExtensionMethod::listCommands));
    // The child may be gone before the request is written.
    EXPECT_TRUE(text == "Extension process exited: demo" || text.starts_with("Extension input failed: ")) << text;
    // The failure can arrive before the exit is noticed, so the test waits for it; otherwise
    // isRunning below could still mean the old child.
    ASSERT_TRUE(harness->main.runUntil([&] { return !process->isRunning(); }));
    // The slot is dropped on purpose, as only the start of a new child matters here.
    ProcessHarness::send(*process, ExtensionMethod::listCommands, json::object());
    EXPECT_TRUE(process->isRunning());
}

TEST_F(NativeExtensionProcessTest, AProgramThatCannotStartFailsWithTheReason) {
    auto manifest = harness->manifest({});
    // An absolute path inside the empty temporary folder, so it surely does not exist, and its
    // last part can be looked for in the failure message.
    manifest.executable = (harness->folder.path() / "missing").string();
    NativeExtensionProcess process(manifest, harness->main, harness->pool, harness->children);
    const auto outcome = harness->call(process, ExtensionMethod::listCommands);
    ASSERT_TRUE(outcome.failed());
    EXPECT_NE(outcome.failure().message().find("missing"), std::string::npos) << outcome.failure().message();
    EXPECT_FALSE(process.isRunning());
}

TEST_F(NativeExtensionProcessTest, StoppingOrDestroyingTheProcessEndsItsChild) {
    auto process = harness->process({"normal"});
    // The child reports its own process id, which lets the test watch the process itself instead
    // of trusting isRunning.
    const auto pidOf = [&] {
        const auto outcome = harness->call(*process, ExtensionMethod::run, extensionRunParams("pid", std::nullopt));
        return static_cast<pid_t>(std::stoi(outcome.value().at("message").get<std::string>()));
    };
    const auto stopped = pidOf();
    // No turn of the executor comes between this request and the stop, so it is still open when
    // the child is ended and must fail rather than stay unanswered.
    const auto waiting = ProcessHarness::send(*process, ExtensionMethod::listCommands, json::object());
    process->stop();
    ASSERT_TRUE(harness->settle({waiting}));
    EXPECT_EQ(ProcessHarness::text(**waiting), "Extension process exited: demo");
    EXPECT_TRUE(waitUntilGone(stopped));

    // Asking again after the stop starts a second child; this one is ended by the destructor
    // alone, without a call to stop.
    const auto destroyed = pidOf();
    EXPECT_NE(destroyed, stopped);
    process.reset();
    EXPECT_TRUE(waitUntilGone(destroyed));
}
