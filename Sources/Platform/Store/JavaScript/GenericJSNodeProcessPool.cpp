/*
 * Keeps one Node session per import and command, and routes requests to it by a key made from
 * both. render() replaces any session under the key and sends the start request; snapshot() only
 * talks to a session that exists. Each finished request either starts the idle countdown or, on
 * failure, stops the session. The start arguments are kept apart from the sessions, so restart()
 * works after a session has expired or failed, until forget() drops them. Holds are counted by key
 * and suspend the countdown.
 */
#include "Platform/Store/JavaScript/GenericJSNodeProcessPool.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "StoreFeature/JavaScript/GenericJSHostProtocol.hpp"
#include "StoreFeature/JavaScript/GenericJSRuntimeClient.hpp"
#include "StoreFeature/JavaScript/GenericJSRuntimeError.hpp"

#include <nlohmann/json.hpp>

namespace kestrovane {

GenericJSNodeProcessPool::GenericJSNodeProcessPool(NodeLookup findNode, GenericJSRuntimePolicy policy,
                                                   MainExecutor& main, WorkerPool& workers,
                                                   const StoreFileSystem& fileSystem, ResidentChildren& children,
                                                   GenericJSHostScriptLookup findHostScript)
    : findNode_(std::move(findNode)), policy_(policy), main_(main), workers_(workers), fileSystem_(fileSystem),
      children_(children), findHostScript_(std::move(findHostScript)) {}

GenericJSNodeProcessPool::~GenericJSNodeProcessPool() {
    for (auto& [key, entry] : sessions_) {
        entry.idleExpiry.cancel();
    }
}

void GenericJSNodeProcessPool::render(const std::string& importID, const std::string& commandName,
                                      const std::filesystem::path& artifact,
                                      const GenericJSRuntimeConfiguration& configuration, Completion completion) {
    const auto node = findNode_();
    if (!node) {
        // Posted rather than called, so the completion runs from the main executor like other work
        // there and not from inside this call.
        main_.post([completion = std::move(completion)]() mutable {
            completion(AsyncFailure::describing(std::make_exception_ptr(
                GenericJSRuntimeError(GenericJSRuntimeError::Kind::remote, "Node.js executable was not found."))));
        });
        return;
    }
    const auto key = GenericJSRuntimeClient::sessionKey(importID, commandName);
    // The old session must go before the new one takes its key, or it would be overwritten without
    // a shutdown.
    stop(key);
    // Recorded before the start is known to succeed, so restart() can retry a start that failed.
    starts_.insert_or_assign(key, Start{artifact, configuration});
    sessions_[key].session = std::make_shared<GenericJSNodeSession>(
        GenericJSNodeSession::Settings{*node, artifact, policy_.requestTimeout, policy_.maximumResponseBytes}, main_,
        workers_, fileSystem_, children_, findHostScript_);
    request(key, GenericJSMethod::start, encodeGenericJSRuntimeConfiguration(configuration), std::move(completion));
}

void GenericJSNodeProcessPool::restart(const std::string& importID, const std::string& commandName,
                                       Completion completion) {
    const auto found = starts_.find(GenericJSRuntimeClient::sessionKey(importID, commandName));
    if (found == starts_.end()) {
        main_.post([completion = std::move(completion)]() mutable {
            completion(AsyncFailure::describing(
                std::make_exception_ptr(GenericJSRuntimeError(GenericJSRuntimeError::Kind::sessionMissing))));
        });
        return;
    }
    // Copied because render() overwrites this entry while it still uses the arguments it was
    // given.
    const auto start = found->second;
    render(importID, commandName, start.artifact, start.configuration, std::move(completion));
}

void GenericJSNodeProcessPool::snapshot(const std::string& importID, const std::string& commandName,
                                        const std::optional<std::string>& actionID, Completion completion) {
    // No session is started here: after an idle expiry the request below fails with sessionMissing
    // until render() or restart() is called.
    const auto request = genericJSSnapshotRequest(actionID);
    this->request(GenericJSRuntimeClient::sessionKey(importID, commandName), request.method, request.params,
                  std::move(completion));
}

void GenericJSNodeProcessPool::request(const std::string& key, const std::string& method, const nlohmann::json& params,
                                       Completion completion) {
    const auto found = sessions_.find(key);
    if (found == sessions_.end()) {
        main_.post([completion = std::move(completion)]() mutable {
            completion(AsyncFailure::describing(
                std::make_exception_ptr(GenericJSRuntimeError(GenericJSRuntimeError::Kind::sessionMissing))));
        });
        return;
    }
    // The countdown from the previous request must not stop the session while this one is under
    // way.
    found->second.idleExpiry.cancel();
    // Weak, because the session is handed this callback and a shared pointer inside it could keep
    // the session alive through itself.
    const std::weak_ptr<GenericJSNodeSession> session = found->second.session;
    found->second.session->send(method, params,
                                [self = weakFactory_.reference(), key, session,
                                 completion = std::move(completion)](AsyncResult<GenericJSSnapshot> outcome) mutable {
                                    if (auto* pool = self.get()) {
                                        pool->finishRequest(key, session, completion, std::move(outcome));
                                    } else {
                                        // The pool is gone, so there is no entry to update, but
                                        // the caller still gets its outcome.
                                        completion(std::move(outcome));
                                    }
                                });
}

void GenericJSNodeProcessPool::finishRequest(const std::string& key, const std::weak_ptr<GenericJSNodeSession>& session,
                                             Completion& completion, AsyncResult<GenericJSSnapshot> outcome) {
    // A render may have replaced the session meanwhile; only this one's entry changes.
    if (holds(key, session)) {
        // A session that failed a request is not used again; the next snapshot finds none.
        if (outcome.failed()) {
            stop(key);
        } else {
            armIdleExpiry(key, sessions_.at(key));
        }
    }
    // Called last, when the entry is up to date, since the completion may call back into the pool.
    completion(std::move(outcome));
}

// Restarts the countdown at its full length, or leaves it off while the key is held.
void GenericJSNodeProcessPool::armIdleExpiry(const std::string& key, Entry& entry) {
    entry.idleExpiry.cancel();
    if (held_.contains(key)) {
        return;
    }
    // The session is bound along with the key, so a late expiry cannot stop a newer session under
    // the same key.
    entry.idleExpiry =
        main_.postAfter(policy_.idleSessionTimeout,
                        weakFactory_.bind(&GenericJSNodeProcessPool::expireIfIdle, key, std::weak_ptr(entry.session)));
}

// Holds nest. Two holds count 1 then 2, and two releases count 1 then 0; only the first hold and
// the last release change anything. A release without a hold is ignored, and a hold may be taken
// before the session exists.
void GenericJSNodeProcessPool::hold(const std::string& key, bool held) {
    bool changed = false;
    if (held) {
        changed = ++held_[key] == 1;
    } else if (const auto found = held_.find(key); found != held_.end() && --found->second == 0) {
        held_.erase(found);
        changed = true;
    }
    if (const auto found = sessions_.find(key); changed && found != sessions_.end()) {
        // Serves both changes: after the first hold it cancels the countdown, and after the last
        // release it begins a new one.
        armIdleExpiry(key, found->second);
    }
}

void GenericJSNodeProcessPool::expireIfIdle(const std::string& key,
                                            const std::weak_ptr<GenericJSNodeSession>& session) {
    if (holds(key, session)) {
        stop(key);
    }
}

bool GenericJSNodeProcessPool::holds(const std::string& key, const std::weak_ptr<GenericJSNodeSession>& session) const {
    const auto found = sessions_.find(key);
    // A session already destroyed locks to null, which equals no stored session, so the answer is
    // false.
    return found != sessions_.end() && found->second.session == session.lock();
}

void GenericJSNodeProcessPool::stop(const std::string& key) {
    const auto found = sessions_.find(key);
    if (found == sessions_.end()) {
        return;
    }
    // The entry leaves the map before the shutdown, so a request that ends because of it finds no
    // entry in finishRequest() and only passes its outcome on. The local copy keeps the session
    // alive until the shutdown call returns.
    auto entry = std::move(found->second);
    sessions_.erase(found);
    entry.idleExpiry.cancel();
    entry.session->shutdown(GenericJSNodeSession::ShutdownReason::cancelled);
}

// Unlike stop(), this also drops the start arguments and the hold count, so a later restart()
// fails with sessionMissing.
void GenericJSNodeProcessPool::forget(const std::string& key) {
    stop(key);
    starts_.erase(key);
    held_.erase(key);
}

// The pool keeps ownership; the pointer must not be used after the session is stopped or replaced.
const GenericJSNodeSession* GenericJSNodeProcessPool::session(const std::string& key) const {
    const auto found = sessions_.find(key);
    return found == sessions_.end() ? nullptr : found->second.session.get();
}

} // namespace kestrovane
