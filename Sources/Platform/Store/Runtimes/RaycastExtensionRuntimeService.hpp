#pragma once

#include "KestrovaneShared/AsyncResult.hpp"
#include "Platform/Store/Analysis/RaycastExtensionRuntimeSupportResolver.hpp"
#include "Platform/Store/JavaScript/GenericJSRuntimeClient.hpp"
#include "Platform/Store/JavaScript/GenericJSRuntimeEffectPerformer.hpp"
#include "Platform/Store/JavaScript/GenericJSRuntimeResultMapper.hpp"
#include "Platform/Store/Runtimes/ExtensionRuntime.hpp"
#include "Platform/Store/Runtimes/RaycastRemoteJSONRuntimeHandler.hpp"
#include "Platform/Store/Runtimes/RaycastStaticSurfaceCommandFactory.hpp"
#include "Platform/Store/Runtimes/RaycastStaticSurfaceRuntimeHandler.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kestrovane {

class Clock;
class MainExecutor;
class RaycastExtensionImportService;

// The last runtime of the registry: runs imported commands from the static
// translation of their source (rows, a detail, a form, a remote JSON list) and,
// where there is none or it would leave out what the source does, from their
// compiled JavaScript in a Node session whose screens become launcher commands
// and results. A command that cannot run here fails to open with the reason. Answers only requests of
// `runtimeID`; keeps no state besides the bridge's sessions. Copies share their
// parts and may be used from any thread.
class RaycastExtensionRuntimeService final : public ExtensionRuntime {
public:
    struct Parts {
        std::string runtimeID{RaycastExtensionRuntimeSupportResolver::runtimeID};
        std::shared_ptr<const RaycastExtensionImportService> importService;
        RaycastStaticSurfaceRuntimeHandler staticSurfaceHandler;
        RaycastStaticSurfaceCommandFactory staticSurfaceCommandFactory;
        RaycastRemoteJSONRuntimeHandler remoteJSONHandler;
        RaycastExtensionRuntimeSupportResolver supportResolver;
        GenericJSRuntimeClient javaScriptRuntime;
        GenericJSRuntimeSnapshotMapper javaScriptMapper;
        GenericJSRuntimeEffectClient javaScriptEffects;
        // The content wait polls on these; both outlive the service.
        MainExecutor* mainExecutor = nullptr;
        const Clock* clock = nullptr;
    };

    using Found = std::pair<StoreInstalledExtension, StoreExtensionCommand>;
    using SnapshotCompletion = OnceCallable<void(AsyncResult<GenericJSSnapshot>)>;
    using Values = std::map<std::string, std::string>;

    explicit RaycastExtensionRuntimeService(Parts parts);

    [[nodiscard]] bool canOpenNativeView(const StoreExtensionCommandRequest& request) const override;
    void commands(const StoreExtensionCommandRequest& request,
                  StoreCompletion<std::optional<Commands>> completion) const override;
    [[nodiscard]] std::vector<LauncherAction> actions(const LauncherCommand& command) const override;
    void run(const ExtensionRuntimeRequest& request,
             StoreCompletion<std::optional<ExtensionRuntimeResult>> completion) const override;
    // Ends the Node session of the request's import and command.
    void cancel(const StoreExtensionCommandRequest& request, OnceCallable<void()> completion) const override;

    // The import's record and its command named exactly `commandID`.
    [[nodiscard]] std::optional<Found> importedCommand(const std::string& importID, const std::string& commandID) const;

    // A command's first snapshot with content: a new session, or with
    // `refreshing` the running session's root screen (a new session when it has
    // gone). A no-view command's launcher window closes before its code starts.
    void initialSnapshot(const StoreInstalledExtension& summary, const StoreExtensionCommand& command, bool refreshing,
                         SnapshotCompletion completion) const;
    // Re-reads the session every poll interval while `snapshot` is still loading;
    // after the initial-content time-out, counted from this call, the session is
    // cancelled and the wait fails.
    void waitForContent(GenericJSSnapshot snapshot, const std::string& importID, const std::string& commandID,
                        const std::optional<std::string>& actionID, SnapshotCompletion completion) const;
    // Hands `query` to the session's search and waits for its answer, whose
    // effects follow those of `after`.
    void searchSnapshot(const std::string& query, GenericJSSnapshot after, const std::string& importID,
                        const std::string& commandID, SnapshotCompletion completion) const;
    // A JavaScript list scope's snapshot: rendered, searched, its effects performed.
    void scopeSnapshot(const StoreInstalledExtension& summary, const StoreExtensionCommand& command, bool refresh,
                       const std::string& query, SnapshotCompletion completion) const;
    // The run of a "generic-js" request; the session's failures are the run's.
    void runJavaScript(const ExtensionRuntimeRequest& request,
                       StoreCompletion<ExtensionRuntimeResult> completion) const;
    // The result a run's final snapshot gives, its effects already performed.
    [[nodiscard]] ExtensionRuntimeResult runResult(const GenericJSSnapshot& snapshot,
                                                   const ExtensionRuntimeRequest& request, const std::string& importID,
                                                   const std::string& commandID, const std::string& title) const;

    // Whether a snapshot still waits for content: a loading form, or a loading
    // list with nothing but the filter row.
    [[nodiscard]] static bool isStillLoading(const GenericJSSnapshot& snapshot);
    // A JSON object's members as texts (true and false as "1" and "0"); empty for
    // anything else.
    [[nodiscard]] static Values formValues(const std::optional<std::string>& json);
    // Where a new session finds the extension's preference values, storage and
    // assets, which preferences are checkboxes, and the command's mode.
    [[nodiscard]] static GenericJSRuntimeConfiguration javaScriptConfiguration(const StoreInstalledExtension& summary,
                                                                               const StoreExtensionCommand& command);

private:
    void renderAnew(const StoreInstalledExtension& summary, const StoreExtensionCommand& command,
                    SnapshotCompletion completion) const;
    void pollUntilContent(GenericJSSnapshot snapshot, std::string importID, std::string commandID,
                          std::optional<std::string> actionID, MonotonicTime deadline,
                          SnapshotCompletion completion) const;
    void completeRun(GenericJSSnapshot snapshot, const ExtensionRuntimeRequest& request, const Found& found,
                     StoreCompletion<ExtensionRuntimeResult> completion) const;
    void performAndBuildResult(GenericJSSnapshot snapshot, const ExtensionRuntimeRequest& request, const Found& found,
                               StoreCompletion<ExtensionRuntimeResult> completion) const;
    void invokeAction(const ExtensionRuntimeRequest& request, const std::string& action, const Found& found,
                      SnapshotCompletion completion) const;
    [[nodiscard]] bool isPrepared(const Found& found) const;
    // The static translation that serves the command, where one does.
    [[nodiscard]] std::optional<RaycastExtensionRuntimeDescriptor> descriptor(const Found& found) const;

    std::shared_ptr<const Parts> parts_;
};

} // namespace kestrovane
