/*
 * Imports a fixture extension, takes the launcher entry of one of its commands from an
 * ExtensionRuntimeRegistry and runs that entry's request through the same registry. SetUp has to
 * finish first, since it fills importID, main and registry, which the helpers use. A test gets a
 * request from commandRequest, may change its context, and passes it to run, which pumps Qt events
 * until the answer arrives. The copy test then starts a separate process to read the clipboard.
 */
#include "Platform/Pasteboard/QtPasteboard.hpp"
#include "Platform/QtMainExecutor.hpp"
#include "Platform/Store/Runtimes/LiveExtensionRuntimePasteboardClient.hpp"
#include "Platform/Store/Runtimes/LiveLocalStorageLock.hpp"
#include "StoreFeature/Runtimes/ExtensionRuntimeRegistry.hpp"
#include "StoreFeature/Runtimes/RaycastAuthenticationRuntimeService.hpp"
#include "StoreFeature/Runtimes/StoreExtensionStaticActionService.hpp"
#include "StoreFeature/Runtimes/StoreExtensionStorageRepository.hpp"
#include "StoreFeatureTests/Import/ImportServiceRig.hpp"
#include "Support/Qt/QtTestApplication.hpp"

#include <QProcess>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// The fixture extension imported by the import service, its commands run
// through the runtime registry on the X clipboard of the test's display.
class StaticActionDesktopTests : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp, so nothing below is built and the test body does not run
        // with an empty registry.
        if (auto reason = qtOnX11Unavailable()) {
            GTEST_SKIP() << *reason;
        }
        const auto record = imports.service().importExtension(
            std::string(KESTROVANE_FIXTURES_DIR) + "/store/static-action-extension", CancellationToken());
        importID = record.id;
        auto importService = std::make_shared<RaycastExtensionImportService>(imports.service());
        // Built only after the X11 check has passed. The effects receive it as a raw pointer, so
        // the fixture has to keep owning it.
        main = std::make_unique<QtMainExecutor>();
        // The panel reports itself hidden at once, there is no previous application and posting
        // the paste keys reports false, which leaves the pasteboard as the part with a lasting
        // effect.
        const RaycastStaticEffectRunner effects{
            .textPasteboard = liveExtensionRuntimePasteboardClient(
                {.pasteboard = pasteboard,
                 .main = *main,
                 .workers = workers,
                 .hidePanel = [](OnceCallable<void()> hidden) { hidden(); },
                 .previousApplicationProcess = [] { return std::optional<std::int32_t>(); },
                 .postPasteKeys = [](std::int32_t) { return false; }}),
            .effects = {},
            .mainExecutor = main.get()};
        // Both runtimes share one import service, and the action service and its local storage
        // handler each get the same effects.
        registry.emplace(ExtensionRuntimeRegistry::Runtimes{
            std::make_shared<StoreExtensionStaticActionService>(StoreExtensionStaticActionService::Collaborators{
                .importService = importService,
                .effects = effects,
                .localStorageHandler = {.localStorageRepository = std::make_shared<StoreExtensionStorageRepository>(
                                            imports.importsRoot(), imports.base.fileSystem,
                                            std::make_shared<LiveLocalStorageLock>()),
                                        .effects = effects},
                .prompts = {}}),
            std::make_shared<RaycastAuthenticationRuntimeService>(importService, imports.base.fileSystem)});
    }

    ExtensionRuntimeRequest commandRequest(const std::string& commandID) {
        std::optional<ExtensionRuntimeRequest> request;
        // The callback writes to a local by reference, so the registry has to answer before
        // commands() returns. An ASSERT inside the lambda leaves only the lambda; request then
        // stays empty and the check after the call reports it.
        registry->commands({.importID = importID, .commandID = commandID}, [&](auto result) {
            ASSERT_TRUE(result.value() && result.value()->size() == 1U);
            request = *result.value()->front().execution().action.template as<ExtensionRuntimeRequest>();
        });
        EXPECT_TRUE(request);
        return request.value_or(ExtensionRuntimeRequest{});
    }

    ExtensionRuntimeResult run(const ExtensionRuntimeRequest& request) {
        std::optional<ExtensionRuntimeResult> result;
        registry->run(request, [&](auto answer) { result = answer.value(); });
        // The answer may need the Qt event loop, so events are processed until it is stored.
        EXPECT_TRUE(processEventsUntil([&] { return result.has_value(); }));
        return result.value_or(ExtensionRuntimeResult{});
    }

    // What another program reads from the desktop clipboard.
    static std::optional<std::string> desktopClipboard() {
        QProcess xclip;
        xclip.start("xclip", {"-o", "-selection", "clipboard"});
        // An X clipboard is served by the program that owns it, so this process must go on
        // handling events while xclip reads. A plain blocking wait would stall the owner that
        // xclip is waiting for.
        if (!processEventsUntil([&] { return xclip.state() == QProcess::NotRunning; })) {
            xclip.kill();
            xclip.waitForFinished();
            return std::nullopt;
        }
        return xclip.readAllStandardOutput().toStdString();
    }

    // Members are destroyed in reverse order, so the registry goes before the executor, workers
    // and pasteboard that were handed to its services.
    ImportServiceRig imports;
    std::string importID;
    QtPasteboard pasteboard;
    ManualWorkerPool workers;
    std::unique_ptr<QtMainExecutor> main;
    std::optional<ExtensionRuntimeRegistry> registry;
};

} // namespace

TEST_F(StaticActionDesktopTests, TheCopyCommandLeavesItsTextOnTheDesktopClipboard) {
    const auto request = commandRequest("copy-greeting");
    EXPECT_EQ(request.itemKind, "copy-text");

    const auto result = run(request);

    EXPECT_EQ(result.message, "Copied Copy Greeting");
    EXPECT_EQ(result.feedbackPhase, CommandExecutionFeedback::Phase::success);
    EXPECT_EQ(desktopClipboard(), "Hello from the static fixture");
}

TEST_F(StaticActionDesktopTests, TheRandomChoiceShowsTheRequestedValue) {
    auto request = commandRequest("pick-colour");
    EXPECT_EQ(request.itemKind, "random-choice");
    // Putting the index into the request's context makes the random choice repeatable: "1" has to
    // give "green".
    request.context["randomIndex"] = "1";

    const auto result = run(request);

    EXPECT_EQ(result.message, "green");
    EXPECT_TRUE(result.effects.contains(ExtensionRuntimeEffect::showHUD));
    EXPECT_TRUE(result.effects.contains(ExtensionRuntimeEffect::dismissLauncher));
}
