#pragma once

#include "LauncherScenePanelAssembly.hpp"
#include "SteppedAnimationClock.hpp"

#include "KestrovaneShared/Async/WorkerPool.hpp"
#include "Platform/Processes/PosixProcessExecutor.hpp"
#include "Platform/Store/Import/LiveRaycastImportLock.hpp"
#include "Platform/Store/JavaScript/LiveGenericJSRuntimeClient.hpp"
#include "Platform/Store/LiveStoreFileSystem.hpp"
#include "Platform/Store/Runtimes/LiveLocalStorageLock.hpp"
#include "Platform/Store/StorePlatformFactory.hpp"
#include "Support/Qt/QtGuiTest.hpp"
#include "Support/Qt/QtTestApplication.hpp"
#include "Support/TemporaryDirectory.hpp"
#include "Support/WaitingExecutor.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane::test {

// The store as the application builds it, over a data root of its own: it imports
// fixture extensions with the system's esbuild and runs their commands in the host
// this build produced. Built over the launcher's own executor and clock, so the
// host's answers reach the launcher as they do in the application.
struct ImportedExtensionStore {
    TemporaryDirectory data;
    std::shared_ptr<const StoreFileSystem> fileSystem = std::make_shared<LiveStoreFileSystem>();
    std::optional<ThreadWorkerPool> workers{std::in_place, 2};
    std::optional<WaitingExecutor> main;
    std::optional<StorePlatform> platform;
    // What the commands copied.
    std::vector<std::string> copied;
    // What a command's closing of the launcher does; unless a test makes it hide the
    // panel as the application does, the panel stays.
    std::function<void(OnceCallable<void()> hidden)> hidePanel = [](OnceCallable<void()> hidden) { hidden(); };

    StoreCoordinator& make(AssemblyFixture& fixture) {
        main.emplace(fixture.main);
        auto build = RaycastJavaScriptBuildProcessClient::live(liveProcessExecutor(), fileSystem, std::nullopt,
                                                               {.systemFolders = {"/usr/bin"}, .home = data.path()});
        // The fixtures use only what the host provides: nothing is installed.
        build.installDependencies = [](const std::filesystem::path&, bool, const CancellationToken&) {};
        auto pasteboard = ExtensionRuntimePasteboardClient::inert();
        pasteboard.copyText = [this](std::string text, OnceCallable<void()> done) {
            copied.push_back(std::move(text));
            done();
        };
        platform.emplace(StorePlatformFactory::make(
            {
                .directories = KestrovaneDirectories{data.path() / ".kestrovane"},
                .fileSystem = fileSystem,
                .importLock = std::make_shared<LiveRaycastImportLock>(),
                .localStorageLock = std::make_shared<LiveLocalStorageLock>(),
                .httpDataClient = {},
                .git = {},
                .javaScriptBuildProcess = std::move(build),
                .javaScriptHostScript =
                    [] { return std::optional<std::filesystem::path>(KESTROVANE_BUILT_HOST_SCRIPT); },
                .javaScriptRuntime = liveGenericJSRuntimeClient(*main, *workers, *fileSystem),
                .textPasteboard = std::move(pasteboard),
                .urlOpenClient = ExtensionRuntimeURLOpenClient::inert(),
                .staticSurfaceEffects = RaycastStaticSurfaceEffectClient::inert(),
                .prompts = {},
                .main = *main,
                .workers = *workers,
                .clock = fixture.clock,
            },
            LauncherPlatformActions::inert(),
            StoreLauncherHooks{
                .closeMainWindow = [this](OnceCallable<void()> hidden) { hidePanel(std::move(hidden)); }}));
        return *platform->coordinator;
    }

    // Imports a copy of the fixture extension folder named `name`.
    std::optional<StoreInstalledExtension> importFixture(const std::string& name) {
        const auto copy = data.path() / "extensions" / name;
        std::filesystem::create_directories(copy.parent_path());
        std::filesystem::copy(std::filesystem::path(KESTROVANE_FIXTURES_DIR) / "store" / name, copy,
                              std::filesystem::copy_options::recursive);
        std::optional<StoreInstalledExtension> imported;
        bool ended = false;
        platform->coordinator->importExtension({.source = ExtensionImportRequest::Input{copy.string()}},
                                               [&](const StoreImportEvent& event) {
                                                   if (const auto* done = event.as<StoreImportEvent::Succeeded>()) {
                                                       imported = done->summary;
                                                   }
                                                   ended = !event.is<StoreImportEvent::Started>();
                                               });
        EXPECT_TRUE(main->runUntil([&] { return ended; })) << "the import of " << name << " did not end";
        return imported;
    }

