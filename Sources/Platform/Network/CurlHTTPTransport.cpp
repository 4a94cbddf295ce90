/*
 * Runs HTTP requests on one thread that drives a libcurl multi handle. start() wraps a request in
 * a CurlTransfer and queues it under the mutex; the loop in run() takes queued transfers and
 * cancellations together, lets libcurl work, collects finished transfers, expires idle ones and
 * sleeps until woken. The map of running transfers belongs to that thread and needs no lock. Once
 * in the map, a transfer leaves through finish(), whether it succeeded, failed, timed out or was
 * cancelled.
 */
#include "Platform/Network/CurlHTTPTransport.hpp"

#include "Platform/Network/CurlTransfer.hpp"

#include <curl/curl.h>
#include <pthread.h>

#include <algorithm>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace kestrovane {
namespace {

using SteadyClock = std::chrono::steady_clock;
using Kind = HTTPDataError::Kind;

constexpr auto longestPollWait = std::chrono::milliseconds(1000);

} // namespace

struct CurlHTTPTransport::Engine : std::enable_shared_from_this<Engine> {
    explicit Engine(std::chrono::milliseconds idleTimeout) : idleTimeout(idleTimeout) {
        // libcurl's global set-up is process-wide, so it runs once however many engines are made.
        static std::once_flag initialised;
        std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi = curl_multi_init();
    }

    // The thread keeps the engine alive, so the last client may even be dropped
    // inside a completion, on the thread itself.
    void startWorker() {
        worker = std::thread([self = shared_from_this()] { self->run(); });
    }

    ~Engine() { curl_multi_cleanup(multi); }

    // Any thread.
    void submit(std::unique_ptr<CurlTransfer> transfer) {
        std::lock_guard lock(mutex);
        incoming.push_back(std::move(transfer));
        curl_multi_wakeup(multi);
    }

    // Any thread, typically a cancellation handler.
    void cancel(std::uint64_t id) {
        std::lock_guard lock(mutex);
        if (!stopping) {
            cancellations.push_back(id);
            curl_multi_wakeup(multi);
        }
    }

