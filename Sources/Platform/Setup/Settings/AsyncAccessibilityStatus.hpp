#pragma once

#include "KestrovaneShared/Callables/Signal.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "MediaFeature/MediaKeyForwardingClients.hpp"
#include "SettingsFeature/SettingsClients.hpp"

namespace kestrovane {

class MainExecutor;
class WorkerPool;

// The desktop's accessibility switch for the settings window, read off the UI
// thread: a bus that does not answer must not freeze the window. The client
// answers the last known status at once and asks the bus again in the
// background; `statusChanged` fires on the main thread when the answer differs.
// Until the first answer the switch counts as off. Main thread only.
class AsyncAccessibilityStatus {
public:
    // `blocking` may block; it runs on `pool` only. `pool` and `main` must outlive this.
    AsyncAccessibilityStatus(MediaKeyForwardingAccessibilityClient blocking, WorkerPool& pool, MainExecutor& main);

    [[nodiscard]] SettingsCallMuteClient client();
    Signal<> statusChanged;

private:
    enum class Request { read, switchOn };

    void ask(Request request);
    void receive(MediaKeyForwardingAccessibilityStatus status);

    MediaKeyForwardingAccessibilityClient blocking_;
    WorkerPool& pool_;
    MainExecutor& main_;
    MediaKeyForwardingAccessibilityStatus lastKnown_ = MediaKeyForwardingAccessibilityStatus::requiresPermission;
    bool isAsking_ = false;
    WeakReferenceFactory<AsyncAccessibilityStatus> weakFactory_{*this};
};

} // namespace kestrovane
