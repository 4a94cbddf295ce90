/*
 * Wraps the network module in an HTTP client that puts off loading until a request arrives. Copies
 * of that client share one LoadedTransport, so the first request through any of them makes the
 * module's client and later ones reuse it.
 */
#include "Platform/Modules/NetworkBackendModule.hpp"

#include "KestrovaneShared/Async/WorkerPool.hpp"

#include <memory>
#include <mutex>
#include <optional>

namespace kestrovane {
namespace {

// The module's client once made; shared by every copy of the loaded client.
struct LoadedTransport {
    std::mutex mutex;
    std::optional<HTTPDataClient> client;
};

} // namespace

BackendModule& NetworkBackendModule::live() {
    static BackendModule module(description, BackendModule::liveFolders());
    return module;
}

HTTPDataClient NetworkBackendModule::loadedClient(BackendModule& module, WorkerPool& pool) {
    auto transport = std::make_shared<LoadedTransport>();
    // The module and the pool are captured by reference, so both must outlive every copy of the
    // returned client.
    return {
        .boundedData =
            [&module, &pool, transport](const HTTPRequest& request, std::int64_t maximumBytes,
                                        const CancellationToken& token, HTTPDataClient::Completion completion) {
                const HTTPDataClient* client = nullptr;
                std::string failure;
                {
                    const std::lock_guard lock(transport->mutex);
                    // A factory that throws leaves the client empty, so the next request tries the
                    // module again.
                    if (!transport->client) {
                        try {
                            transport->client = module.factory<Factory>()();
                        } catch (const BackendModuleError& error) {
                            failure = error.what();
                        }
                    }
                    // The pointer stays good after the lock is released: a client once made is not
                    // replaced, and the lambda keeps the transport alive. Requests therefore do
                    // not wait for one another on the mutex.
                    client = transport->client ? &*transport->client : nullptr;
                }
                if (!client) {
                    pool.submit([completion = std::move(completion), failure = std::move(failure)]() mutable {
                        completion(HTTPDataError(HTTPDataError::Kind::other, failure));
                    });
                    return;
                }
                client->boundedData(request, maximumBytes, token, std::move(completion));
            },
    };
}

} // namespace kestrovane
