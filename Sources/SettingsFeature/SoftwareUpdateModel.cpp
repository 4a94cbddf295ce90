/*
 * Stands between the settings and the update client, passing requests on only while started and
 * keeping the latest snapshot for the views. Each start and stop raises a generation number, which
 * tells current callbacks from stale ones.
 */
#include "SettingsFeature/SoftwareUpdateModel.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"

namespace kestrovane {

SoftwareUpdateModel::SoftwareUpdateModel(SoftwareUpdateClient client) : client_(std::move(client)) {}

void SoftwareUpdateModel::start() {
    assertMainThread();
    if (isStarted_) {
        return;
    }
    // Set first: the client publishes during the call.
    isStarted_ = true;
    // The first start binds 1, a stop makes it 2 and the next start binds 3, so a late callback
    // carrying 1 is dropped.
    ++generation_;
    client_.start(weakFactory_.bind(&SoftwareUpdateModel::receive, generation_));
}

void SoftwareUpdateModel::stop() {
    assertMainThread();
    if (!isStarted_) {
        return;
    }
    isStarted_ = false;
    ++generation_;
    client_.stop();
}

void SoftwareUpdateModel::check() {
    assertMainThread();
    // The last snapshot outlives a stop, so canCheck() alone could still be true afterwards.
    if (isStarted_ && snapshot_.canCheck()) {
        client_.check();
    }
}

void SoftwareUpdateModel::setAutomaticChecks(bool isEnabled) {
    assertMainThread();
    if (isStarted_ && snapshot_.isAvailable()) {
        client_.setAutomaticChecks(isEnabled);
    }
}

void SoftwareUpdateModel::setAutomaticDownloads(bool isEnabled) {
    assertMainThread();
    if (isStarted_ && snapshot_.isAvailable()) {
        client_.setAutomaticDownloads(isEnabled);
    }
}

void SoftwareUpdateModel::receive(std::int64_t generation, const SoftwareUpdateSnapshot& snapshot) {
    if (isStarted_ && generation == generation_) {
        setIfChanged(snapshot_, snapshot, [this] { snapshotChanged.emit(); });
    }
}

} // namespace kestrovane
