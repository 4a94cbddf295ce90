#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "MediaFeature/AudioSinkTable.hpp"
#include "MediaFeature/MediaOutputDeviceClient.hpp"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kestrovane {

class MainExecutor;

// One connection to the sound server, from its first answer until the server goes away.
class AudioServerSession {
public:
    // What a session reports, on a thread of its own.
    struct Events {
        std::function<void(std::vector<AudioSink> sinks, std::string defaultSinkName)> reported;
        // The server went away (a restart, say) or never answered; the session is spent.
        std::function<void()> lost;
    };

    virtual ~AudioServerSession() = default;
    // Asks the server to make the named sink the default; false when it refused.
    [[nodiscard]] virtual bool setDefaultSink(const std::string& sinkName) = 0;
};

using OpenAudioServerSession = std::function<std::unique_ptr<AudioServerSession>(AudioServerSession::Events)>;

// Keeps the outputs of the sound server at hand: while a session lasts, its reports
// fill the sink table; when it is lost the outputs empty and a new session is opened
// after a pause that doubles with each loss in a row, so a restarted server is found
// again within a second or two and an absent one costs next to nothing.
class AudioServerLink {
public:
    static constexpr std::chrono::seconds firstRetryDelay{1};
    static constexpr std::chrono::seconds longestRetryDelay{30};

    // Opens the first session at once. `changed` runs on the session's thread after
    // each report. Sessions are opened and closed on `main`.
    [[nodiscard]] static std::shared_ptr<AudioServerLink> start(OpenAudioServerSession open, MainExecutor& main,
                                                                std::function<void()> changed = {});
    ~AudioServerLink();
    AudioServerLink(const AudioServerLink&) = delete;
    AudioServerLink& operator=(const AudioServerLink&) = delete;

    // Keeps the link alive; `select` goes to the session of the moment.
    [[nodiscard]] static MediaOutputDeviceClient client(const std::shared_ptr<AudioServerLink>& link);

    // A link whose first session is opened on `main` only when the client is first
    // asked, so a program that never asks never talks to the server. Until the
    // server's first report, the client knows no outputs.
    [[nodiscard]] static MediaOutputDeviceClient clientOpeningOnFirstUse(OpenAudioServerSession open,
                                                                         MainExecutor& main);

private:
    struct Reports;

    AudioServerLink(OpenAudioServerSession open, MainExecutor& main, std::function<void()> changed);
    void open();
    void openOnFirstUse();
    void sessionLost(std::uint64_t generation);
    [[nodiscard]] bool setDefaultSink(const std::string& sinkName);

    OpenAudioServerSession open_;
    MainExecutor& main_;
    std::shared_ptr<Reports> reports_;
    std::weak_ptr<AudioServerLink> self_;
    std::chrono::seconds retryDelay_ = firstRetryDelay;
    CancellationToken retry_;
    std::once_flag firstUse_;
    // Written on the main thread, used by `select` on any thread.
    std::mutex sessionMutex_;
    std::unique_ptr<AudioServerSession> session_;
};

} // namespace kestrovane
