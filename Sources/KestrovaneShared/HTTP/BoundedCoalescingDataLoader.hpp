#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Async/WorkerPool.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/HTTP/BoundedDataLoadLimiter.hpp"
#include "KestrovaneShared/HTTP/BoundedDataLoadOutcome.hpp"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kestrovane {

// Callers asking for the same key share one load; loads run behind a
// BoundedDataLoadLimiter, and every bound answers `notAdmitted` at once instead
// of queueing without limit. Every subscriber receives exactly one outcome.
//
// Threads: the load task starts and runs its `load` on the worker pool, but
// waiting for admission holds no thread. Outcomes are delivered on whichever
// thread settles them (the load's completion, a cancellation, or inside data()
// for an immediate refusal), never under the loader's lock: hop to the main
// executor from there.
template <typename Key, typename Hash = std::hash<Key>> class BoundedCoalescingDataLoader {
public:
    using Data = std::vector<std::uint8_t>;
    using LoadCompletion = OnceCallable<void(std::optional<Data>)>;
    // Performs the actual load, at most once per shared load. It must call its
    // completion exactly once, from any thread; `token` is cancelled when nobody
    // waits for the result any more.
    using Load = std::function<void(const Key& key, const CancellationToken& token, LoadCompletion completion)>;
    using Completion = OnceCallable<void(BoundedDataLoadOutcome)>;

    // Limits below their floor are raised to it: at least one concurrent load,
    // none negative. `pool` must outlive the loader's loads.
    BoundedCoalescingDataLoader(WorkerPool& pool, int maximumConcurrentLoads, int maximumPendingLoads,
                                int maximumSubscribersPerLoad, int maximumTotalSubscribers)
        : core_(std::make_shared<Core>(pool, std::max(maximumConcurrentLoads, 1), std::max(maximumPendingLoads, 0),
                                       std::max(maximumSubscribersPerLoad, 0), std::max(maximumTotalSubscribers, 0))) {}

    // Answers every waiting subscriber with notAdmitted and abandons the loads.
    ~BoundedCoalescingDataLoader() { core_->shutDown(); }

    BoundedCoalescingDataLoader(const BoundedCoalescingDataLoader&) = delete;
    BoundedCoalescingDataLoader& operator=(const BoundedCoalescingDataLoader&) = delete;

    // The outcome for `key`: the result of a load shared with every other caller
    // of the same key while it runs, or notAdmitted. Cancelling `token` answers
    // this caller notAdmitted; the last caller leaving abandons the load. A
    // finished load is not kept: the next request loads again.
    void data(const Key& key, const CancellationToken& token, Load load, Completion completion) {
        core_->data(key, token, std::move(load), std::move(completion));
    }

    [[nodiscard]] std::size_t entryCount() const { return core_->entryCount(); }
    [[nodiscard]] std::size_t retainedSubscriberCount() const { return core_->retainedSubscriberCount(); }

private:
    enum class State { pending, active };

    struct Subscriber {
        std::uint64_t id;
        CancellationToken token;
        Completion completion;

        // A caller cancelled by the time its answer arrives gets notAdmitted.
        void resume(const BoundedDataLoadOutcome& outcome) {
            completion(token.isCancelled() ? BoundedDataLoadOutcome(BoundedDataLoadNotAdmitted{}) : outcome);
        }
    };

    struct Entry {
        // A later entry for the same key gets a new id, so steps of an old load
        // are recognised and ignored.
        std::uint64_t id;
        CancellationToken task;
        State state;
        std::vector<Subscriber> subscribers;
    };

    struct Core : std::enable_shared_from_this<Core> {
        Core(WorkerPool& pool, int concurrent, int pending, int perLoad, int total)
            : pool(pool), maximumRetainedLoads(static_cast<std::size_t>(concurrent + pending)),
              maximumSubscribersPerLoad(static_cast<std::size_t>(perLoad)),
              maximumTotalSubscribers(static_cast<std::size_t>(total)),
              limiter(BoundedDataLoadLimiter::create(concurrent, pending)) {}

        void data(const Key& key, const CancellationToken& token, Load load, Completion completion) {
            if (token.isCancelled()) {
                completion(BoundedDataLoadNotAdmitted{});
                return;
            }
            std::uint64_t subscriberID = 0;
            {
                std::lock_guard lock(mutex);
                subscriberID = nextID++;
            }
            token.onCancel([weak = this->weak_from_this(), key, subscriberID] {
                if (auto core = weak.lock()) {
                    core->cancelSubscriber(key, subscriberID);
                }
            });
            subscribe(key, Subscriber{subscriberID, token, std::move(completion)}, std::move(load));
        }

        void subscribe(const Key& key, Subscriber subscriber, Load load) {
            std::optional<Entry> evicted;
            std::optional<std::pair<std::uint64_t, CancellationToken>> newLoad;
            bool refused = false;
            {
                std::lock_guard lock(mutex);
                if (subscriber.token.isCancelled() || shutDownCalled) {
                    refused = true;
                } else if (auto existing = entries.find(key); existing != entries.end()) {
                    if (existing->second.subscribers.size() < maximumSubscribersPerLoad &&
                        retainedSubscribers < maximumTotalSubscribers) {
                        existing->second.subscribers.push_back(std::move(subscriber));
                        ++retainedSubscribers;
                    } else {
                        refused = true;
                    }
                } else if (maximumSubscribersPerLoad == 0 || retainedSubscribers >= maximumTotalSubscribers) {
                    refused = true;
                } else {
                    evicted = trimRetainedLoads();
                    if (entries.size() >= maximumRetainedLoads) {
                        refused = true;
                    } else {
                        const auto id = nextID++;
                        CancellationToken task;
                        std::vector<Subscriber> subscribers;
                        subscribers.push_back(std::move(subscriber));
                        entries.emplace(key, Entry{id, task, State::pending, std::move(subscribers)});
                        admissionOrder.push_back(key);
                        ++retainedSubscribers;
                        newLoad.emplace(id, task);
                    }
                }
            }
            if (evicted) {
                abandon(*evicted);
            }
            if (refused) {
                subscriber.completion(BoundedDataLoadNotAdmitted{});
            }
            if (newLoad) {
                // The load task starts like any other task: later, on the pool.
                pool.submit([self = this->shared_from_this(), key, id = newLoad->first, task = newLoad->second,
                             load = std::move(load)] { self->startLoadTask(key, id, task, load); });
            }
        }

        // Called under the lock when a new key arrives: makes room by evicting the
        // oldest entry still waiting for admission. Running loads are never evicted.
        std::optional<Entry> trimRetainedLoads() {
            if (entries.size() < maximumRetainedLoads) {
                return std::nullopt;
            }
            for (auto position = admissionOrder.begin(); position != admissionOrder.end(); ++position) {
                auto entry = entries.find(*position);
                if (entry->second.state == State::pending) {
                    auto evicted = std::move(entry->second);
                    entries.erase(entry);
                    admissionOrder.erase(position);
                    retainedSubscribers -= evicted.subscribers.size();
                    return evicted;
                }
            }
            return std::nullopt;
        }

        void startLoadTask(const Key& key, std::uint64_t id, const CancellationToken& task, const Load& load) {
            limiter->acquire(task, [self = this->shared_from_this(), key, id, task, load](bool admitted) {
                if (!admitted) {
                    self->complete(key, id, BoundedDataLoadNotAdmitted{});
                    return;
                }
                // Admission may arrive on the thread of another load's completion;
                // the load itself runs on the pool.
                self->pool.submit([self, key, id, task, load] { self->runAdmittedLoad(key, id, task, load); });
            });
        }

        void runAdmittedLoad(const Key& key, std::uint64_t id, const CancellationToken& task, const Load& load) {
            auto finish = [self = this->shared_from_this(), key, id](std::optional<Data> data) {
                self->limiter->release();
                self->complete(key, id, BoundedDataLoadCompleted{std::move(data)});
            };
            // A load abandoned before it ran finishes without data; its entry is
            // already gone, so that reaches nobody.
            if (task.isCancelled()) {
                finish(std::nullopt);
                return;
            }
            markActive(key, id);
            if (task.isCancelled()) {
                finish(std::nullopt);
                return;
            }
            load(key, task, std::move(finish));
        }

        void markActive(const Key& key, std::uint64_t id) {
            std::lock_guard lock(mutex);
            if (auto entry = entries.find(key); entry != entries.end() && entry->second.id == id) {
                entry->second.state = State::active;
            }
        }

        void complete(const Key& key, std::uint64_t id, const BoundedDataLoadOutcome& outcome) {
            std::vector<Subscriber> subscribers;
            {
                std::lock_guard lock(mutex);
                auto entry = entries.find(key);
                if (entry == entries.end() || entry->second.id != id) {
                    return;
                }
                subscribers = std::move(entry->second.subscribers);
                entries.erase(entry);
                std::erase(admissionOrder, key);
                retainedSubscribers -= subscribers.size();
            }
            for (auto& subscriber : subscribers) {
                subscriber.resume(outcome);
            }
        }

        void cancelSubscriber(const Key& key, std::uint64_t subscriberID) {
            std::optional<Subscriber> removed;
            std::optional<CancellationToken> abandonedTask;
            {
                std::lock_guard lock(mutex);
                auto entry = entries.find(key);
                if (entry == entries.end()) {
                    return;
                }
                auto& subscribers = entry->second.subscribers;
                auto match = std::find_if(subscribers.begin(), subscribers.end(),
                                          [subscriberID](const Subscriber& s) { return s.id == subscriberID; });
                if (match == subscribers.end()) {
                    return;
                }
                removed = std::move(*match);
                subscribers.erase(match);
                --retainedSubscribers;
                if (subscribers.empty()) {
                    // A load nobody waits for is abandoned.
                    abandonedTask = entry->second.task;
                    entries.erase(entry);
                    std::erase(admissionOrder, key);
                }
            }
            removed->completion(BoundedDataLoadNotAdmitted{});
            if (abandonedTask) {
                abandonedTask->cancel();
            }
        }

        void shutDown() {
            std::vector<Entry> remaining;
            {
                std::lock_guard lock(mutex);
                shutDownCalled = true;
                for (auto& [key, entry] : entries) {
                    remaining.push_back(std::move(entry));
                }
                entries.clear();
                admissionOrder.clear();
                retainedSubscribers = 0;
            }
            for (auto& entry : remaining) {
                abandon(entry);
            }
        }

        static void abandon(Entry& entry) {
            entry.task.cancel();
            for (auto& subscriber : entry.subscribers) {
                subscriber.completion(BoundedDataLoadNotAdmitted{});
            }
        }

        std::size_t entryCount() const {
            std::lock_guard lock(mutex);
            return entries.size();
        }

        std::size_t retainedSubscriberCount() const {
            std::lock_guard lock(mutex);
            return retainedSubscribers;
        }

        WorkerPool& pool;
        const std::size_t maximumRetainedLoads;
        const std::size_t maximumSubscribersPerLoad;
        const std::size_t maximumTotalSubscribers;
        const std::shared_ptr<BoundedDataLoadLimiter> limiter;
        mutable std::mutex mutex;
        std::unordered_map<Key, Entry, Hash> entries;
        std::deque<Key> admissionOrder;
        std::size_t retainedSubscribers = 0;
        std::uint64_t nextID = 0;
        bool shutDownCalled = false;
    };

    std::shared_ptr<Core> core_;
};

} // namespace kestrovane
