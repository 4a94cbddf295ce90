/*
 * Tests the way from a command's name to a running Node.js process: finding the executable and the
 * host script, naming artifacts and sessions, and keeping one process for a command in the pool.
 * The pool tests run real child processes with a fake host script that echoes what it received.
 * Answers reach the test through `main`, and idle time passes through `main.advance` on a fake
 * clock, so a minute of idleness costs no real minute. `render` has to come before `snapshot` or
 * `restart`, since both need something that was rendered.
 */
#include "../NativeExtensions/NativeExtensionTestSupport.hpp"
#include "KestrovaneShared/Async/WorkerPool.hpp"
#include "Platform/Processes/ResidentChildren.hpp"
#include "Platform/Store/JavaScript/GenericJSNodeProcessPool.hpp"
#include "Platform/Store/JavaScript/LiveGenericJSRuntimeClient.hpp"
#include "Platform/Store/LiveStoreFileSystem.hpp"
#include "PlatformTests/Store/JavaScript/SnapshotOutcome.hpp"
#include "StoreFeature/JavaScript/GenericJSHostScript.hpp"
#include "StoreFeature/JavaScript/GenericJSRuntimeClient.hpp"
#include "StoreFeature/JavaScript/NodeExecutableLookup.hpp"
#include "Support/TemporaryDirectory.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <set>

using namespace kestrovane;
using namespace kestrovane::test;
using nlohmann::json;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// A made-up machine for one lookup: `executables` holds the full paths that count as executable,
// and `nvmFolders` is what listing the nvm directory returns, in that order. An empty `searchPath`
// optional means the variable is not set at all.
struct LookupCase {
    const char* name;
    std::optional<std::string> searchPath;
    std::set<std::string> executables;
    std::vector<std::string> nvmFolders;
    std::optional<std::string> found;
};

TEST(NodeExecutableLookup, TriesAbsoluteSearchPathEntriesThenFixedPlacesThenTheNewestNvmVersion) {
    const std::string nvm = "/home/u/.nvm/versions/node/";
    // With "/a::/b" neither /a nor the empty entry gives a hit, so /b/node wins, ahead of
    // /usr/local/bin/node. A relative entry is passed over even if a file there is executable.
    // Versions compare as numbers: 20.11.1 beats 18.20.0 and 9.0.0, whereas text order would put
    // v9.0.0 on top. The listing is unsorted on purpose of that check, and v22.1.0 loses to
    // v18.20.0 because it holds no executable.
    const LookupCase cases[] = {
        {"search_path_before_fixed_places", "/a::/b", {"/b/node", "/usr/local/bin/node"}, {}, "/b/node"},
        {"relative_entries_skipped", "bin:./x:/b", {"bin/node", "./x/node", "/b/node"}, {}, "/b/node"},
        {"only_relative_entries", "bin", {"bin/node"}, {}, std::nullopt},
        {"fixed_places_in_order", std::nullopt, {"/usr/bin/node", "/usr/local/bin/node"}, {}, "/usr/local/bin/node"},
        {"newest_nvm_version_by_number",
         std::nullopt,
         {nvm + "v18.20.0/bin/node", nvm + "v20.11.1/bin/node", nvm + "v9.0.0/bin/node"},
         {nvm + "v18.20.0", nvm + "v9.0.0", nvm + "v20.11.1"},
         nvm + "v20.11.1/bin/node"},
        {"nvm_folder_without_node",
         std::nullopt,
         {nvm + "v18.20.0/bin/node"},
         {nvm + "v18.20.0", nvm + "v22.1.0"},
         nvm + "v18.20.0/bin/node"},
        {"nothing", "/a", {}, {}, std::nullopt},
    };
    for (const auto& row : cases) {
        // The lookup sees the machine only through these fields, so a Node.js installed on the
        // test machine cannot change a result.
        const NodeLookupEnvironment environment{
            .searchPath = row.searchPath,
            .home = "/home/u",
            .isExecutableFile = [&](const fs::path& path) { return row.executables.contains(path.string()); },
            .visibleEntries =
                [&](const fs::path& folder) {
                    // `nvm` ends with a slash, so its parent path is the same folder without it,
                    // /home/u/.nvm/versions/node. Comparing with `nvm` itself would fail, because
                    // a trailing slash adds an empty last element to a path.
                    EXPECT_EQ(folder, fs::path(nvm).parent_path());
                    return std::vector<fs::path>(row.nvmFolders.begin(), row.nvmFolders.end());
                },
        };
        const auto found = findNodeExecutable(environment);
        EXPECT_EQ(found ? std::optional<std::string>(found->string()) : std::nullopt, row.found) << row.name;
    }
}

