/*
 * Puts a bounded, coalescing loader, keyed by address, between callers and the supplied load
 * function. A request's token is checked before it joins a load and again when the outcome
 * arrives, and an outcome other than completed data reaches the caller as nothing.
 */
#include "Platform/Icons/KestrovaneRemoteIconDataLoader.hpp"

namespace kestrovane {

KestrovaneRemoteIconDataLoader::KestrovaneRemoteIconDataLoader(WorkerPool& pool, LoadData loadData, Limits limits)
    : loadData_(std::move(loadData)),
      coalescingLoader_(pool, limits.maximumConcurrentLoads, limits.maximumPendingLoads,
                        limits.maximumSubscribersPerLoad, limits.maximumTotalSubscribers) {}

void KestrovaneRemoteIconDataLoader::data(const std::string& url, const CancellationToken& token,
                                          Completion completion) {
    if (token.isCancelled()) {
        completion(std::nullopt);
        return;
    }
    // The load function is captured by copy, so the callable handed over does not depend on the
    // lifetime of this object.
    auto load = [loadData = loadData_](const std::string& key, const CancellationToken& loadToken, Completion loaded) {
        if (loadToken.isCancelled()) {
            loaded(std::nullopt);
            return;
        }
        loadData(key, loadToken, std::move(loaded));
    };
    coalescingLoader_.data(url, token, std::move(load),
                           [token, completion = std::move(completion)](BoundedDataLoadOutcome outcome) mutable {
                               auto* completed = std::get_if<BoundedDataLoadCompleted>(&outcome);
                               // A cancelled caller gets nothing even when the load did bring
                               // data.
                               if (token.isCancelled() || completed == nullptr) {
                                   completion(std::nullopt);
                                   return;
                               }
                               completion(std::move(completed->data));
                           });
}

} // namespace kestrovane
