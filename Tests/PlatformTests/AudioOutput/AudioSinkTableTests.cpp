/*
 * Checks how the audio server's sinks become the output devices the media feature offers, without
 * a running server. One test fills the table by hand and reads it back through its client; the
 * other points a link at a socket that does not exist.
 */
#include "MediaFeature/AudioServerLink.hpp"
#include "MediaFeature/AudioSinkTable.hpp"
#include "Platform/AudioOutput/PulseAudioOutputDevices.hpp"
#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

namespace kestrovane {
namespace {

using DeviceKind = MediaPlaybackOutputDeviceKind;

// The default sink moves to the front and the others keep the order they came in: 4, 9, 2, 5
// becomes 9, 4, 2, 5. The kind follows the AirPlay flag or the metadata, so "Desk Speakers" with
// "Bose" counts as headphones, and a sink without either is a speaker. An empty description gives
// way to the sink's name.
TEST(AudioSinkTableTest, DescribesTheServersSinksDefaultFirst) {
    const auto table = std::make_shared<AudioSinkTable>();
    std::vector<std::string> requested;
    // The client is made over the empty table and must see what `replace` puts in later. Selection
    // goes by index, while the server is asked by name.
    auto client = AudioSinkTable::client(table, [&](const std::string& sinkName) {
        requested.push_back(sinkName);
        return sinkName != "refusing";
    });
    EXPECT_EQ(client.current(), std::nullopt);
    EXPECT_TRUE(client.available().empty());

    table->replace(
        {
            {.index = 4, .name = "alsa_output.usb", .description = "Desk Speakers", .metadata = {"Bose", "usb"}},
            {.index = 9, .name = "raop_sink.kitchen", .description = "Kitchen", .isAirPlay = true},
            {.index = 2, .name = "alsa_output.hdmi", .description = "HDMI", .metadata = {"Dell", "U2720Q Monitor"}},
            {.index = 5, .name = "refusing", .description = ""},
        },
        "raop_sink.kitchen");

    EXPECT_EQ(client.current(), MediaPlaybackOutputDevice::make(9, "Kitchen", DeviceKind::airPlay));
    EXPECT_EQ(client.available(), (std::vector<MediaPlaybackOutputDevice>{
                                      *MediaPlaybackOutputDevice::make(9, "Kitchen", DeviceKind::airPlay),
                                      *MediaPlaybackOutputDevice::make(4, "Desk Speakers", DeviceKind::headphones),
                                      *MediaPlaybackOutputDevice::make(2, "HDMI", DeviceKind::display),
                                      *MediaPlaybackOutputDevice::make(5, "refusing", DeviceKind::speaker),
                                  }));

    EXPECT_TRUE(client.select(2));
    EXPECT_FALSE(client.select(5));
    // An index the server never reported is not asked for.
    EXPECT_FALSE(client.select(77));
    EXPECT_EQ(requested, (std::vector<std::string>{"alsa_output.hdmi", "refusing"}));
}

// Nothing is run on `main`, so these answers hold before any report has arrived.
TEST(PulseAudioOutputDevicesTest, WithoutAServerThereAreNoOutputsAndNothingToSelect) {
    FakeClock clock;
    ManualExecutor main{clock};
    const auto client = AudioServerLink::client(
        AudioServerLink::start(PulseAudioOutputDevices::sessions("unix:/nonexistent/kestrovane-pulse"), main));
    EXPECT_EQ(client.current(), std::nullopt);
    EXPECT_TRUE(client.available().empty());
    EXPECT_FALSE(client.select(0));
}

} // namespace
} // namespace kestrovane
