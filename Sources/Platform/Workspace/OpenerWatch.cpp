/*
 * Starts an opener on the worker pool, then follows it on the main thread until it ends or the
 * time to answer runs out. A start that fails, or that needs no opener, is answered straight away;
 * a running opener goes to followOpener(). There the timer and the opener's end share one asker,
 * which both use on the main thread, so it needs no lock. Opening, revealing and previewing differ
 * only in the workspace call they pass to watch().
 */
#include "Platform/Workspace/OpenerWatch.hpp"

#include "KestrovaneShared/Async/BackgroundWork.hpp"
#include "KestrovaneShared/Text/LastPathComponent.hpp"
#include "KestrovaneShared/Text/LossyUTF8.hpp"
#include "Platform/Workspace/OpenerFailure.hpp"

#include <exception>
#include <memory>
#include <utility>

namespace kestrovane {

namespace {

using StartedOrFailed = AsyncResult<std::optional<StartedOpener>>;

// Whoever asked, until the opener's end or the end of `answerWithin` answers them.
struct OpenerAsker {
    // Empty once it has been called, which is how a late end knows that the asker was already
    // answered.
    OpenerWatch::Completion completion;
    CancellationToken answerBy;

    void answer(std::optional<AsyncFailure> failure) {
        answerBy.cancel();
        if (completion) {
            // Emptied before the call, so a second answer, even one made from within the
            // completion, finds nothing to call.
            std::exchange(completion, nullptr)(std::move(failure));
        }
    }
};

// Whichever comes first answers: the opener's end, or the end of the time to
// answer. An end that comes later is told only when it is a failure.
void followOpener(const OpenerWatch& watch, std::string subject, StartedOpener opener, const CancellationToken& token,
                  OpenerWatch::Completion completion) {
    auto asking = std::make_shared<OpenerAsker>(OpenerAsker{std::move(completion), {}});
    // Set after the asker is made because the timer's callback holds it. An opener that ends after
    // 400 ms cancels this timer; one that ends after 3 s finds the completion already used.
    asking->answerBy = watch.main.postAfter(OpenerWatch::answerWithin, [asking, token] {
        if (!token.isCancelled()) {
            asking->answer(std::nullopt);
        }
    });
    // The callback may run long after this function has returned, so it copies what it needs from
    // the watch. The executor is held by reference and must outlive the opener.
    opener.whenEnded([&main = watch.main, tell = watch.tellLateFailure, subject = std::move(subject), asking,
                      token](std::optional<std::string> failure) {
        main.post([tell, subject, asking, token, failure = std::move(failure)]() mutable {
            // Checked on the main thread, when the posted work runs, so a cancellation made after
            // the opener ended still silences it.
            if (token.isCancelled()) {
                return;
            }
            if (asking->completion) {
                asking->answer(failure ? std::optional(AsyncFailure(*failure)) : std::nullopt);
            } else if (failure && tell) {
                tell(subject, *failure);
            }
        });
    });
}

} // namespace

void OpenerWatch::watch(std::string subject, Start start, const CancellationToken& token, Completion completion) const {
    runInBackground<StartedOrFailed>(
        pool, main, token,
        [start = std::move(start)](const CancellationToken&) mutable -> StartedOrFailed {
            // Whatever the start throws becomes a value, so it reaches the completion on the main
            // thread as a failure.
            try {
                return start();
            } catch (...) {
                return AsyncFailure::describing(std::current_exception());
            }
        },
        [watch = *this, subject = std::move(subject), token,
         completion = std::move(completion)](StartedOrFailed started) mutable {
            if (started.failed()) {
                completion(started.failure());
            } else if (!started.value()) {
                // No opener to follow means the start did the work itself, so this is success.
                completion(std::nullopt);
            } else {
                followOpener(watch, std::move(subject), std::move(*started.value()), token, std::move(completion));
            }
        });
}

void OpenerWatch::open(const std::string& target, Completion completion) const {
    // The target is copied because the start runs after this call may have returned; the workspace
    // is held by reference and must outlive it. The token is a fresh one that the caller has no
    // hold of, so the request cannot be called off.
    watch(
        subjectOf(target), [&workspace = workspace, target] { return std::optional(workspace.open(target)); }, {},
        std::move(completion));
}

void OpenerWatch::reveal(const std::string& path, Completion completion) const {
    watch(
        subjectOf(path), [&workspace = workspace, path] { return std::optional(workspace.reveal(path)); }, {},
        std::move(completion));
}

void OpenerWatch::preview(const std::string& path, Completion completion) const {
    watch(
        subjectOf(path), [&workspace = workspace, path] { return std::optional(workspace.preview(path)); }, {},
        std::move(completion));
}

OpenerWatch::Completion OpenerWatch::answering(OnceCallable<void(std::optional<std::string> failure)> answer) {
    return [answer = std::move(answer)](std::optional<AsyncFailure> failure) mutable {
        answer(failure ? std::optional(failure->message()) : std::nullopt);
    };
}

std::string OpenerWatch::subjectOf(const std::string& target) {
    const auto path = OpenedTarget::localPath(target);
    return lossyUTF8(path ? lastPathComponent(*path) : target);
}

} // namespace kestrovane