// Three places can hold the host script, and the first one that exists in the order of
// `candidates` is used. The installed copy is found relative to the folder of the program: from
// `bin` it is the neighbouring `share` folder.
TEST(GenericJSHostScript, PrefersTheInstalledCopyThenTheBuildTreeThenTheImportsOwn) {
    TemporaryDirectory folder;
    LiveStoreFileSystem fileSystem;
    const GenericJSHostScriptPlaces places{folder.path() / "bin", folder.path() / "build" / "host.cjs"};
    const auto runtime = folder.path() / "import" / "runtime";
    const std::vector<fs::path> candidates{folder.path() / "share/kestrovane/GenericJSHost/host.cjs",
                                           folder.path() / "build" / "host.cjs", runtime / "host" / "host.cjs"};
    EXPECT_EQ(genericJSHostScriptCandidates(places, runtime), candidates);
    EXPECT_FALSE(findGenericJSHostScript(places, runtime, fileSystem));
    // Goes from the least to the most preferred place and leaves earlier files where they are.
    // Each new file must therefore win over those already written; in the opposite order the first
    // one would hide the rest.
    for (auto candidate = candidates.rbegin(); candidate != candidates.rend(); ++candidate) {
        writeFile(*candidate);
        EXPECT_EQ(findGenericJSHostScript(places, runtime, fileSystem), *candidate);
        // An import installs the application's copy, never one of an import.
        EXPECT_EQ(findApplicationGenericJSHostScript(places, fileSystem),
                  *candidate == runtime / "host" / "host.cjs" ? std::nullopt : std::optional(*candidate));
    }
}

TEST(GenericJSRuntimeClient, NamesArtifactsAndSessionKeys) {
    // Each character that cannot stay becomes a hyphen of its own, then hyphens at both ends are
    // cut: "my command!" turns into "my-command-" and then "my-command", while "a  b" keeps two.
    // If nothing is left, as with "%%%", the name is "command". Letters and digits outside ASCII
    // stay, and a byte that is not valid UTF-8 counts as one character to replace. That literal is
    // split because "\xffb" would be read as a single escape.
    const std::pair<std::string, std::string> names[] = {{"my command!", "my-command"},
                                                         {"a  b", "a--b"},
                                                         {"a.b", "a-b"},
                                                         {"-x-", "x"},
                                                         {"foo_bar-1", "foo_bar-1"},
                                                         {"", "command"},
                                                         {"%%%", "command"},
                                                         {"a b", "a-b"},
                                                         {"a/b", "a-b"},
                                                         {"café٣", "café٣"},
                                                         {"a\xff"
                                                          "b",
                                                          "a-b"}};
    for (const auto& [name, file] : names) {
        EXPECT_EQ(GenericJSRuntimeClient::artifactFileName(name), file) << name;
    }
    EXPECT_EQ(GenericJSRuntimeClient::sessionKey("x", "y"), "x::y");
    EXPECT_EQ(GenericJSRuntimeClient::artifactPath("/i", "my command!"), fs::path("/i/runtime/build/my-command.js"));

    // Pins the defaults that other tests count on: the pool tests advance the clock around the 60
    // idle seconds, and the session tests use the same 45 seconds and the same 16 MiB (16 × 1024 ×
    // 1024 bytes).
    const GenericJSRuntimePolicy policy;
    EXPECT_EQ(policy.pollInterval, 50ms);
    EXPECT_EQ(policy.initialContentTimeout, 30s);
    EXPECT_EQ(policy.requestTimeout, 45s);
    EXPECT_EQ(policy.idleSessionTimeout, 60s);
    EXPECT_EQ(policy.maximumResponseBytes, 16'777'216u);
}

