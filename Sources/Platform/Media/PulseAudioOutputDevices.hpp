#pragma once

#include "Platform/Media/MediaOutputDeviceClient.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kestrovane {

class AudioSinkTable;

// One connection to the PulseAudio server (PipeWire's included) on a main loop
// thread of its own. It follows sink and server events, so the outputs and the
// default are always at hand without a round trip.
class PulseAudioOutputDevices {
public:
    // Connects in the background to `server`, or the session's default server;
    // until it is connected, and if it never is, there are no outputs.
    // `changed` runs on the connection's thread after each new report.
    [[nodiscard]] static std::shared_ptr<PulseAudioOutputDevices> connect(std::optional<std::string> server,
                                                                          std::function<void()> changed = {});
    ~PulseAudioOutputDevices();
    PulseAudioOutputDevices(const PulseAudioOutputDevices&) = delete;
    PulseAudioOutputDevices& operator=(const PulseAudioOutputDevices&) = delete;

    // Keeps this connection alive. `select` makes the sink the default; streams
    // that follow the default move with it.
    [[nodiscard]] static MediaOutputDeviceClient client(const std::shared_ptr<PulseAudioOutputDevices>& devices);

private:
    struct Connection;

    PulseAudioOutputDevices();
    bool setDefaultSink(const std::string& sinkName);

    std::unique_ptr<Connection> connection_;
    std::shared_ptr<AudioSinkTable> table_;
};

} // namespace kestrovane
