#pragma once

#include "MediaFeature/MediaPlaybackValues.hpp"

#include <string>
#include <string_view>

namespace kestrovane {

// The symbol drawn for an output device, in its palette row and on the card's badge.
struct MediaOutputDeviceSymbol {
    std::string_view name;
    // The badge draws the symbol's filled form.
    bool usesFillVariant = false;

    // The name of the symbol the card's badge draws: the filled form where it has one.
    [[nodiscard]] std::string badgeName() const;

    bool operator==(const MediaOutputDeviceSymbol&) const = default;
};

[[nodiscard]] MediaOutputDeviceSymbol mediaOutputDeviceSymbol(MediaPlaybackOutputDeviceKind kind);

} // namespace kestrovane
