#pragma once

#include "CallsFeature/CallMuteClient.hpp"
#include "KestrovaneShared/Async/SerialWorkQueue.hpp"

#include <functional>
#include <memory>

namespace kestrovane {

class CallMuteControlling;
class MainExecutor;
class WorkerPool;
class AccessibilityWorker;
class BusAccessibilityTree;

// Runs the call-mute controller's blocking requests one at a time, in the order
// asked, on a serial queue of their own, and hands each report to the main
// executor. A request, once queued, always runs to its end.
class CallMuteService {
public:
    // `main` and `worker` must outlive the service and the requests it queued.
    CallMuteService(std::shared_ptr<CallMuteControlling> controller, MainExecutor& main, WorkerPool& worker);
    ~CallMuteService();
    CallMuteService(const CallMuteService&) = delete;
    CallMuteService& operator=(const CallMuteService&) = delete;

    // The accessibility controller over the desktop's accessibility bus and X11, on the
    // accessibility worker's thread and tree (which must outlive the service).
    [[nodiscard]] static std::shared_ptr<CallMuteService> live(MainExecutor& main, AccessibilityWorker& accessibility);

    // The accessibility controller over `tree` (a tree of its own when none) and X11.
    [[nodiscard]] static std::shared_ptr<CallMuteControlling>
    liveController(std::shared_ptr<BusAccessibilityTree> tree = nullptr);

    // Both operations keep the service alive.
    [[nodiscard]] static CallMuteClient client(const std::shared_ptr<CallMuteService>& service);

    using Request = std::function<CallMuteReport(CallMuteControlling&)>;
    void perform(Request request, CallMuteClient::Completion completion);

private:
    std::shared_ptr<CallMuteControlling> controller_;
    MainExecutor& main_;
    SerialWorkQueue queue_;
};

} // namespace kestrovane
