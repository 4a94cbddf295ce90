#pragma once

#include "MediaFeature/MediaOutputDeviceClient.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kestrovane {

// One playback sink as the sound server describes it.
struct AudioSink {
    std::uint32_t index = 0;
    std::string name{};                  // the server's key, "alsa_output.pci-0000_00_1f.3.analog-stereo"
    std::string description{};           // what the user reads
    std::vector<std::string> metadata{}; // vendor, product, form factor, bus
    bool isAirPlay = false;

    bool operator==(const AudioSink&) const = default;
};

// The sinks and the default sink the server last reported. The server's event
// thread replaces them; readers on any thread get answers without a round trip.
class AudioSinkTable {
public:
    // Asks the server to make the named sink the default; false when it refused.
    using SetDefaultSink = std::function<bool(const std::string& sinkName)>;

    void replace(std::vector<AudioSink> sinks, std::string defaultSinkName);
    // Before the server's own report of the change arrives.
    void setDefaultSinkName(std::string defaultSinkName);

    // Reads this table; `select` goes to the server through `setDefaultSink`.
    [[nodiscard]] static MediaOutputDeviceClient client(std::shared_ptr<const AudioSinkTable> table,
                                                        SetDefaultSink setDefaultSink);

private:
    [[nodiscard]] std::optional<MediaPlaybackOutputDevice> current() const;
    [[nodiscard]] std::vector<MediaPlaybackOutputDevice> available() const;
    [[nodiscard]] std::optional<std::string> sinkName(std::uint32_t index) const;

    mutable std::mutex mutex_;
    std::vector<AudioSink> sinks_;
    std::string defaultSinkName_;
};

} // namespace kestrovane
