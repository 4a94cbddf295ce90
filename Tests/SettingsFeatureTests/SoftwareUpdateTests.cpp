#include "SettingsFeature/SoftwareUpdateConfiguration.hpp"
#include "SettingsFeature/SoftwareUpdateModel.hpp"
#include "SettingsFeature/SoftwareUpdateService.hpp"
#include "SettingsFeatureTests/SettingsTestSupport.hpp"

#include "KestrovaneShared/Text/Base64.hpp"

#include <gtest/gtest.h>

#include <map>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

std::string keyOf(std::size_t bytes) {
    return base64Encoded(std::vector<std::uint8_t>(bytes, 7));
}

const std::string validFeed = "https://updates.example.org/appcast.xml";

// An updater whose settings the test changes, telling observers as a real one would.
class FakeUpdater final : public SoftwareUpdater {
public:
    bool canCheck = true;
    bool checks = false;
    bool downloads = false;
    std::optional<WallTime> lastCheck;

    [[nodiscard]] bool canCheckForUpdates() const override { return canCheck; }
    [[nodiscard]] bool automaticallyChecksForUpdates() const override { return checks; }
    void setAutomaticallyChecksForUpdates(bool isEnabled) override { checks = isEnabled; }
    [[nodiscard]] bool automaticallyDownloadsUpdates() const override { return downloads; }
    void setAutomaticallyDownloadsUpdates(bool isEnabled) override { downloads = isEnabled; }
    [[nodiscard]] std::optional<WallTime> lastUpdateCheckDate() const override { return lastCheck; }
    SignalConnection observe(Property property, std::function<void()> handler) override {
        return signals_[property].connect(std::move(handler));
    }

    void changed(Property property) { signals_[property].emit(); }

private:
    std::map<Property, Signal<>> signals_;
};

class FakeController final : public SoftwareUpdaterController {
public:
    explicit FakeController(std::optional<std::string> startError) : startError_(std::move(startError)) {}

    FakeUpdater updaterObject;
    int starts = 0;
    int checks = 0;

