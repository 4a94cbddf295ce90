#include "LauncherFeature/Navigation/LauncherRuntimePresentationObserver.hpp"

#include "KestrovaneShared/MainExecutor.hpp"
#include "KestrovaneShared/ReplyOnMain.hpp"

#include <utility>

namespace kestrovane {

LauncherRuntimePresentationObserver::LauncherRuntimePresentationObserver(MainExecutor& main,
                                                                         LauncherScopeProvider provider,
                                                                         double refreshInterval)
    : main_(main), provider_(std::move(provider)),
      refreshInterval_(
          std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(refreshInterval))) {}

void LauncherRuntimePresentationObserver::observe(const CommandAction& action, PresentationHandler onPresentation) {
    const auto* request = action.as<ExtensionRuntimeRequest>();
    if (!request) {
        return;
    }
    const auto actionKind = request->context.find("actionKind");
    if (actionKind == request->context.end() || actionKind->second != "push") {
        return;
    }
    cancel();
    auto pollRequest = *request;
    pollRequest.action = "render";
    pollRequest.context.insert_or_assign("runtimeRefreshTarget", "presentation");
    CancellationToken task;
    task_.reset(task);
    schedulePoll(task, std::move(pollRequest), std::move(onPresentation));
}

void LauncherRuntimePresentationObserver::cancel() {
    task_.cancel();
    pendingPoll_.cancel();
}

void LauncherRuntimePresentationObserver::schedulePoll(CancellationToken task, ExtensionRuntimeRequest request,
                                                       PresentationHandler onPresentation) {
    pendingPoll_.reset(main_.postAfter(
        refreshInterval_, [weak = weak_from_this(), task, request, onPresentation = std::move(onPresentation)] {
            const auto self = weak.lock();
            if (!self || task.isCancelled()) {
                return;
            }
            self->provider_.run(request, task,
                                replyOnMain<AsyncResult<std::optional<ExtensionRuntimeResult>>>(
                                    self->main_, [weak, task, request, onPresentation](
                                                     AsyncResult<std::optional<ExtensionRuntimeResult>> answer) {
                                        const auto self = weak.lock();
                                        if (!self || task.isCancelled() || answer.failed() || !answer.value() ||
                                            !answer.value()->presentation) {
                                            return;
                                        }
                                        const auto presentation = *answer.value()->presentation;
                                        onPresentation(presentation);
                                        const auto* detail = presentation.as<ExtensionRuntimePresentation::Detail>();
                                        if (detail && detail->document.isLoading && !task.isCancelled()) {
                                            self->schedulePoll(task, request, onPresentation);
                                        }
                                    }));
        }));
}

} // namespace kestrovane