    // Ends the store, which stops the commands' hosts, then its threads; the
    // executor they post to is still there.
    void stop() {
        platform.reset();
        workers.reset();
    }
};

// The launcher scene's real views in the real panel over the store above, with the
// fixture extension `extensionName` imported before the launcher starts.
class ImportedExtensionPanelHarness : public QtGuiTest,
                                      protected ImportedExtensionStore,
                                      protected LauncherScenePanelAssembly {
protected:
    explicit ImportedExtensionPanelHarness(std::string extensionName)
        : LauncherScenePanelAssembly([this](AssemblyFixture& fixture) -> StoreCoordinator& { return make(fixture); }),
          extensionName_(std::move(extensionName)) {}

    void setUpGui() override {
        if (!std::filesystem::exists("/usr/bin/node") || !std::filesystem::exists("/usr/bin/esbuild")) {
            GTEST_SKIP() << "Node.js or esbuild is not installed (scripts/install-deps installs them)";
        }
        ASSERT_TRUE(std::filesystem::exists(KESTROVANE_BUILT_HOST_SCRIPT)) << "build the GenericJSHost target";
        std::signal(SIGPIPE, SIG_IGN); // as the application does
        extension = importFixture(extensionName_);
        ASSERT_TRUE(extension) << extensionName_ << " was not imported";
        animationClock = std::make_unique<SteppedAnimationClock>();
        prepare();
        ASSERT_NE(root, nullptr);
        controller->show(LauncherPresentationRequest::Standard{});
        settle();
    }

    // The launcher goes before the store it uses.
    void TearDown() override {
        controller.reset();
        f.assembly.reset();
        stop();
    }

    // Runs the launcher until `done` holds: the host's answers are taken as they
    // come, and between them the fake clock, and the views' animations with it, move
    // on a read at a time, so views still loading are read again. False when nothing
    // happens for 30 seconds.
    bool until(const std::function<bool()>& done) {
        const auto settled = [&] {
            f.settle();
            animations.finishAll(); // the panel's own, as when a command hides it
            QCoreApplication::processEvents();
            drawNow();
            return done();
        };
        return main->runUntil([&] {
            if (settled()) {
                return true;
            }
            constexpr auto read = std::chrono::milliseconds(250);
            f.main.advance(read);
            animationClock->step(read.count());
            return settled();
        });
    }

    // Types `query` into the search field and runs the command it selects.
    void openCommand(const std::string& query) {
        f.type(query);
        settle();
        press(Qt::Key_Return);
    }

    // The titles of the rows the list shows, in order.
    [[nodiscard]] std::vector<std::string> rowTitles() const {
        std::vector<std::string> titles;
        for (const auto& command : f.assembly->model().stateProjection().displayedCommands()) {
            titles.push_back(command.presentation().title);
        }
        return titles;
    }
    [[nodiscard]] std::string selectedTitle() const {
        const auto selected = scene().search().selectedCommandID.toStdString();
        for (const auto& command : f.assembly->model().stateProjection().displayedCommands()) {
            if (command.id() == selected) {
                return command.presentation().title;
            }
        }
        return "";
    }
    // The markdown of the detail the panel shows; none without one.
    [[nodiscard]] std::optional<std::string> shownDetail() const {
        const auto detail = f.assembly->sceneModel().destinations.detailDocument();
        return detail ? std::optional(detail->text) : std::nullopt;
    }

    std::optional<StoreInstalledExtension> extension;
    // The views' animations move only with the fake clock or when told to come to
    // rest, so what a test reads of the panel never depends on the machine's speed.
    std::unique_ptr<SteppedAnimationClock> animationClock;

private:
    std::string extensionName_;
};

} // namespace kestrovane::test
