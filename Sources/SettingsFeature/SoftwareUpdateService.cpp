/*
 * Drives an optional updater and reports its state through one publish callback at a time. A start
 * replaces the callback, makes and starts the controller if there is none yet, observes the
 * updater's properties and then publishes. Property changes and the setters lead back to
 * publishCurrentSnapshot(), which reads the whole state afresh. A stop ends the reporting but
 * keeps the controller for the next start.
 */
#include "SettingsFeature/SoftwareUpdateService.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"
#include "SettingsFeature/SoftwareUpdateBuildConfiguration.hpp"
#include "SettingsFeature/SoftwareUpdateConfiguration.hpp"

#include <array>

namespace kestrovane {
namespace {

// `value` must not be null, as its first character is read unchecked. An empty text becomes none,
// which validated() refuses.
std::optional<std::string> nonEmpty(const char* value) {
    return *value != '\0' ? std::optional<std::string>(value) : std::nullopt;
}

} // namespace

SoftwareUpdateService::SoftwareUpdateService(const std::optional<std::string>& feedURL,
                                             const std::optional<std::string>& publicKey, MakeController makeController)
    : isConfigured_(SoftwareUpdateConfiguration::validated(feedURL, publicKey).has_value()),
      makeController_(std::move(makeController)) {}

std::shared_ptr<SoftwareUpdateService> SoftwareUpdateService::live() {
    // Debian's packages keep the program current, so there is no updater to make.
    return std::make_shared<SoftwareUpdateService>(nonEmpty(SoftwareUpdateBuildConfiguration::feedURL),
                                                   nonEmpty(SoftwareUpdateBuildConfiguration::publicKey),
                                                   MakeController());
}

SoftwareUpdateClient SoftwareUpdateService::client(const std::shared_ptr<SoftwareUpdateService>& service) {
    return {
        .start = [service](SoftwareUpdateClient::Publish publish) { service->start(std::move(publish)); },
        .stop = [service] { service->stop(); },
        .check = [service] { service->check(); },
        .setAutomaticChecks = [service](bool isEnabled) { service->setAutomaticChecks(isEnabled); },
        .setAutomaticDownloads = [service](bool isEnabled) { service->setAutomaticDownloads(isEnabled); },
    };
}

void SoftwareUpdateService::start(SoftwareUpdateClient::Publish publish) {
    assertMainThread();
    // Drops the callback and observations of an earlier start, so that starting twice does not
    // publish each change twice.
    stop();
    publishSnapshot_ = std::move(publish);
    if (!isConfigured_) {
        publishCurrentSnapshot();
        return;
    }
    // A controller outlives stop(), so a later start neither makes it nor starts its updater
    // again, and an earlier startup error stays. If the factory returned null, the next start asks
    // it again.
    if (!controller_ && makeController_) {
        controller_ = makeController_();
        if (controller_) {
            startupError_ = controller_->startUpdater();
        }
    }
    if (auto* updater = controller_ ? controller_->updater() : nullptr) {
        using Property = SoftwareUpdater::Property;
        constexpr std::array properties{Property::canCheckForUpdates, Property::automaticallyChecks,
                                        Property::automaticallyDownloads, Property::lastUpdateCheckDate};
        for (const auto property : properties) {
            observations_.push_back(
                updater->observe(property, weakFactory_.bind(&SoftwareUpdateService::publishCurrentSnapshot)));
        }
    }
    // Comes last because the receiver may call stop() from the callback: the observations are then
    // already in the list and are cleared with the rest. Added after the publish, they would
    // outlive that stop.
    publishCurrentSnapshot();
}

void SoftwareUpdateService::stop() {
    assertMainThread();
    observations_.clear();
    publishSnapshot_ = nullptr;
}

void SoftwareUpdateService::check() {
    assertMainThread();
    auto* updater = controller_ ? controller_->updater() : nullptr;
    // Asked again here rather than relying on the last published snapshot, which the caller may
    // have acted on late.
    if (updater && updater->canCheckForUpdates()) {
        controller_->checkForUpdates();
        publishCurrentSnapshot();
    }
}

void SoftwareUpdateService::setAutomaticChecks(bool isEnabled) {
    assertMainThread();
    if (auto* updater = controller_ ? controller_->updater() : nullptr) {
        updater->setAutomaticallyChecksForUpdates(isEnabled);
    }
    // Runs even without an updater, so a switch the user moved gets the actual state back. After a
    // stop it does nothing, though the updater has still taken the new value.
    publishCurrentSnapshot();
}

void SoftwareUpdateService::setAutomaticDownloads(bool isEnabled) {
    assertMainThread();
    if (auto* updater = controller_ ? controller_->updater() : nullptr) {
        updater->setAutomaticallyDownloadsUpdates(isEnabled);
    }
    publishCurrentSnapshot();
}

void SoftwareUpdateService::publishCurrentSnapshot() {
    assertMainThread();
    if (!publishSnapshot_) {
        return;
    }
    // A copy: the receiver may stop the service while it runs.
    const auto publish = publishSnapshot_;
    // A null updater without a startup error also ends in the general text below.
    auto* updater = isConfigured_ && controller_ ? controller_->updater() : nullptr;
    // A failed start hides the updater's values even though its properties are observed, so later
    // changes publish the same reason again.
    if (updater && !startupError_) {
        const auto canCheck = updater->canCheckForUpdates();
        const auto checks = updater->automaticallyChecksForUpdates();
        const auto downloads = updater->automaticallyDownloadsUpdates();
        publish({SoftwareUpdateSnapshot::Available{canCheck}, checks, downloads, updater->lastUpdateCheckDate()});
        return;
    }
    publish(
        {SoftwareUpdateSnapshot::Unavailable{startupError_.value_or(SoftwareUpdateSnapshot::unavailableInThisBuild)},
         false, false, std::nullopt});
}

} // namespace kestrovane
