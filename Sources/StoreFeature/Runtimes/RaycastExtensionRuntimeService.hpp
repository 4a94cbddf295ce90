#pragma once

#include "KestrovaneShared/Async/AsyncResult.hpp"
#include "StoreFeature/Analysis/RaycastExtensionRuntimeSupportResolver.hpp"
#include "StoreFeature/JavaScript/GenericJSClipboardReader.hpp"
#include "StoreFeature/JavaScript/GenericJSRuntimeClient.hpp"
#include "StoreFeature/JavaScript/GenericJSRuntimeEffectPerformer.hpp"
#include "StoreFeature/JavaScript/GenericJSRuntimeResultMapper.hpp"
#include "StoreFeature/Runtimes/ExtensionRuntime.hpp"
#include "StoreFeature/Runtimes/RaycastRemoteJSONRuntimeHandler.hpp"
#include "StoreFeature/Runtimes/RaycastStaticSurfaceCommandFactory.hpp"
#include "StoreFeature/Runtimes/RaycastStaticSurfaceRuntimeHandler.hpp"

#include <array>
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
        // Chosen afresh for every new session; none leaves its host without a reader.
        std::function<GenericJSClipboardReader()> clipboardReader;
        // What a command asks of the launcher about its own extension: the
        // subtitle it is listed with (none gives it its own back), and the
        // extension's settings page (at the command's preferences when one is
        // named). Any thread; empty leaves the request undone.
        std::function<void(const std::string& importID, const std::string& command,
                           const std::optional<std::string>& subtitle)>
            setCommandSubtitle{};
        std::function<void(const std::string& importID, const std::optional<std::string>& command)>
            showExtensionSettings{};
        // The launcher's row for an imported command, as its search lists it: what
        // a command launched by another runs as.
        std::function<std::optional<LauncherCommand>(const StoreInstalledExtension& summary,
                                                     const StoreExtensionCommand& command)>
            importedCommandRow{};
        // Whether the user left the command turned on in Settings; empty takes every
        // command as turned on. Any thread.
        std::function<bool(const std::string& importID, const std::string& command)> isCommandEnabled{};
        // The content wait polls on these; both outlive the service.
        MainExecutor* mainExecutor = nullptr;
        const Clock* clock = nullptr;
    };

    using Found = std::pair<StoreInstalledExtension, StoreExtensionCommand>;
    using SnapshotCompletion = OnceCallable<void(AsyncResult<GenericJSSnapshot>)>;
    using Values = std::map<std::string, std::string>;

    // How a new session starts a command: the arguments typed for it (or handed
    // on by the command that launched it), the launch type and the launch context.
    struct Start {
        Values arguments{};
        std::string launchType{GenericJSRuntimeConfiguration::userInitiatedLaunch};
        std::optional<std::string> launchContext{};

        // Read from a request context's "argumentsJSON", "launchType" and "launchContextJSON".
        [[nodiscard]] static Start of(const std::map<std::string, std::string>& context);
        bool operator==(const Start&) const = default;
    };
    // The request context keys a launch hands on, "launchDepth" counting launches in a row.
    static constexpr std::array<const char*, 4> launchContextKeys{"argumentsJSON", "launchType", "launchContextJSON",
                                                                  "launchDepth"};

    explicit RaycastExtensionRuntimeService(Parts parts);

    [[nodiscard]] bool canOpenNativeView(const StoreExtensionCommandRequest& request) const override;
    void commands(const StoreExtensionCommandRequest& request,
                  StoreCompletion<std::optional<Commands>> completion) const override;
    [[nodiscard]] std::vector<LauncherAction> actions(const LauncherCommand& command) const override;
    void run(const ExtensionRuntimeRequest& request,
             StoreCompletion<std::optional<ExtensionRuntimeResult>> completion) const override;
    // Ends the Node session of the request's import and command.
    void cancel(const StoreExtensionCommandRequest& request, OnceCallable<void()> completion) const override;
    // Keeps that session from ending for being idle while it is held.
    void hold(const StoreExtensionCommandRequest& request, bool held) const override;

    // The import's record and its command named exactly `commandID`.
    [[nodiscard]] std::optional<Found> importedCommand(const std::string& importID, const std::string& commandID) const;

    // A command's first snapshot with content: a new session started as `start`
    // says, or with `refreshing` the running session's root screen (a new session
    // when it has gone).
    void initialSnapshot(const StoreInstalledExtension& summary, const StoreExtensionCommand& command, bool refreshing,
                         const Start& start, SnapshotCompletion completion) const;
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
                       const std::string& query, const Start& start, SnapshotCompletion completion) const;
    // The run of a "generic-js" request; the session's failures are the run's.
    void runJavaScript(const ExtensionRuntimeRequest& request,
                       StoreCompletion<ExtensionRuntimeResult> completion) const;
    // The result a run's final snapshot gives, its effects already performed. A
    // command without a view ends its session once it has answered, unless it
    // presents something to answer first, and closes the launcher then.
    [[nodiscard]] ExtensionRuntimeResult runResult(const GenericJSSnapshot& snapshot,
                                                   const ExtensionRuntimeRequest& request, const Found& found) const;

    // Whether a snapshot still waits for content: a loading form, or a loading
    // list with nothing but the filter row.
    [[nodiscard]] static bool isStillLoading(const GenericJSSnapshot& snapshot);
    // A JSON object's members as texts (true and false as "1" and "0"); empty for
    // anything else.
    [[nodiscard]] static Values formValues(const std::optional<std::string>& json);
    // The argument values a request carries under "argumentsJSON", by name.
    [[nodiscard]] static Values arguments(const std::map<std::string, std::string>& context);
    // Where a new session finds the extension's preference values, storage and
    // assets, which preferences are checkboxes, the command's mode, how this run
    // was started, and the names the command reads of itself and its extension.
    [[nodiscard]] static GenericJSRuntimeConfiguration javaScriptConfiguration(const StoreInstalledExtension& summary,
                                                                               const StoreExtensionCommand& command,
                                                                               const Start& start);

