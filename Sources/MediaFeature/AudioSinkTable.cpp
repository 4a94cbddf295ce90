/*
 * Keeps the last reported sinks and default sink name under one mutex and answers device queries
 * from that copy. Sinks become descriptors, which MediaOutputDeviceCatalog turns into the devices
 * shown. The client returned here reads the table directly, while selecting a device first maps
 * its index back to a sink name and then calls the setter it was given.
 */
#include "MediaFeature/AudioSinkTable.hpp"

#include "MediaFeature/MediaOutputDeviceCatalog.hpp"

#include <algorithm>

namespace kestrovane {
namespace {

MediaOutputDeviceDescriptor descriptor(const AudioSink& sink) {
    // The index serves as the device id, which is what select later receives. A sink with an empty
    // description shows its name instead, so "alsa_output.x" with no description appears as
    // "alsa_output.x".
    return {.id = sink.index,
            .name = sink.description.empty() ? sink.name : sink.description,
            .metadata = sink.metadata,
            .isAirPlayTransport = sink.isAirPlay,
            .hasOutputStreams = true};
}

} // namespace

void AudioSinkTable::replace(std::vector<AudioSink> sinks, std::string defaultSinkName) {
    // Both values change under one lock, so no reader sees the new sinks paired with the old
    // default name.
    std::lock_guard lock(mutex_);
    sinks_ = std::move(sinks);
    defaultSinkName_ = std::move(defaultSinkName);
}

void AudioSinkTable::setDefaultSinkName(std::string defaultSinkName) {
    std::lock_guard lock(mutex_);
    defaultSinkName_ = std::move(defaultSinkName);
}

std::optional<MediaPlaybackOutputDevice> AudioSinkTable::current() const {
    std::lock_guard lock(mutex_);
    const auto found = std::find_if(sinks_.begin(), sinks_.end(),
                                    [&](const AudioSink& sink) { return sink.name == defaultSinkName_; });
    // Empty when no sink bears the default name, as can happen after setDefaultSinkName names a
    // sink not yet in the list.
    return found == sinks_.end() ? std::nullopt : MediaOutputDeviceCatalog::device(descriptor(*found));
}

std::vector<MediaPlaybackOutputDevice> AudioSinkTable::available() const {
    std::lock_guard lock(mutex_);
    std::vector<MediaOutputDeviceDescriptor> descriptors;
    std::optional<std::uint32_t> defaultID;
    for (const auto& sink : sinks_) {
        descriptors.push_back(descriptor(sink));
        if (sink.name == defaultSinkName_) {
            defaultID = sink.index;
        }
    }
    return MediaOutputDeviceCatalog::available(descriptors, defaultID);
}

std::optional<std::string> AudioSinkTable::sinkName(std::uint32_t index) const {
    std::lock_guard lock(mutex_);
    const auto found =
        std::find_if(sinks_.begin(), sinks_.end(), [&](const AudioSink& sink) { return sink.index == index; });
    return found == sinks_.end() ? std::nullopt : std::optional(found->name);
}

MediaOutputDeviceClient AudioSinkTable::client(std::shared_ptr<const AudioSinkTable> table,
                                               SetDefaultSink setDefaultSink) {
    return {
        .current = [table] { return table->current(); },
        .available = [table] { return table->available(); },
        .select =
            [table, setDefaultSink = std::move(setDefaultSink)](std::uint32_t deviceID) {
                // sinkName releases the mutex before setDefaultSink runs, so the setter can update
                // this table without deadlocking on the non-recursive mutex. An index no longer in
                // the table yields false without calling the setter.
                const auto name = table->sinkName(deviceID);
                return name && setDefaultSink(*name);
            },
    };
}

} // namespace kestrovane