// Being prepared depends on the artifact file alone, which is why an empty file is enough here. An
// invocation does not start a session by itself: without a render it fails, and no process is
// created.
TEST(GenericJSRuntimeClient, IsPreparedOnlyWhenTheScriptExistsAndRequestsNeedARender) {
    TemporaryDirectory folder;
    LiveStoreFileSystem fileSystem;
    FakeClock clock;
    WaitingExecutor main{clock};
    ThreadWorkerPool workers{1};
    auto client = liveGenericJSRuntimeClient(main, workers, fileSystem);
    EXPECT_FALSE(client.isPrepared(folder.path(), "go"));
    writeFile(folder.path() / "runtime" / "build" / "go.js");
    EXPECT_TRUE(client.isPrepared(folder.path(), "go"));

    auto outcome = std::make_shared<SnapshotOutcome>();
    client.invoke("x", "go", "act", {}, [outcome](AsyncResult<GenericJSSnapshot> result) { *outcome = result; });
    // Cancelling a command that was never rendered must neither disturb the request made above nor
    // start anything.
    client.cancel("x", "never");
    ASSERT_TRUE(main.runUntil([&] { return outcome->has_value(); }));
    EXPECT_EQ(outcomeText(*outcome), "JavaScript runtime session is not active.");
    EXPECT_EQ(childProcessCount(), 0);
}

// Gives each test a fresh pool with the default policy, one temporary artifact and the fixed
// session key "x::go". The helpers return an outcome that is still empty; `settle` runs `main`
// until all the given outcomes are filled.
class GenericJSNodeProcessPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists("/usr/bin/node")) {
            GTEST_SKIP() << "Node.js is not installed (scripts/install-deps installs it)";
        }
        // Writing to a child that has already exited raises this signal, whose default action
        // would end the whole test program. Ignored, it becomes an ordinary write error.
        std::signal(SIGPIPE, SIG_IGN); // as the application does
        writeFile(artifact, "// compiled command\n");
    }
    // The pool refers to `children`, so it has to go first. Both are reset by hand, before the
    // members would be destroyed anyway, so that the process count can still be checked. This also
    // runs for a skipped test.
    void TearDown() override {
        pool.reset();
        children.reset();
        EXPECT_EQ(childProcessCount(), 0);
    }

    // Uses the same artifact and configuration on each call, so a difference between two answers
    // comes from the pool or the process and not from the request.
    std::shared_ptr<SnapshotOutcome> render() {
        auto outcome = std::make_shared<SnapshotOutcome>();
        pool->render("x", "go", artifact, GenericJSRuntimeConfiguration{"/p", "/s", "/a", {}, "view"},
                     [outcome](AsyncResult<GenericJSSnapshot> result) { *outcome = std::move(result); });
        return outcome;
    }
    // The behaviour travels as the action id, from which the fake host tells how to act. Without
    // one the plain "snapshot" request is sent.
    std::shared_ptr<SnapshotOutcome> snapshot(const std::optional<std::string>& behaviour) {
        auto outcome = std::make_shared<SnapshotOutcome>();
        pool->snapshot("x", "go", behaviour,
                       [outcome](AsyncResult<GenericJSSnapshot> result) { *outcome = std::move(result); });
        return outcome;
    }
    std::shared_ptr<SnapshotOutcome> restart() {
        auto outcome = std::make_shared<SnapshotOutcome>();
        pool->restart("x", "go", [outcome](AsyncResult<GenericJSSnapshot> result) { *outcome = std::move(result); });
        return outcome;
    }
    bool settle(const std::vector<std::shared_ptr<SnapshotOutcome>>& outcomes) {
        return main.runUntil([&] {
            return std::all_of(outcomes.begin(), outcomes.end(),
                               [](const auto& outcome) { return outcome->has_value(); });
        });
    }
    // For successful answers of the fake host, whose text is itself JSON with the method, the
    // parameters and the process id. The sentence of a failure is not JSON and would make `parse`
    // throw.
    static json echo(const SnapshotOutcome& outcome) { return json::parse(outcomeText(outcome)); }

    TemporaryDirectory folder;
    // Built from `folder`, which must therefore be declared above it.
    fs::path artifact = folder.path() / "runtime" / "build" / "go.js";
    LiveStoreFileSystem fileSystem;
    FakeClock clock;
    WaitingExecutor main{clock};
    // The pool's lookup reads this member through `this` when it needs Node.js, so a test can take
    // the executable away and give it back while the pool lives.
    std::optional<fs::path> node = fs::path("/usr/bin/node");
    ThreadWorkerPool workers{1};
    std::unique_ptr<ResidentChildren> children = std::make_unique<ResidentChildren>();
    // Declared last because it refers to `main`, `workers`, `fileSystem` and `children`: members
    // are destroyed in reverse order, so those outlive it.
    std::unique_ptr<GenericJSNodeProcessPool> pool = std::make_unique<GenericJSNodeProcessPool>(
        [this] { return node; }, GenericJSRuntimePolicy{}, main, workers, fileSystem, *children,
        [](const fs::path&) { return std::optional<fs::path>(KESTROVANE_FAKE_JAVASCRIPT_HOST); });
};