    void stop() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
            curl_multi_wakeup(multi);
        }
        // Dropping the last client inside a completion leads here on the worker itself, and a
        // thread cannot join itself. Once detached, it returns to run(), cancels what is left and
        // ends.
        if (worker.get_id() == std::this_thread::get_id()) {
            worker.detach();
        } else {
            worker.join();
        }
    }

    // The transport's thread from here on.
    void run() {
        // Linux allows 15 characters plus the terminator, which this name fills exactly; a longer
        // one would be refused.
        pthread_setname_np(pthread_self(), "kestrovane-http");
        for (;;) {
            std::deque<std::unique_ptr<CurlTransfer>> arrived;
            std::vector<std::uint64_t> cancelled;
            bool stopRequested = false;
            {
                // Both queues are swapped out together, and the lock ends before any completion
                // runs, so a completion can call start() without deadlock.
                std::lock_guard lock(mutex);
                arrived.swap(incoming);
                cancelled.swap(cancellations);
                stopRequested = stopping;
            }
            // Arrivals go first, so a cancellation taken in the same pass can find its transfer in
            // the map.
            for (auto& transfer : arrived) {
                begin(std::move(transfer));
            }
            for (const auto id : cancelled) {
                finish(id, HTTPDataError(Kind::cancelled));
            }
            if (stopRequested) {
                // finish() erases the entry, so the first element is looked up anew each time.
                while (!running.empty()) {
                    finish(running.begin()->first, HTTPDataError(Kind::cancelled));
                }
                return;
            }
            int stillRunning = 0;
            curl_multi_perform(multi, &stillRunning);
            collectFinished();
            const auto wait = expireIdleTransfers();
            // A wake-up sent before the poll begins makes it return at once, so work queued since
            // the swap does not wait out the time.
            curl_multi_poll(multi, nullptr, 0, static_cast<int>(wait.count()), nullptr);
        }
    }

    void begin(std::unique_ptr<CurlTransfer> transfer) {
        if (transfer->token.isCancelled()) {
            transfer->completion(HTTPDataError(Kind::cancelled));
            return;
        }
        if (auto problem = CurlTransfer::checkAddress(transfer->request.url)) {
            transfer->completion(*problem);
            return;
        }
        if (!transfer->configure() || curl_multi_add_handle(multi, transfer->easy) != CURLM_OK) {
            transfer->completion(HTTPDataError(Kind::other, "the transfer could not be started"));
            return;
        }
        // Idle time starts here and not at submission, so time spent in the queue is not counted.
        transfer->lastProgress = SteadyClock::now();
        const auto id = transfer->id;
        running.emplace(id, std::move(transfer));
    }

    void collectFinished() {
        int remaining = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &remaining)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            CurlTransfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            // Copied before finish(), because removing the handle invalidates the message.
            const auto code = message->data.result;
            finish(transfer->id, transfer->result(code));
        }
    }

    // Ends transfers that made no progress within their idle time-out and
    // answers how long the next poll may wait.
    std::chrono::milliseconds expireIdleTransfers() {
        const auto now = SteadyClock::now();
        auto wait = longestPollWait;
        std::vector<std::uint64_t> expired;
        for (const auto& [id, transfer] : running) {
            const auto deadline = transfer->lastProgress + transfer->idleTimeout;
            if (deadline <= now) {
                expired.push_back(id);
            } else {
                // Rounded up: with 0.4 ms left, rounding down would give 0 and spin the loop,
                // while ceil waits 1 ms. With 60 s left the wait stays at 1000 ms.
                wait = std::min(wait, std::chrono::ceil<std::chrono::milliseconds>(deadline - now));
            }
        }
        // finish() erases from the map that the loop above walks, so the ids are gathered first
        // and ended here.
        for (const auto id : expired) {
            finish(id, HTTPDataError(Kind::timedOut));
        }
        return wait;
    }

    // Completes a running transfer exactly once; later news of it finds nothing.
    void finish(std::uint64_t id, HTTPDataResult result) {
        const auto found = running.find(id);
        if (found == running.end()) {
            return;
        }
        auto transfer = std::move(found->second);
        running.erase(found);
        // The handle leaves the multi handle before the reset cleans it up. The completion runs
        // last, when nothing here refers to the transfer any more.
        curl_multi_remove_handle(multi, transfer->easy);
        auto completion = std::move(transfer->completion);
        transfer.reset();
        completion(std::move(result));
    }

    const std::chrono::milliseconds idleTimeout;
    CURLM* multi = nullptr;

    std::mutex mutex;
    std::deque<std::unique_ptr<CurlTransfer>> incoming;
    std::vector<std::uint64_t> cancellations;
    bool stopping = false;
    std::uint64_t nextID = 0;

    std::unordered_map<std::uint64_t, std::unique_ptr<CurlTransfer>> running;
    std::thread worker;
};

CurlHTTPTransport::CurlHTTPTransport(std::chrono::milliseconds idleTimeout)
    : engine_(std::make_shared<Engine>(idleTimeout)) {
    engine_->startWorker();
}

CurlHTTPTransport::~CurlHTTPTransport() {
    engine_->stop();
}

void CurlHTTPTransport::start(const HTTPRequest& request, std::int64_t maximumBytes, const CancellationToken& token,
                              HTTPDataClient::Completion completion) {
    auto transfer = std::make_unique<CurlTransfer>();
    transfer->request = request;
    transfer->maximumBytes = maximumBytes;
    transfer->token = token;
    transfer->completion = std::move(completion);
    transfer->idleTimeout = request.timeout.value_or(engine_->idleTimeout);
    {
        std::lock_guard lock(engine_->mutex);
        transfer->id = engine_->nextID++;
    }
    // The thread may take and destroy the transfer once it is submitted, so the id is copied
    // first.
    const auto id = transfer->id;
    engine_->submit(std::move(transfer));
    // Registered after submit(), so a cancellation never reaches the queue ahead of its transfer.
    // The weak pointer keeps a long-lived token from holding the engine alive, and an id that has
    // already finished is ignored.
    token.onCancel([weak = std::weak_ptr<Engine>(engine_), id] {
        if (auto engine = weak.lock()) {
            engine->cancel(id);
        }
    });
}

HTTPDataClient liveHTTPDataClient(std::chrono::milliseconds idleTimeout) {
    auto transport = std::make_shared<CurlHTTPTransport>(idleTimeout);
    return HTTPDataClient{
        .boundedData =
            [transport](const HTTPRequest& request, std::int64_t maximumBytes, const CancellationToken& token,
                        HTTPDataClient::Completion completion) {
                transport->start(request, maximumBytes, token, std::move(completion));
            },
    };
}

} // namespace kestrovane
