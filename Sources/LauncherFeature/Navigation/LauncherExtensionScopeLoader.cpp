#include "LauncherFeature/Navigation/LauncherExtensionScopeLoader.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Async/ReplyOnMain.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "StoreFeature/Runtimes/RaycastRequiredPreferences.hpp"

#include <utility>

namespace kestrovane {

namespace {

// The race's shared state: whichever of the answer and the delay comes first
// decides, and the other finds the race settled.
struct Race {
    bool settled = false;
    CancellationToken providerCall;
    CancellationToken delay;
    std::function<bool()> isCurrent;
    OnceCallable<void(AsyncResult<LauncherExtensionScopeLoader::LoadResult>)> reply;

    void settle(AsyncResult<LauncherExtensionScopeLoader::LoadResult> answer) {
        settled = true;
        providerCall.cancel();
        delay.cancel();
        reply(std::move(answer));
    }
};

} // namespace

LauncherExtensionScopeLoader::LauncherExtensionScopeLoader(MainExecutor& main, LauncherScopeProvider provider)
    : main_(main), provider_(std::move(provider)) {}

void LauncherExtensionScopeLoader::load(const StoreExtensionCommandRequest& request, bool allowsDelay,
                                        std::function<bool()> isCurrent, std::function<void()> onDelay,
                                        OnceCallable<void(AsyncResult<LoadResult>)> reply) {
    using Commands = LauncherScopeProvider::Commands;
    auto race = std::make_shared<Race>();
    race->isCurrent = std::move(isCurrent);
    race->reply = std::move(reply);

    provider_.commands(
        request, race->providerCall,
        replyOnMain<AsyncResult<std::optional<Commands>>>(main_, [race](AsyncResult<std::optional<Commands>> answer) {
            if (race->settled) {
                return;
            }
            if (answer.failed()) {
                race->settle(answer.failure());
            } else if (!race->isCurrent()) {
                race->settle(LoadResult(LoadResult::Cancelled{}));
            } else {
                race->settle(LoadResult(LoadResult::Commands{std::move(answer.value())}));
            }
        }));

    if (!allowsDelay || race->settled) {
        return;
    }
    race->delay = main_.postAfter(loadingDelay, [race, onDelay = std::move(onDelay)] {
        if (race->settled) {
            return;
        }
        if (!race->isCurrent()) {
            race->settle(LoadResult(LoadResult::Cancelled{}));
            return;
        }
        onDelay();
    });
}

std::optional<LauncherCommand>
LauncherExtensionScopeLoader::directCommand(const std::vector<LauncherCommand>& commands,
                                            const StoreExtensionCommandRequest& request) const {
    if (commands.size() != 1) {
        return std::nullopt;
    }
    const auto* runtimeRequest = commands.front().execution().action.as<ExtensionRuntimeRequest>();
    if (!runtimeRequest || runtimeRequest->itemID != request.commandID || runtimeRequest->action == "show-form" ||
        runtimeRequest->action == "show-auth") {
        return std::nullopt;
    }
    const bool asksForPreferences = runtimeRequest->action == RaycastRequiredPreferences::askAction;
    if (!asksForPreferences && provider_.importedCommandMode(request) != std::optional<std::string>("no-view")) {
        return std::nullopt;
    }
    return commands.front();
}

} // namespace kestrovane
