#pragma once

#include "MediaFeature/MediaPlaybackValues.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// What the audio system tells about one output device.
struct MediaOutputDeviceDescriptor {
    std::uint32_t id = 0;
    std::optional<std::string> name{};
    // Further descriptive texts (vendor, product, form factor, bus), used only to classify.
    std::vector<std::string> metadata{};
    bool isAirPlayTransport = false;
    bool hasOutputStreams = false;

    bool operator==(const MediaOutputDeviceDescriptor&) const = default;
};

namespace MediaOutputDeviceCatalog {

// The first rule of the fixed table whose words occur in the name or metadata.
[[nodiscard]] MediaPlaybackOutputDeviceKind classify(const MediaOutputDeviceDescriptor& descriptor);

// None without a usable name.
[[nodiscard]] std::optional<MediaPlaybackOutputDevice> device(const MediaOutputDeviceDescriptor& descriptor);

// The named devices that can play sound: the default first, the rest as a file
// manager sorts names ("Speaker 2" before "Speaker 10").
[[nodiscard]] std::vector<MediaPlaybackOutputDevice>
available(const std::vector<MediaOutputDeviceDescriptor>& descriptors, std::optional<std::uint32_t> defaultID);

} // namespace MediaOutputDeviceCatalog

} // namespace kestrovane