TEST_F(GenericJSNodeProcessPoolTest, RenderStartsTheCommandAndRenderingAgainReplacesItsProcess) {
    const auto first = render();
    ASSERT_TRUE(settle({first}));
    EXPECT_EQ(echo(*first)["method"], "start");
    EXPECT_EQ(echo(*first)["params"], encodeGenericJSRuntimeConfiguration({"/p", "/s", "/a", {}, "view"}));
    const auto firstProcess = echo(*first)["pid"].get<pid_t>();

    // A render that cannot find Node.js must fail before it touches the running session. The
    // process id shows that the old command is still there.
    node.reset();
    const auto withoutNode = render();
    ASSERT_TRUE(settle({withoutNode}));
    EXPECT_EQ(outcomeText(*withoutNode), "Node.js executable was not found.");
    ASSERT_NE(pool->session("x::go"), nullptr);
    EXPECT_EQ(pool->session("x::go")->processIdentifier(), firstProcess);

    node = "/usr/bin/node";
    const auto second = render();
    ASSERT_TRUE(settle({second}));
    // A successful render does not reuse the process, even for the same command and configuration:
    // it starts a new one and ends the old one.
    EXPECT_NE(echo(*second)["pid"].get<pid_t>(), firstProcess);
    EXPECT_TRUE(waitUntilGone(firstProcess));
}

TEST_F(GenericJSNodeProcessPoolTest, ASessionIdleForAMinuteAfterItsLastRequestStops) {
    ASSERT_TRUE(settle({render()}));
    // One second short of the limit. The snapshot that follows restarts the count, so the session
    // lasts 60 seconds from that request and not from the render.
    main.advance(59s);
    const auto within = snapshot(std::nullopt);
    ASSERT_TRUE(settle({within}));
    EXPECT_EQ(echo(*within)["method"], "snapshot");
    EXPECT_EQ(echo(*within)["pid"].get<pid_t>(), *pool->session("x::go")->processIdentifier());

    // By now 118 seconds have passed since the render but only 59 since the last request, so the
    // session must still exist; the next second ends it.
    main.advance(59s);
    ASSERT_NE(pool->session("x::go"), nullptr);
    main.advance(1s);
    EXPECT_EQ(pool->session("x::go"), nullptr);
    const auto after = snapshot(std::nullopt);
    ASSERT_TRUE(settle({after}));
    EXPECT_EQ(outcomeText(*after), "JavaScript runtime session is not active.");
}

// Both requests are made before either is answered, so the second has to wait in the pool's
// session. A failed answer adds " failed" to its entry and so breaks the comparison, not only a
// wrong order.
TEST_F(GenericJSNodeProcessPoolTest, RequestsOfOneCommandAreAnsweredInTheOrderTheyCame) {
    ASSERT_TRUE(settle({render()}));
    std::vector<std::string> order;
    for (const auto* action : {"one", "two"}) {
        pool->snapshot("x", "go", std::string(action), [&order, action](AsyncResult<GenericJSSnapshot> result) {
            order.push_back(std::string(action) + (result.failed() ? " failed" : ""));
        });
    }
    ASSERT_TRUE(main.runUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"one", "two"}));
}

