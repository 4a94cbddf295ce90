#include "../Import/ImportServiceRig.hpp"
#include "../NativeExtensions/NativeExtensionTestSupport.hpp"
#include "KestrovaneShared/WorkerPool.hpp"
#include "Platform/Store/Runtimes/ExtensionRuntimeRegistry.hpp"
#include "Platform/Store/Runtimes/RaycastExtensionRuntimeService.hpp"

#include <gtest/gtest.h>

#include <csignal>

using namespace kestrovane;
using namespace kestrovane::testing;
namespace fs = std::filesystem;

namespace {

// The fixture extension imported and bundled by the import service, run by the
// import-native runtime through the registry in the host this build produced.
class ImportNativeJavaScriptRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists("/usr/bin/node") || !fs::exists("/usr/bin/esbuild")) {
            GTEST_SKIP() << "Node.js or esbuild is not installed (scripts/install-deps installs them)";
        }
        ASSERT_TRUE(fs::exists(KESTROVANE_BUILT_HOST_SCRIPT)) << "build the GenericJSHost target";
        std::signal(SIGPIPE, SIG_IGN); // as the application does
        rig.buildWithSystemEsbuild(rig.base.temporary.path() / "npm-record");
        rig.hostScript = fs::path(KESTROVANE_BUILT_HOST_SCRIPT);
        const auto importService = std::make_shared<const RaycastExtensionImportService>(rig.service());
        importID =
            importService->importExtension(rig.copiedPackage(KESTROVANE_TOUR_EXTENSION).string(), CancellationToken())
                .id;
        const std::string runtimeID = "raycast-import-native";
        registry = std::make_unique<ExtensionRuntimeRegistry>(ExtensionRuntimeRegistry::Runtimes{
            std::make_shared<const RaycastExtensionRuntimeService>(RaycastExtensionRuntimeService::Parts{
                .runtimeID = runtimeID,
                .importService = importService,
                .staticSurfaceHandler = {.runtimeID = runtimeID,
                                         .textPasteboard = ExtensionRuntimePasteboardClient::inert(),
                                         .formInputResolver = {},
                                         .effects = {}},
                .staticSurfaceCommandFactory = {.runtimeID = runtimeID},
                .remoteJSONHandler = {.runtimeID = runtimeID,
                                      .importService = importService,
                                      .textPasteboard = ExtensionRuntimePasteboardClient::inert(),
                                      .httpDataClient = {},
                                      .urlOpenClient = ExtensionRuntimeURLOpenClient::inert(),
                                      .commandMapper = {runtimeID}},
                .supportResolver = RaycastExtensionRuntimeSupportResolver(),
                .javaScriptRuntime = javaScript,
                .javaScriptMapper = GenericJSRuntimeSnapshotMapper::importNative(),
                .javaScriptEffects = {.open = [](const std::string&, const std::optional<std::string>&,
                                                 OnceCallable<void(bool)> done) { done(true); },
                                      .copy =
                                          [this](const std::string& text, OnceCallable<void()> done) {
                                              copied.push_back(text);
                                              done();
                                          },
                                      .closeMainWindow = [](OnceCallable<void()> done) { done(); }},
                .mainExecutor = &main,
                .clock = &clock,
            })});
    }

    void TearDown() override {
        for (const auto* command : {"towns", "fruit", "weather", "note"}) {
            javaScript.cancel(importID, command);
        }
    }

    std::vector<std::string> titles(const std::string& command, std::optional<std::string> query) {
        std::optional<AsyncResult<std::optional<ExtensionRuntime::Commands>>> answer;
        registry->commands({.importID = importID, .commandID = command, .query = std::move(query)},
                           [&](auto result) { answer = std::move(result); });
        EXPECT_TRUE(main.runUntil([&] { return answer.has_value(); })) << command;
        std::vector<std::string> found;
        if (answer && !answer->failed() && answer->value()) {
            rows = *answer->value();
            for (const auto& row : rows) {
                found.push_back(row.presentation().title);
            }
        }
        return found;
    }

    // What the launcher shows when the command opens: its one command's result.
    std::optional<ExtensionRuntimeResult> opened(const std::string& command) {
        if (titles(command, std::nullopt).size() != 1U) {
            ADD_FAILURE() << command << " did not answer one command";
            return std::nullopt;
        }
        const auto* request = rows[0].execution().action.as<ExtensionRuntimeRequest>();
        return request ? run(*request) : std::nullopt;
    }

    std::optional<ExtensionRuntimeResult> run(const ExtensionRuntimeRequest& request) {
        std::optional<AsyncResult<ExtensionRuntimeResult>> answer;
        registry->run(request, [&](auto result) { answer = std::move(result); });
        EXPECT_TRUE(main.runUntil([&] { return answer.has_value(); })) << request.itemKind;
        if (!answer || answer->failed()) {
            ADD_FAILURE() << (answer ? answer->failure().message() : "no answer");
            return std::nullopt;
        }
        return answer->value();
    }

    ImportServiceRig rig;
    FakeClock clock;
    WaitingExecutor main{clock};
    ThreadWorkerPool workers{1};
    StoreFileSystem fileSystem;
    GenericJSRuntimeClient javaScript = GenericJSRuntimeClient::live(main, workers, fileSystem);
    std::unique_ptr<ExtensionRuntimeRegistry> registry;
    std::string importID;
    std::vector<LauncherCommand> rows;
    std::vector<std::string> copied;
};

} // namespace

TEST_F(ImportNativeJavaScriptRegistryTest, AJavaScriptListFiltersAsTheUserTypesAndRunsItsRowActions) {
    EXPECT_EQ(titles("towns", ""), (std::vector<std::string>{"Bergen", "Oslo", "Tromsø", "Trondheim"}));
    EXPECT_EQ(titles("towns", "tro"), (std::vector<std::string>{"Tromsø", "Trondheim"}))
        << "the query reached the host";

    ASSERT_EQ(titles("fruit", std::nullopt).size(), 2U);
    const auto* copy = rows[0].execution().action.as<ExtensionRuntimeRequest>();
    ASSERT_TRUE(copy);
    const auto ran = run(*copy);
    ASSERT_TRUE(ran);
    EXPECT_EQ(copied, std::vector<std::string>{"Apple"});
}

// The weather command draws its detail in the host (its markdown is an expression,
// which no static translation reads);
// opening it presents that detail.
TEST_F(ImportNativeJavaScriptRegistryTest, ADetailDrawnByTheHostIsPresented) {
    const auto weather = opened("weather");
    ASSERT_TRUE(weather && weather->detail());
    EXPECT_EQ(rows[0].id(), "raycast-import-native:detail") << "the host's snapshot, not a static translation";
    EXPECT_NE(weather->detail()->text.find("A clear day."), std::string::npos) << weather->detail()->text;
}
