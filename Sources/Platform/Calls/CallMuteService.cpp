/*
 * Carries call-mute requests from the client's closures to the controller and back: perform queues
 * the blocking call on the serial queue, and its report is posted to the main executor, where the
 * completion runs. live() wires the service to the accessibility worker's tree and pool, while
 * liveController() builds the controller with its key posting, clock and sleep.
 */
#include "Platform/Calls/CallMuteService.hpp"

#include "CallsFeature/AccessibilityCallMuteController.hpp"
#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Async/WorkerPool.hpp"
#include "KestrovaneShared/Time/Clock.hpp"
#include "Platform/Accessibility/AccessibilityWorker.hpp"
#include "Platform/Accessibility/DesktopAccessibilitySetting.hpp"
#include "Platform/Modules/AccessibilityBackendModule.hpp"
#include "Platform/Modules/LoadedAccessibilityTree.hpp"
#include "Platform/X11/EwmhKeyPoster.hpp"

#include <pthread.h>

#include <thread>

namespace kestrovane {
namespace {

// Call muting runs on its own worker, named as its queue "org.kestrovane.call-mute" without
// the application's prefix: thread names hold 15 bytes.
void nameWorkerThread() {
    // Renames the calling thread, so it has to run as a job on the worker. Linux rejects a name
    // longer than 15 bytes plus the terminating null and leaves the old one in place.
    pthread_setname_np(pthread_self(), "call-mute");
}

} // namespace

std::shared_ptr<CallMuteControlling> CallMuteService::liveController(std::shared_ptr<BusAccessibilityTree> tree) {
    // Held by the closure below, so the setting lives as long as the controller's environment
    // keeps that closure.
    auto setting = std::make_shared<DesktopAccessibilitySetting>();
    return std::make_shared<AccessibilityCallMuteController>(AccessibilityCallMuteController::Environment{
        .tree = tree ? std::move(tree) : std::make_shared<LoadedAccessibilityTree>(AccessibilityBackendModule::live()),
        .isAccessibilityEnabled = [setting] { return setting->isEnabled(); },
        .postShortcut =
            [](std::int32_t processIdentifier, const KeyboardShortcutDescriptor& shortcut) {
                // A shortcut without an X11 key gives false and nothing is posted.
                const auto key = LinuxKeyMapping::x11Key(shortcut);
                return key && EwmhKeyPoster::postToProcess(processIdentifier, *key);
            },
        .clock = std::make_shared<SystemClock>(),
        .sleep = [](std::chrono::nanoseconds interval) { std::this_thread::sleep_for(interval); },
    });
}

CallMuteService::CallMuteService(std::shared_ptr<CallMuteControlling> controller, MainExecutor& main,
                                 WorkerPool& worker)
    : controller_(std::move(controller)), main_(main), queue_(worker) {}

CallMuteService::~CallMuteService() = default;

std::shared_ptr<CallMuteService> CallMuteService::live(MainExecutor& main, AccessibilityWorker& accessibility) {
    auto service = std::make_shared<CallMuteService>(liveController(accessibility.tree()), main, accessibility.pool());
    // Queued before the service is handed out, so it precedes the requests on this serial queue.
    service->queue_.submit(nameWorkerThread);
    return service;
}

CallMuteClient CallMuteService::client(const std::shared_ptr<CallMuteService>& service) {
    return {
        .currentReport =
            [service](CallMuteClient::Completion completion) {
                service->perform([](CallMuteControlling& controller) { return controller.currentReport(); },
                                 std::move(completion));
            },
        .toggle =
            [service](CallMuteClient::Completion completion) {
                service->perform([](CallMuteControlling& controller) { return controller.toggle(); },
                                 std::move(completion));
            },
    };
}

void CallMuteService::perform(Request request, CallMuteClient::Completion completion) {
    // The job holds its own share of the controller and a plain reference to the executor, not
    // `this`, so it does not touch the service's members when it runs.
    queue_.submit([controller = controller_, &main = main_, request = std::move(request),
                   completion = std::move(completion)]() mutable {
        auto report = request(*controller);
        main.post([completion = std::move(completion), report = std::move(report)]() mutable {
            completion(std::move(report));
        });
    });
}

} // namespace kestrovane
