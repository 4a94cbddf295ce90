/*
 * Answers the settings window from a cached status while the blocking questions run on a worker
 * pool. A status or permission call on the main thread queues its question and returns the cached
 * value without waiting; the worker posts the answer back to the main thread, where it replaces
 * the cache and raises the signal if it differs. Opening the desktop's settings takes a separate
 * path that neither reads nor changes the cache.
 */
#include "Platform/Setup/Settings/AsyncAccessibilityStatus.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Async/WorkerPool.hpp"

#include <memory>

namespace kestrovane {

AsyncAccessibilityStatus::AsyncAccessibilityStatus(MediaKeyForwardingAccessibilityClient blocking, WorkerPool& pool,
                                                   MainExecutor& main)
    : blocking_(std::move(blocking)), pool_(pool), main_(main) {}

SettingsCallMuteClient AsyncAccessibilityStatus::client() {
    const auto current = [target = weakFactory_.reference()](Request request) {
        auto* self = target.get();
        if (!self) {
            return MediaKeyForwardingAccessibilityStatus::requiresPermission;
        }
        self->ask(request);
        // This value predates the question just queued, so right after a permission request it can
        // still be the old status; the outcome arrives through statusChanged.
        return self->lastKnown_;
    };
    return {
        .accessibilityStatus = [current] { return current(Request::read); },
        .requestAccessibilityPermission = [current] { return current(Request::switchOn); },
        .openAccessibilitySettings =
            [open = blocking_.openAccessibilitySettings, &pool = pool_,
             &main = main_](OnceCallable<void(bool)> opened) {
                // The answer goes back to the main thread, where the settings wait for it.
                auto reply = std::make_shared<OnceCallable<void(bool)>>(std::move(opened));
                pool.submit([open, &main, reply] {
                    open([&main, reply](bool started) { main.post([reply, started] { (*reply)(started); }); });
                });
            },
    };
}

void AsyncAccessibilityStatus::ask(Request request) {
    // One question at a time; a permission request still goes through.
    if (isAsking_ && request == Request::read) {
        return;
    }
    isAsking_ = true;
    auto question =
        request == Request::switchOn ? blocking_.requestAccessibilityPermission : blocking_.accessibilityStatus;
    // The question travels as a copy and the reply through the weak factory, so the worker does
    // not read this object's members.
    pool_.submit([question = std::move(question), &main = main_,
                  reply = weakFactory_.bind(&AsyncAccessibilityStatus::receive)]() mutable {
        main.post([reply = std::move(reply), status = question()]() mutable { reply(status); });
    });
}

void AsyncAccessibilityStatus::receive(MediaKeyForwardingAccessibilityStatus status) {
    isAsking_ = false;
    setIfChanged(lastKnown_, status, [this] { statusChanged.emit(); });
}

} // namespace kestrovane
