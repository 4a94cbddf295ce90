/*
 * Passes launches, URLs, Settings and quit requests to one coordinator, built on first use, and
 * looks after the tray entry beside it. A normal launch creates the tray controller and repeats
 * its installation until that succeeds. A quit request waits on the services' answer, given at
 * once or later through a closure, and both ways meet in one teardown that runs a single time.
 */
#include "KestrovaneComposition/Application/ApplicationDelegate.hpp"

#include "KestrovaneComposition/Application/ApplicationCoordinator.hpp"
#include "KestrovaneComposition/Shortcuts/ApplicationShortcutStatus.hpp"
#include "Platform/Shell/StatusItem/KestrovaneStatusItemActions.hpp"
#include "Platform/Shell/StatusItem/KestrovaneStatusItemController.hpp"

namespace kestrovane {

ApplicationDelegate::ApplicationDelegate(ApplicationDelegateEnvironment environment)
    : environment_(std::move(environment)) {}

ApplicationDelegate::~ApplicationDelegate() = default;

ApplicationCoordinator& ApplicationDelegate::coordinator() {
    if (!coordinator_) {
        coordinator_ = environment_.makeCoordinator();
    }
    return *coordinator_;
}

void ApplicationDelegate::didFinishLaunching(const std::vector<std::string>& arguments) {
    auto& coordinator = this->coordinator();
    if (!coordinator.handleLaunch(arguments)) {
        return;
    }
    const auto shortcutText = [weak = weak_from_this()](const std::string& (ApplicationShortcutStatus::*text)() const) {
        return [weak, text]() -> std::string {
            const auto self = weak.lock();
            // Mixing the shared pointer with nullptr makes the result a copy, not a reference into
            // the coordinator, and binding it here keeps the status alive through the call. Once
            // the delegate is gone the menu text is empty.
            const auto& status = self ? self->coordinator().shortcutStatus() : nullptr;
            return status ? ((*status).*text)() : std::string();
        };
    };
    auto controller = std::make_unique<KestrovaneStatusItemController>(
        environment_.statusBar, environment_.canCreateStatusItem,
        KestrovaneStatusItemController::MenuTexts{
            .launcherShortcutStatus = shortcutText(&ApplicationShortcutStatus::launcher),
            .clipboardHistoryShortcut = shortcutText(&ApplicationShortcutStatus::clipboardShortcut),
            .launcherShortcut = shortcutText(&ApplicationShortcutStatus::launcherShortcut),
        },
        coordinator.statusItemActions(), coordinator.hudAnchorSource());
    // Stored before installing, because installStatusItem works on the member.
    statusItemController_ = std::move(controller);
    installStatusItem();
}

void ApplicationDelegate::installStatusItem() {
    statusItemController_->install();
    if (statusItemController_->isInstalled()) {
        return;
    }
    // At login the desktop's tray often starts after the application: look again later.
    coordinator().system().schedule(trayRetryIntervalSeconds, [weak = weak_from_this()] {
        // Termination resets the controller, which ends the retries. With tries at 0, 2, 4 and 6
        // seconds, a tray that appears after 5 is found by the last.
        if (const auto self = weak.lock(); self && self->statusItemController_) {
            self->installStatusItem();
        }
    });
}

void ApplicationDelegate::openURLs(const std::vector<std::string>& urls) {
    coordinator().handleDeepLinks(urls);
}

void ApplicationDelegate::openHandedOver(const std::string& url, const std::optional<LaunchActivation>& activation) {
    coordinator().handleHandOff(url, activation);
}

void ApplicationDelegate::showSettings() {
    coordinator().showSettings();
}

void ApplicationDelegate::requestTermination() {
    coordinator().system().requestTermination();
}

void ApplicationDelegate::handleTerminationRequest() {
    if (hasTerminated_) {
        return;
    }
    // An answer of `now` terminates below; any other leaves it to this closure, where a refusal
    // changes nothing and a later request asks again.
    const auto answer = coordinator().services().shouldTerminate([weak = weak_from_this()](bool confirmed) {
        const auto self = weak.lock();
        if (self && confirmed) {
            self->terminate();
        }
    });
    if (answer == ApplicationTerminateReply::now) {
        terminate();
    }
}

void ApplicationDelegate::terminate() {
    if (hasTerminated_) {
        return;
    }
    // Set before the teardown, so that a quit request arriving during it returns at once.
    hasTerminated_ = true;
    willTerminate();
    environment_.exitApplication(0);
}

void ApplicationDelegate::willTerminate() {
    // There is no controller when a command-line mode took the launch over.
    if (statusItemController_) {
        statusItemController_->remove();
    }
    statusItemController_.reset();
    auto& coordinator = this->coordinator();
    coordinator.services().stop();
    coordinator.setHasStartedApplicationServices(false);
}

} // namespace kestrovane
