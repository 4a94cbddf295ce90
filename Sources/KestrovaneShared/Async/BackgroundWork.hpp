#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Async/WorkerPool.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"

#include <utility>

namespace kestrovane {

// The shape of every awaited operation: `work` runs on the pool, its result comes
// back to `completion` on the main executor, and nothing is delivered once `token`
// is cancelled (checked again on the main thread, so a cancel that races the
// result still wins).
template <typename Result>
void runInBackground(WorkerPool& pool, MainExecutor& main, CancellationToken token,
                     OnceCallable<Result(const CancellationToken&)> work, OnceCallable<void(Result)> completion) {
    pool.submit([&main, token, work = std::move(work), completion = std::move(completion)]() mutable {
        if (token.isCancelled()) {
            return;
        }
        main.post([token, result = work(token), completion = std::move(completion)]() mutable {
            if (!token.isCancelled()) {
                completion(std::move(result));
            }
        });
    });
}

} // namespace kestrovane