private:
    void renderAnew(const StoreInstalledExtension& summary, const StoreExtensionCommand& command, const Start& start,
                    SnapshotCompletion completion) const;
    // Waits for content after a first answer, or passes its failure on.
    void afterFirstSnapshot(AsyncResult<GenericJSSnapshot> first, const std::string& importID,
                            const std::string& commandID, const std::optional<std::string>& actionID,
                            SnapshotCompletion completion) const;
    // Runs `ask`; when the session has gone, restarts the command as it was last
    // started and hands its fresh screen to `afterRestart` instead.
    void askReviving(const std::string& importID, const std::string& commandID,
                     OnceCallable<void(SnapshotCompletion)> ask,
                     OnceCallable<void(GenericJSSnapshot, SnapshotCompletion)> afterRestart,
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
    // The subtitle and settings requests among a snapshot's effects, carried out.
    void answerExtensionRequests(const std::vector<GenericJSEffect>& effects, const Found& found) const;
    // A run whose snapshot launches other commands, in order: each one in the
    // background runs at once, the last one in the foreground is handed on with
    // `result` to run next; a launch that cannot be made fails the run. `context`
    // is the run's request context, which counts the launches in a row.
    void launchRequested(ExtensionRuntimeResult result, const std::vector<GenericJSEffect>& effects,
                         const std::map<std::string, std::string>& context, const Found& found,
                         StoreCompletion<ExtensionRuntimeResult> completion) const;
    // The rows of a list scope's snapshot, with what the launcher must do beside
    // showing them: the launches the list asked for while it loaded, made as a
    // run makes them (the one the user sees next rides among the rows, as does
    // the message to show: a launch's failure, else the list's own toast).
    void scopeCommands(const GenericJSSnapshot& snapshot, const std::map<std::string, std::string>& context,
                       const Found& found, StoreCompletion<std::optional<Commands>> completion) const;
    void launchFrom(ExtensionRuntimeResult result, std::vector<GenericJSEffect> launches, std::size_t next,
                    std::int64_t depth, const Found& found, StoreCompletion<ExtensionRuntimeResult> completion) const;
    void launchInBackground(ExtensionRuntimeResult result, const StoreExtensionCommandRequest& launched,
                            std::optional<LauncherCommand> row,
                            StoreCompletion<ExtensionRuntimeResult> completion) const;
    [[nodiscard]] bool isPrepared(const Found& found) const;
    // The static translation that serves the command, where one does.
    [[nodiscard]] std::optional<RaycastExtensionRuntimeDescriptor> descriptor(const Found& found) const;

    std::shared_ptr<const Parts> parts_;
};

} // namespace kestrovane