TEST_F(GenericJSNodeProcessPoolTest, AFailedRequestStopsOnlyTheSessionItRanOn) {
    ASSERT_TRUE(settle({render()}));
    // The fake host answers with an error and a result together. The error counts, and a failed
    // request takes its session down with it.
    const auto failed = snapshot("error-and-result");
    ASSERT_TRUE(settle({failed}));
    EXPECT_EQ(outcomeText(*failed), "The command failed.");
    EXPECT_EQ(pool->session("x::go"), nullptr);

    // A request cut short by a new render must not stop the new session.
    ASSERT_TRUE(settle({render()}));
    // The silent host leaves this request open, and the render replaces its process underneath it.
    // The request then ends with the exit sentence, and its failure arrives when the key "x::go"
    // already belongs to the new session.
    const auto stuck = snapshot("silent");
    const auto replacing = render();
    ASSERT_TRUE(settle({stuck, replacing}));
    EXPECT_EQ(outcomeText(*stuck), "JavaScript runtime exited while running " + artifact.string() + ".");
    ASSERT_NE(pool->session("x::go"), nullptr);
    // Shows that the new session is not merely listed but still answers.
    const auto after = snapshot(std::nullopt);
    ASSERT_TRUE(settle({after}));
    EXPECT_FALSE((*after)->failed()) << outcomeText(*after);
}

// Stopping a session and forgetting it differ: after an idle stop the pool still knows the
// artifact and the configuration and can start the command again, while `forget` also drops that
// knowledge.
TEST_F(GenericJSNodeProcessPoolTest, AStoppedSessionRestartsAsItWasRenderedUntilItIsForgotten) {
    const auto never = restart();
    ASSERT_TRUE(settle({never}));
    EXPECT_EQ(outcomeText(*never), "JavaScript runtime session is not active.") << "nothing was rendered yet";

    const auto first = render();
    ASSERT_TRUE(settle({first}));
    main.advance(60s);
    ASSERT_EQ(pool->session("x::go"), nullptr) << "stopped for idleness";
    const auto again = restart();
    ASSERT_TRUE(settle({again}));
    // The method is "start" and not "snapshot": the new process has no state of the old one and
    // must be given the command's configuration again.
    EXPECT_EQ(echo(*again)["method"], "start");
    EXPECT_EQ(echo(*again)["params"], echo(*first)["params"]) << "the same configuration";
    EXPECT_NE(echo(*again)["pid"], echo(*first)["pid"]);

    pool->forget("x::go");
    EXPECT_EQ(pool->session("x::go"), nullptr);
    const auto forgotten = restart();
    ASSERT_TRUE(settle({forgotten}));
    EXPECT_EQ(outcomeText(*forgotten), "JavaScript runtime session is not active.");
}

// Holds are counted, not switched: two holds need two releases. While at least one is open the
// idle limit does not apply, whether or not requests come in between.
TEST_F(GenericJSNodeProcessPoolTest, AHeldSessionOutlivesIdlenessAndStopsAMinuteAfterItsLastRelease) {
    ASSERT_TRUE(settle({render()}));
    pool->hold("x::go", true);
    main.advance(10min);
    ASSERT_NE(pool->session("x::go"), nullptr);
    ASSERT_TRUE(settle({snapshot(std::nullopt)}));
    main.advance(10min);
    ASSERT_NE(pool->session("x::go"), nullptr) << "a request does not end the hold";
    pool->hold("x::go", true); // a confirmation over the open scope
    pool->hold("x::go", false);
    main.advance(10min);
    ASSERT_NE(pool->session("x::go"), nullptr) << "the scope still holds it";

    // The last release starts a full minute of its own. The last request was 20 minutes ago, so
    // counting from there would stop the session at once.
    pool->hold("x::go", false);
    main.advance(59s);
    ASSERT_NE(pool->session("x::go"), nullptr);
    main.advance(1s);
    EXPECT_EQ(pool->session("x::go"), nullptr);
}

} // namespace