    std::optional<std::string> startUpdater() override {
        ++starts;
        return startError_;
    }
    SoftwareUpdater* updater() override { return &updaterObject; }
    void checkForUpdates() override {
        ++checks;
        updaterObject.lastCheck = WallTime(std::chrono::seconds(1'800'000'000));
    }

private:
    std::optional<std::string> startError_;
};

struct UpdateHarness {
    explicit UpdateHarness(std::optional<std::string> startError = std::nullopt, std::string feed = validFeed)
        : service(std::make_shared<SoftwareUpdateService>(feed, keyOf(32),
                                                          [this, startError] {
                                                              auto made = std::make_unique<FakeController>(startError);
                                                              controller = made.get();
                                                              return made;
                                                          })),
          model(SoftwareUpdateService::client(service)) {}

    FakeController* controller = nullptr;
    std::shared_ptr<SoftwareUpdateService> service;
    SoftwareUpdateModel model;
};

} // namespace

TEST(SoftwareUpdateConfigurationTests, OnlyAnHttpsFeedWithAHostAndA32ByteKeyIsAccepted) {
    struct Case {
        std::optional<std::string> feed;
        std::optional<std::string> key;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {validFeed, keyOf(32), true},
        {validFeed, keyOf(31), false},
        {validFeed, keyOf(33), false},
        {validFeed, keyOf(16) + "\n" + keyOf(16), false},
        {validFeed, " " + keyOf(32), false},
        {validFeed, std::nullopt, false},
        {std::nullopt, keyOf(32), false},
        {"http://updates.example.org/appcast.xml", keyOf(32), false},
        {"HTTPS://updates.example.org/appcast.xml", keyOf(32), false},
        {"https:///appcast.xml", keyOf(32), false},
        {"https://user@updates.example.org/appcast.xml", keyOf(32), false},
        {"https://user:secret@updates.example.org/appcast.xml", keyOf(32), false},
        {"https://updates.example.org/appcast.xml#latest", keyOf(32), false},
        {"https://updates.example.org/$(FEED_PATH)/appcast.xml", keyOf(32), false},
    };
    for (const auto& [feed, key, accepted] : cases) {
        const auto configuration = SoftwareUpdateConfiguration::validated(feed, key);
        EXPECT_EQ(configuration.has_value(), accepted) << feed.value_or("(none)") << " " << key.value_or("(none)");
        if (configuration) {
            EXPECT_EQ(configuration->publicKey, *key);
            EXPECT_EQ(configuration->feedURL.absoluteString(), *feed);
        }
    }
}

TEST(SoftwareUpdateTests, ThisBuildHasNoFeedAndShowsTheFallbackAsSoonAsItStarts) {
    SoftwareUpdateModel model(SoftwareUpdateService::client(SoftwareUpdateService::live()));
    SignalCounter notifications(model.snapshotChanged);
    model.start();
    EXPECT_TRUE(model.isStarted());
    EXPECT_EQ(model.snapshot(), SoftwareUpdateSnapshot::fallback());
    EXPECT_EQ(std::get<SoftwareUpdateSnapshot::Unavailable>(model.snapshot().availability).reason,
              "Updates are not available in this build.");
    EXPECT_EQ(notifications.count(), 0);
}

TEST(SoftwareUpdateTests, AnUnconfiguredServiceNeverMakesAnUpdater) {
    UpdateHarness harness(std::nullopt, "http://updates.example.org/appcast.xml");
    harness.model.start();
    harness.model.check();
    EXPECT_EQ(harness.controller, nullptr);
    EXPECT_FALSE(harness.model.snapshot().isAvailable());
}

TEST(SoftwareUpdateTests, AnUpdaterThatFailsToStartShowsItsReasonForTheRestOfTheRun) {
    UpdateHarness harness("The update feed could not be reached.");
    harness.model.start();
    EXPECT_EQ(harness.model.snapshot().availability,
              SoftwareUpdateSnapshot::Availability(
                  SoftwareUpdateSnapshot::Unavailable{"The update feed could not be reached."}));
    harness.model.stop();
    harness.model.start();
    harness.model.setAutomaticChecks(true);
    EXPECT_EQ(harness.controller->starts, 1);
    EXPECT_FALSE(harness.controller->updaterObject.checks);
}

TEST(SoftwareUpdateTests, SettingsArePublishedOnceEvenWhenTheUpdaterRepublishesAnEqualSnapshot) {
    UpdateHarness harness;
    SignalCounter notifications(harness.model.snapshotChanged);
    harness.model.start();
    EXPECT_EQ(harness.model.snapshot(),
              (SoftwareUpdateSnapshot{SoftwareUpdateSnapshot::Available{true}, false, false, std::nullopt}));
    EXPECT_EQ(notifications.count(), 1);

    harness.model.setAutomaticChecks(true);
    EXPECT_TRUE(harness.model.snapshot().automaticallyChecks);
    harness.controller->updaterObject.changed(SoftwareUpdater::Property::automaticallyChecks);
    EXPECT_EQ(notifications.count(), 2);

    harness.model.check();
    EXPECT_EQ(harness.controller->checks, 1);
    EXPECT_TRUE(harness.model.snapshot().lastCheck.has_value());

    harness.controller->updaterObject.canCheck = false;
    harness.controller->updaterObject.changed(SoftwareUpdater::Property::canCheckForUpdates);
    harness.model.check();
    EXPECT_EQ(harness.controller->checks, 1);
    harness.model.setAutomaticDownloads(true);
    EXPECT_TRUE(harness.model.snapshot().automaticallyDownloads);
}

TEST(SoftwareUpdateTests, ASnapshotForAnEarlierStartIsDropped) {
    std::vector<SoftwareUpdateClient::Publish> publishers;
    int clientStarts = 0;
    int clientStops = 0;
    SoftwareUpdateModel model({.start =
                                   [&](SoftwareUpdateClient::Publish publish) {
                                       ++clientStarts;
                                       publishers.push_back(std::move(publish));
                                   },
                               .stop = [&] { ++clientStops; },
                               .check = [] {},
                               .setAutomaticChecks = [](bool) {},
                               .setAutomaticDownloads = [](bool) {}});
    model.stop();
    model.start();
    model.start();
    EXPECT_EQ((std::pair{clientStarts, clientStops}), (std::pair{1, 0}));
    model.stop();
    model.start();
    const SoftwareUpdateSnapshot available{SoftwareUpdateSnapshot::Available{true}, true, true, std::nullopt};
    publishers.at(0)(available);
    EXPECT_EQ(model.snapshot(), SoftwareUpdateSnapshot::fallback());
    publishers.at(1)(available);
    EXPECT_EQ(model.snapshot(), available);
    EXPECT_EQ(model.generation(), 3);
}
