#pragma once

#include "KestrovaneShared/Callables/Signal.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "SettingsFeature/SoftwareUpdateSnapshot.hpp"

#include <cstdint>

namespace kestrovane {

// The update state the settings show, started and stopped with the application's
// services. A snapshot published for an earlier start is dropped. Main thread only.
class SoftwareUpdateModel {
public:
    explicit SoftwareUpdateModel(SoftwareUpdateClient client);

    [[nodiscard]] const SoftwareUpdateSnapshot& snapshot() const { return snapshot_; }
    [[nodiscard]] bool isStarted() const { return isStarted_; }
    [[nodiscard]] std::int64_t generation() const { return generation_; }
    // Only a different snapshot notifies.
    Signal<> snapshotChanged;

    void start();
    void stop();
    // Only while started and a check may start now.
    void check();
    // Only while started and updates are available; the new value comes back published.
    void setAutomaticChecks(bool isEnabled);
    void setAutomaticDownloads(bool isEnabled);

private:
    void receive(std::int64_t generation, const SoftwareUpdateSnapshot& snapshot);

    SoftwareUpdateSnapshot snapshot_ = SoftwareUpdateSnapshot::fallback();
    SoftwareUpdateClient client_;
    std::int64_t generation_ = 0;
    bool isStarted_ = false;
    WeakReferenceFactory<SoftwareUpdateModel> weakFactory_{*this};
};

} // namespace kestrovane
