#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "MediaFeature/MediaClients.hpp"
#include "MediaFeature/MediaPlaybackReconciler.hpp"

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace kestrovane {

class Clock;
class MainExecutor;

// The current reading of the active player, and the user's commands to it. Polls
// while the launcher is shown, passes every reading through the reconciler, and
// runs commands one at a time in three lanes: transport commands queue up to a
// limit, while seeks and output switches keep only their newest waiting request.
// Stale answers are recognised by generations rather than locks. Main thread only.
class MediaPlaybackModel {
public:
    using StateObserver = std::function<void(const MediaPlaybackState&)>;

    struct Dependencies {
        MediaPlaybackClient client;
        MainExecutor& main;
        const Clock& clock;
        MediaPlaybackConfiguration configuration;
        std::chrono::nanoseconds pollInterval;
    };

    // How long the player is given to apply a command before it is read again.
    static constexpr std::chrono::milliseconds controlSettleTime{250};
    static constexpr std::chrono::milliseconds outputDeviceSettleTime{250};
    static constexpr std::chrono::milliseconds seekSettleTime{150};

    explicit MediaPlaybackModel(Dependencies dependencies);
    ~MediaPlaybackModel();
    MediaPlaybackModel(const MediaPlaybackModel&) = delete;
    MediaPlaybackModel& operator=(const MediaPlaybackModel&) = delete;

    [[nodiscard]] const MediaPlaybackState& state() const { return state_; }
    // Hears every reconciled reading and every optimistic seek, changed or not.
    void setOnStateChange(StateObserver observer);

    // (Re)starts polling; the first reading is taken at once.
    void startPolling();
    // Ends polling and drops every queued and running command; the state stays.
    void stop();
    // Takes one reading now; `completion` runs after it, published or dropped.
    void refresh(OnceCallable<void()> completion = [] {});

    // Queued for the current reading's player; nothing without a reading.
    void perform(MediaPlaybackControl control);
    // `completion` hears the client's answer, and only for the newest request.
    void selectOutputDevice(std::uint32_t deviceID, OnceCallable<void(bool switched)> completion);
    // Shown at once, clamped to the track, and queued.
    void seekTo(double position);
    // Relative to the position estimated for now.
    void seek(double seconds);

    [[nodiscard]] std::vector<MediaPlaybackOutputDevice> availableOutputDevices() const;

private:
    enum class Lane { control, outputDevice, seek };
    using OperationDone = OnceCallable<void(bool readAgain)>;
    // Runs against the player, then says whether to read it again at once.
    using Operation = OnceCallable<void(const CancellationToken& task, OperationDone done)>;

    // A running loop and the wait it is in; cancelling it cancels both.
    struct Task {
        CancellationToken token;
        ScopedCancellation wait;
    };

    void cancelPolling();
    void poll(std::int64_t generation, const CancellationToken& task);
    void takeReading(std::int64_t generation, OnceCallable<void()> then);
    void publishReading(const std::optional<MediaPlaybackSnapshot>& reading);
    void publish(MediaPlaybackState state);

    void enqueue(Lane lane, Operation operation);
    void startRunner();
    void runNextOperation(std::int64_t generation, const CancellationToken& task);
    void operationFinished(std::int64_t generation, const CancellationToken& task, bool readAgain);
    void finishRunner(std::int64_t generation);
    void settle(std::chrono::nanoseconds delay, const CancellationToken& task, OnceCallable<void()> then);

    MediaPlaybackClient client_;
    MainExecutor& main_;
    const Clock& clock_;
    std::chrono::nanoseconds pollInterval_;
    std::int64_t maximumPendingControlOperations_;
    MediaPlaybackReconciler reconciler_;
    std::optional<Task> pollingTask_;
    std::optional<Task> operationTask_;
    std::map<Lane, Operation> pendingCoalescedOperations_;
    std::deque<Operation> pendingControlOperations_;
    std::deque<Lane> pendingOperationOrder_;
    std::int64_t refreshGeneration_ = 0;
    std::int64_t operationGeneration_ = 0;
    std::int64_t outputSelectionGeneration_ = 0;
    MediaPlaybackState state_;
    StateObserver onStateChange_ = [](const MediaPlaybackState&) {};
    WeakReferenceFactory<MediaPlaybackModel> weak_{*this};
};

} // namespace kestrovane
