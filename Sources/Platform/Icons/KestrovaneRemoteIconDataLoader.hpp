#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/HTTP/BoundedCoalescingDataLoader.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

class WorkerPool;

// Every remote icon request passes through here: requests for one address share one
// load, and loads beyond the bounds are answered with nothing at once.
class KestrovaneRemoteIconDataLoader {
public:
    using Bytes = std::vector<std::uint8_t>;
    using Completion = OnceCallable<void(std::optional<Bytes>)>;
    using LoadData = std::function<void(const std::string& url, const CancellationToken& token, Completion completion)>;

    struct Limits {
        int maximumConcurrentLoads = 6;
        int maximumPendingLoads = 24;
        int maximumSubscribersPerLoad = 32;
        int maximumTotalSubscribers = 128;
    };

    KestrovaneRemoteIconDataLoader(WorkerPool& pool, LoadData loadData, Limits limits);

    // The data of `url`, or nothing when the load yields none, the bounds refuse it or
    // `token` is cancelled. `completion` runs once, on whichever thread settles it.
    void data(const std::string& url, const CancellationToken& token, Completion completion);

private:
    LoadData loadData_;
    BoundedCoalescingDataLoader<std::string> coalescingLoader_;
};

} // namespace kestrovane
