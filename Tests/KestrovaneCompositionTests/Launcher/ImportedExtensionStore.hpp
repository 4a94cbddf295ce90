#pragma once

#include "AssemblyFixture.hpp"
#include "KestrovaneShared/MainExecutor.hpp"
#include "KestrovaneShared/WorkerPool.hpp"
#include "Platform/Store/Runtimes/RaycastStaticSurfaceEffectClient.hpp"
#include "Platform/Store/StoreFileSystem.hpp"
#include "Platform/Store/StorePlatformFactory.hpp"
#include "PlatformTests/Launcher/DesktopFakes.hpp"
#include "Support/ScopedEnvironment.hpp"
#include "Support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane::test {

// The launcher's main executor as the store's threads reach it: each task they
// post also wakes a test waiting for a child process to answer.
class WakingExecutor final : public MainExecutor {
public:
    explicit WakingExecutor(ManualExecutor& main) : main_(main) {}

    void post(Task task) override {
        main_.post(std::move(task));
        {
            const std::lock_guard lock(mutex_);
            ++posts_;
        }
        posted_.notify_all();
    }
    CancellationToken postAfter(std::chrono::nanoseconds delay, Task task) override {
        return main_.postAfter(delay, std::move(task));
    }
    [[nodiscard]] bool isCurrent() const override { return main_.isCurrent(); }

    [[nodiscard]] std::uint64_t posts() {
        const std::lock_guard lock(mutex_);
        return posts_;
    }
    // False when nothing was posted after the `seen`th post for 30 seconds, which only
    // a broken child causes.
    [[nodiscard]] bool waitForPostAfter(std::uint64_t seen) {
        std::unique_lock lock(mutex_);
        return posted_.wait_for(lock, std::chrono::seconds(30), [&] { return posts_ != seen; });
    }

private:
    ManualExecutor& main_;
    std::mutex mutex_;
    std::condition_variable posted_;
    std::uint64_t posts_ = 0;
};

// Fixture extensions imported by the import the application runs, in a home of
// their own, their commands run in the JavaScript host this build produced: the
// store of an assembled launcher. Imports and the host's sessions work on threads
// of their own; what the commands copy is recorded.
struct ImportedExtensionStore {
    TemporaryDirectory home;
    ScopedEnvironment homeVariable{"HOME", home.path().string()};
    std::shared_ptr<const StoreFileSystem> fileSystem = std::make_shared<const StoreFileSystem>();
    RecordingWorkspace workspace;
    ThreadWorkerPool workers{2};
    std::unique_ptr<WakingExecutor> main;
    // What the commands put on the clipboard, in order.
    std::shared_ptr<std::vector<std::string>> copied = std::make_shared<std::vector<std::string>>();

    [[nodiscard]] static bool canRun() {
        return std::filesystem::exists("/usr/bin/node") && std::filesystem::exists("/usr/bin/esbuild") &&
               std::filesystem::exists(KESTROVANE_BUILT_HOST_SCRIPT);
    }

    [[nodiscard]] AssemblyFixture::StoreMaker maker() {
        return [this](ManualExecutor& launcherMain, FakeClock& clock) {
            main = std::make_unique<WakingExecutor>(launcherMain);
            ExtensionRuntimePasteboardClient pasteboard = ExtensionRuntimePasteboardClient::inert();
            pasteboard.copyText = [copied = copied](std::string text, OnceCallable<void()> done) {
                copied->push_back(std::move(text));
                done();
            };
            auto dependencies = StorePlatformFactory::liveDependencies(
                fileSystem, HTTPDataClient{}, std::move(pasteboard), ExtensionRuntimeURLOpenClient::inert(),
                RaycastStaticSurfaceEffectClient::live(workspace, *fileSystem),
                RuntimePromptClient{
                    [](RuntimePrompt, OnceCallable<void(std::optional<std::string>)> answer) { answer(std::nullopt); }},
                *main, workers, clock);
            dependencies.javaScriptHostScript = [] {
                return std::optional<std::filesystem::path>(KESTROVANE_BUILT_HOST_SCRIPT);
            };
            auto platform = StorePlatformFactory::make(std::move(dependencies), LauncherPlatformActions::inert(),
                                                       [](OnceCallable<void()> hidden) { hidden(); });
            return std::move(platform.coordinator);
        };
    }

    // Runs the launcher (`settle`) until `done` holds, waiting for the store's threads
    // in between; false when they fall silent first.
    [[nodiscard]] bool waitUntil(const std::function<bool()>& done, const std::function<void()>& settle) const {
        for (;;) {
            const auto seen = main->posts();
            settle();
            if (done()) {
                return true;
            }
            if (!main->waitForPostAfter(seen)) {
                return false;
            }
        }
    }

    // Imports the fixture extension in `folder` as typing its path would; none when it fails.
    [[nodiscard]] std::optional<StoreInstalledExtension>
    import(StoreCoordinator& store, const std::filesystem::path& folder, const std::function<void()>& settle) const {
        std::optional<StoreImportEvent> finished;
        store.importExtension({.source = ExtensionImportRequest::Input{folder.string()}},
                              [&finished](const StoreImportEvent& event) {
                                  if (!std::holds_alternative<StoreImportEvent::Started>(event.value)) {
                                      finished = event;
                                  }
                              });
        if (!waitUntil([&] { return finished.has_value(); }, settle)) {
            ADD_FAILURE() << "the import of " << folder << " never finished";
            return std::nullopt;
        }
        if (const auto* failed = std::get_if<StoreImportEvent::Failed>(&finished->value)) {
            ADD_FAILURE() << "the import of " << folder << " failed: " << failed->message;
            return std::nullopt;
        }
        return std::get<StoreImportEvent::Succeeded>(finished->value).summary;
    }

    // Ends the host's session of every command of `extension`, as quitting does.
    void stopCommands(StoreCoordinator& store, const StoreInstalledExtension& extension,
                      const std::function<void()>& settle) const {
        for (const auto& command : extension.commands) {
            bool stopped = false;
            store.cancelRuntime({.importID = extension.id, .commandID = command.name}, [&stopped] { stopped = true; });
            (void)waitUntil([&] { return stopped; }, settle);
        }
    }
};

} // namespace kestrovane::test
