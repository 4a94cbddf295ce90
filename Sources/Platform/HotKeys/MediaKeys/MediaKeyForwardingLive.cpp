/*
 * Assembles media-key forwarding from its desktop parts and builds the clients the settings use.
 * The service receives ready-made command and target clients, but factories for the key tap and
 * the now-playing claim, so those two are created when the service asks for them. Players,
 * targets, tap and claim all use the same session bus. The accessibility client stands apart from
 * the service and works on a desktop setting of its own.
 */
#include "Platform/HotKeys/MediaKeys/MediaKeyForwardingLive.hpp"

#include "KestrovaneShared/Defaults/UserDefaultsStore.hpp"
#include "Platform/Accessibility/DesktopAccessibilitySetting.hpp"
#include "Platform/HotKeys/MediaKeys/DesktopMediaKeyTap.hpp"
#include "Platform/HotKeys/MediaKeys/MediaKeyTargets.hpp"
#include "Platform/HotKeys/MediaKeys/MprisNowPlayingClaim.hpp"
#include "Platform/Media/MediaPlatformFactory.hpp"
#include "Platform/Media/MprisBus.hpp"
#include "Platform/Media/MprisPlayerCommands.hpp"

namespace kestrovane {

std::unique_ptr<MediaKeyForwardingService>
makeLiveMediaKeyForwardingService(MainExecutor& main, const Clock& clock, UserDefaultsStore& defaults,
                                  MediaKeyForwardingPreferencesClient preferences, DesktopWorkspace& workspace,
                                  std::shared_ptr<WorkerPool> worker, std::shared_ptr<X11HotKeyGrabber> grabber,
                                  std::function<void(const MediaKeyForwardingApplication&)> tellNoPlayer) {
    // The connection is handed on by name, so that code running on a worker thread can look it up
    // there instead of sharing a connection object.
    const auto busName = QDBusConnection::sessionBus().name().toStdString();
    // The music player is read from the defaults through a callback whenever the commands ask, so
    // a changed choice counts without rebuilding the service. That callback and the claim factory
    // capture `defaults` and `clock` by reference, and the targets get the worker pool as a plain
    // reference, which does not keep it alive.
    return std::make_unique<MediaKeyForwardingService>(MediaKeyForwardingService::Environment{
        .main = main,
        .clock = clock,
        .preferences = std::move(preferences),
        .commands = mprisPlayerCommands(
            main, worker, std::make_shared<const MprisBus>(busName, MediaPlatformFactory::callTimeout),
            [&defaults] { return defaults.stringValue(MediaPlatformFactory::musicPlayerKey); }),
        .targets = MediaKeyTargets::live(main, *worker, busName, defaults, workspace),
        .makeTap = [grabber] { return std::make_unique<DesktopMediaKeyTap>(grabber, QDBusConnection::sessionBus()); },
        .makeClaim =
            [&clock](MediaKeyTap::KeyHandler onCommand) {
                return std::make_unique<MprisNowPlayingClaim>(QDBusConnection::sessionBus(), clock,
                                                              std::move(onCommand));
            },
        .tellNoPlayer = std::move(tellNoPlayer),
    });
}

MediaKeyForwardingRuntimeClient liveMediaKeyForwardingRuntimeClient(const MediaKeyForwardingService& service) {
    // The client is given the service's reference() rather than the service itself, and the
    // callback that opens the settings captures nothing.
    return MediaKeyForwardingService::runtimeClient(service.reference(),
                                                    [] { (void)DesktopAccessibilitySetting::openDesktopSettings(); });
}

MediaKeyForwardingAccessibilityClient liveDesktopAccessibilityClient() {
    const auto setting = std::make_shared<const DesktopAccessibilitySetting>();
    // A switch that is off is reported as a missing permission, so the settings can offer to turn
    // it on.
    const auto status = [](bool isOn) {
        return isOn ? MediaKeyForwardingAccessibilityStatus::available
                    : MediaKeyForwardingAccessibilityStatus::requiresPermission;
    };
    // The three callbacks share ownership of one setting object, which therefore lives as long as
    // the last of them. A permission request answers with the state that switchOn() returns, not
    // with a separate query.
    return {
        .accessibilityStatus = [setting, status] { return status(setting->isEnabled()); },
        .requestAccessibilityPermission = [setting, status] { return status(setting->switchOn()); },
        .openAccessibilitySettings = [setting](OnceCallable<void(bool)> opened) { opened(setting->openSettings()); },
    };
}

} // namespace kestrovane
