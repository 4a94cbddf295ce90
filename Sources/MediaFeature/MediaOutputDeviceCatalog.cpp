/*
 * Turns descriptions of audio outputs into the list a user can pick from. Each descriptor is
 * folded into one lowercase search text, which is matched against an ordered word table to get a
 * kind, and the result is wrapped into a device. Entries without output streams or without a name
 * drop out before the list is sorted. Nothing is kept between calls.
 */
#include "MediaFeature/MediaOutputDeviceCatalog.hpp"

#include "KestrovaneShared/Text/Text.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>

namespace kestrovane::MediaOutputDeviceCatalog {
namespace {

struct KindRule {
    std::initializer_list<std::string_view> words;
    MediaPlaybackOutputDeviceKind kind;
};

using Kind = MediaPlaybackOutputDeviceKind;

// Order matters: the more specific product names come before their families.
const std::array<KindRule, 10> kindRules{{
    {{"airpods max"}, Kind::airPodsMax},
    {{"airpods pro"}, Kind::airPodsPro},
    {{"airpods"}, Kind::airPods},
    {{"homepod mini"}, Kind::homePodMini},
    {{"homepod"}, Kind::homePod},
    {{"mac mini", "macmini"}, Kind::macMini},
    {{"macbook"}, Kind::macBook},
    {{"display", "monitor"}, Kind::display},
    {{"headphone", "beats", "bose", "sony"}, Kind::headphones},
    {{"airplay"}, Kind::airPlay},
}};

// Hyphens and underscores become spaces, so "AirPods_Pro" matches the words "airpods pro". The
// texts are joined by one space, which lets a phrase match across two of them: the name "Mac"
// followed by the metadata "mini" reads "mac mini".
std::string searchText(const MediaOutputDeviceDescriptor& descriptor) {
    std::vector<std::string> texts;
    if (descriptor.name) {
        texts.push_back(*descriptor.name);
    }
    texts.insert(texts.end(), descriptor.metadata.begin(), descriptor.metadata.end());
    std::string joined;
    for (const auto& text : texts) {
        auto folded = text::lowercased(text);
        std::replace(folded.begin(), folded.end(), '-', ' ');
        std::replace(folded.begin(), folded.end(), '_', ' ');
        if (folded.empty()) {
            continue;
        }
        if (!joined.empty()) {
            joined += ' ';
        }
        joined += folded;
    }
    return joined;
}

} // namespace

MediaPlaybackOutputDeviceKind classify(const MediaOutputDeviceDescriptor& descriptor) {
    const auto text = searchText(descriptor);
    for (const auto& rule : kindRules) {
        const bool matches = std::any_of(rule.words.begin(), rule.words.end(),
                                         [&](std::string_view word) { return text.find(word) != std::string::npos; });
        // The transport flag counts only once the loop has reached the AirPlay rule, the last one.
        // A HomePod reached over AirPlay therefore stays a HomePod, and the flag decides only for
        // devices that no earlier words matched.
        if (matches || (rule.kind == Kind::airPlay && descriptor.isAirPlayTransport)) {
            return rule.kind;
        }
    }
    return Kind::speaker;
}

std::optional<MediaPlaybackOutputDevice> device(const MediaOutputDeviceDescriptor& descriptor) {
    if (!descriptor.name) {
        return std::nullopt;
    }
    return MediaPlaybackOutputDevice::make(descriptor.id, descriptor.name, classify(descriptor));
}

std::vector<MediaPlaybackOutputDevice> available(const std::vector<MediaOutputDeviceDescriptor>& descriptors,
                                                 std::optional<std::uint32_t> defaultID) {
    std::vector<MediaPlaybackOutputDevice> devices;
    for (const auto& descriptor : descriptors) {
        if (!descriptor.hasOutputStreams) {
            continue;
        }
        if (auto made = device(descriptor)) {
            devices.push_back(std::move(*made));
        }
    }
    // Without a default both flags are false and the name alone decides. Devices whose names
    // compare equal keep the order of the descriptors.
    std::stable_sort(devices.begin(), devices.end(), [&](const auto& lhs, const auto& rhs) {
        const bool lhsDefault = defaultID && lhs.id == defaultID;
        const bool rhsDefault = defaultID && rhs.id == defaultID;
        if (lhsDefault != rhsDefault) {
            return lhsDefault;
        }
        return text::localizedStandardCompare(lhs.name, rhs.name) < 0;
    });
    return devices;
}

} // namespace kestrovane::MediaOutputDeviceCatalog
