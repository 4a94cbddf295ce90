#pragma once

#include "KestrovaneShared/Callables/Signal.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "SettingsFeature/SoftwareUpdateSnapshot.hpp"
#include "SettingsFeature/SoftwareUpdater.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// Turns the updater's state into snapshots for the settings. Without a valid feed
// configuration it never makes a controller and publishes "Updates are not
// available in this build."; an updater that fails to start leaves its reason on
// show for the rest of the run. Main thread only; one per process.
class SoftwareUpdateService {
public:
    using MakeController = std::function<std::unique_ptr<SoftwareUpdaterController>()>;

    // `makeController` runs at the first start of a configured service; an empty
    // one stands for a build without an updater.
    SoftwareUpdateService(const std::optional<std::string>& feedURL, const std::optional<std::string>& publicKey,
                          MakeController makeController);

    // This build's service: the configured feed of the generated build configuration, and no updater.
    [[nodiscard]] static std::shared_ptr<SoftwareUpdateService> live();

    // Every closure holds `service`, which lives as long as any copy.
    [[nodiscard]] static SoftwareUpdateClient client(const std::shared_ptr<SoftwareUpdateService>& service);

    [[nodiscard]] bool isConfigured() const { return isConfigured_; }

    void start(SoftwareUpdateClient::Publish publish);
    void stop();
    void check();
    void setAutomaticChecks(bool isEnabled);
    void setAutomaticDownloads(bool isEnabled);
    void publishCurrentSnapshot();

private:
    bool isConfigured_;
    MakeController makeController_;
    std::unique_ptr<SoftwareUpdaterController> controller_;
    std::vector<SignalConnection> observations_;
    SoftwareUpdateClient::Publish publishSnapshot_;
    std::optional<std::string> startupError_;
    WeakReferenceFactory<SoftwareUpdateService> weakFactory_{*this};
};

} // namespace kestrovane
