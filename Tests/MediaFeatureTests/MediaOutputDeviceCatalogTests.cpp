/*
 * Checks how MediaOutputDeviceCatalog turns raw device descriptors into the outputs a user can
 * choose. One table pins the kind given to a device from its name, metadata and transport; the
 * other test pins which devices are listed and in what order. The functions are called directly
 * with made-up descriptors.
 */
#include "MediaFeature/MediaOutputDeviceCatalog.hpp"

#include <gtest/gtest.h>

namespace kestrovane {
namespace {

using Kind = MediaPlaybackOutputDeviceKind;

// Describes a device that can play sound; a test for an input clears hasOutputStreams afterwards.
MediaOutputDeviceDescriptor descriptor(std::uint32_t id, std::optional<std::string> name,
                                       std::vector<std::string> metadata = {}, bool airPlay = false) {
    return {.id = id,
            .name = std::move(name),
            .metadata = std::move(metadata),
            .isAirPlayTransport = airPlay,
            .hasOutputStreams = true};
}

TEST(MediaOutputDeviceCatalogTest, ClassifiesByTheFirstMatchingRule) {
    // The order of the rules shows where several could match: metadata naming the Max wins over a
    // name saying Pro. Hyphens and underscores count as spaces, so Mac_mini is found. A device
    // that no rule knows, like the one with only usb, is a speaker.
    const std::vector<std::pair<MediaOutputDeviceDescriptor, Kind>> cases{
        {descriptor(1, "Jane's AirPods-Pro"), Kind::airPodsPro},
        {descriptor(1, "AirPods Pro", {"AirPods Max"}), Kind::airPodsMax},
        {descriptor(1, "Mac_mini Speakers"), Kind::macMini},
        {descriptor(1, "MacBook Pro Speakers"), Kind::macBook},
        {descriptor(1, "UltraFine Display"), Kind::display},
        {descriptor(1, "Living Room", {}, true), Kind::airPlay},
        {descriptor(1, "Living Room", {"usb"}), Kind::speaker},
        {descriptor(1, "WH-1000XM4", {"Sony"}), Kind::headphones},
        {descriptor(1, "Kitchen", {"HomePod-mini"}), Kind::homePodMini},
    };
    for (const auto& [device, kind] : cases) {
        EXPECT_EQ(MediaOutputDeviceCatalog::classify(device), kind) << device.name.value_or("");
    }
}

TEST(MediaOutputDeviceCatalogTest, ListsNamedOutputsDefaultFirstThenInFileManagerOrder) {
    // Has a proper name, so only the lack of output streams can keep it off the list.
    auto microphone = descriptor(5, "USB Microphone");
    microphone.hasOutputStreams = false;
    const std::vector<MediaOutputDeviceDescriptor> descriptors{
        descriptor(1, "Speaker 10"), descriptor(2, "Speaker 2"),  descriptor(3, "Built-in Audio"),
        descriptor(4, "   "),        descriptor(6, std::nullopt), microphone,
    };

    const auto names = [](const std::vector<MediaPlaybackOutputDevice>& devices) {
        std::vector<std::string> result;
        for (const auto& device : devices) {
            result.push_back(device.name);
        }
        return result;
    };
    // The default, id 1, comes first although its name sorts last. The rest compare numbers by
    // value, which puts Speaker 2 before Speaker 10 in the second list. The blank and the missing
    // name are left out of both.
    EXPECT_EQ(names(MediaOutputDeviceCatalog::available(descriptors, 1)),
              (std::vector<std::string>{"Speaker 10", "Built-in Audio", "Speaker 2"}));
    EXPECT_EQ(names(MediaOutputDeviceCatalog::available(descriptors, std::nullopt)),
              (std::vector<std::string>{"Built-in Audio", "Speaker 2", "Speaker 10"}));
    EXPECT_EQ(MediaOutputDeviceCatalog::device(descriptor(4, "   ")), std::nullopt);
}

} // namespace
} // namespace kestrovane
