#pragma once

#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "LauncherFeature/Navigation/LauncherCommandScopeSession.hpp"
#include "LauncherFeature/Navigation/LauncherExtensionScopeLoader.hpp"
#include "LauncherFeature/Navigation/LauncherRuntimePresentationObserver.hpp"
#include "LauncherFeature/Navigation/LauncherScopeOpenResult.hpp"
#include "LauncherFeature/Navigation/LauncherScopeRefreshWorkflow.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kestrovane {

class MainExecutor;

// Opens an imported extension command's own list as a command scope: a cached
// list at once, a loading scope when the answer is slow, a single command that
// simply runs, and the polling of a presented detail or form that is still
// loading. Polling pauses while the panel is hidden.
class LauncherImportedScopeWorkflow : public std::enable_shared_from_this<LauncherImportedScopeWorkflow> {
public:
    using OpenReply = OnceCallable<void(AsyncResult<LauncherScopeOpenResult>)>;

    LauncherImportedScopeWorkflow(MainExecutor& main, LauncherScopeProvider provider,
                                  std::shared_ptr<LauncherExtensionScopeLoader> loader,
                                  std::shared_ptr<LauncherCommandScopeSession> session,
                                  std::shared_ptr<LauncherScopeRefreshWorkflow> refresh,
                                  std::shared_ptr<LauncherRuntimePresentationObserver> presentationObserver,
                                  std::shared_ptr<LauncherScopeEventSink> events);

    [[nodiscard]] const std::optional<StoreExtensionCommandRequest>& activeRuntimeRequest() const {
        return activeRuntimeRequest_;
    }
    [[nodiscard]] LauncherRuntimePresentationObserver& presentationObserver() const { return *presentationObserver_; }

    // Replies with the outcome, or with the provider's error; the caller runs a
    // direct command and opens an unavailable command's report.
    void open(std::string title, const StoreExtensionCommandRequest& request,
              std::optional<LauncherCommand> contextCommand, OpenReply reply);
    // Stops scope refreshes and polls the presentation of a running extension.
    void observePresentation(const CommandAction& action);
    // With `rearmAutoRefresh`, the scope's own refresh resumes for the commands it shows.
    void stopPresentationObserver(bool rearmAutoRefresh);
    void reset();
    void run(const ExtensionRuntimeRequest& request,
             OnceCallable<void(AsyncResult<std::optional<ExtensionRuntimeResult>>)> reply);
    // While the panel shows, the extension behind the open imported scope is held
    // running however long the user looks at it. Hidden, nothing is read again:
    // shown again, a presentation that was loading is polled anew, and a scope
    // that was refreshing itself is reloaded once.
    void setPanelShown(bool shown);
    // Once the last visible row of an open imported list shows and its request
    // names a "scopeLoadMoreAction", runs that action (one load at a time) and
    // shows the rows it answers with, unless the query or the scope changed since.
    void loadMore(const std::string& rowID, const std::optional<std::string>& lastVisibleRowID);

private:
    void present(const std::vector<LauncherCommand>& commands, const std::string& title,
                 const StoreExtensionCommandRequest& request, const std::optional<LauncherCommand>& contextCommand);
    void showLoadingScope(const std::string& title, const StoreExtensionCommandRequest& request,
                          const std::optional<LauncherCommand>& contextCommand);
    void finishOpen(LauncherExtensionScopeLoader::LoadResult result, std::string loadID, const std::string& title,
                    const StoreExtensionCommandRequest& request, const std::optional<LauncherCommand>& contextCommand,
                    OpenReply reply);
    void cancelActiveRuntime();
    void setActiveRuntimeRequest(std::optional<StoreExtensionCommandRequest> request);
    void stopObserving();
    void pausePolling();
    void resumePolling();

    MainExecutor& main_;
    LauncherScopeProvider provider_;
    std::shared_ptr<LauncherExtensionScopeLoader> loader_;
    std::shared_ptr<LauncherCommandScopeSession> session_;
    std::shared_ptr<LauncherScopeRefreshWorkflow> refresh_;
    std::shared_ptr<LauncherRuntimePresentationObserver> presentationObserver_;
    std::shared_ptr<LauncherScopeEventSink> events_;
    std::optional<StoreExtensionCommandRequest> activeRuntimeRequest_;
    ScopedCancellation pageLoad_;
    // The panel starts hidden, as the launcher's outcomes take it.
    bool panelShown_ = false;
    // The presentation being polled, and what to take up again once the panel shows.
    std::optional<CommandAction> observedAction_;
    std::optional<CommandAction> pausedObservation_;
    bool pausedScopeRefresh_ = false;
};

} // namespace kestrovane
