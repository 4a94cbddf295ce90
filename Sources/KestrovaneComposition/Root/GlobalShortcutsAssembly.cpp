/*
 * Wires the global hot keys and the hot corner to the application's actions. The factory first
 * settles how this session can deliver keys: through a desktop shortcut service, through GNOME's
 * own launcher shortcut, or through X11 grabs. It then fills the coordinator's environment with
 * closures that read the stored preferences when called, run the caller's actions, or carry status
 * texts to the shortcut status and its followers. The other functions turn a hot-corner target
 * into a launcher request and name the holder of a key that could not be taken.
 */
#include "KestrovaneComposition/Root/GlobalShortcutsAssembly.hpp"

#include "CallsFeature/CallMutePreferences.hpp"
#include "ClipboardFeature/ClipboardHistoryPreferences.hpp"
#include "KestrovaneComposition/Root/FeaturePreferenceClients.hpp"
#include "KestrovaneComposition/Shortcuts/ApplicationShortcutStatus.hpp"
#include "KestrovaneComposition/Shortcuts/HotCornerMonitor.hpp"
#include "KestrovaneComposition/Shortcuts/LiveShortcutClients.hpp"
#include "KestrovaneComposition/Shortcuts/QtHotCornerPointerSource.hpp"
#include "KestrovaneShared/Desktop/LinuxKeyMapping.hpp"
#include "Platform/DesktopEntry/XdgEnvironment.hpp"
#include "Platform/HotKeys/DesktopShortcutHotKeys.hpp"
#include "Platform/HotKeys/DesktopShortcuts/WindowManagerKeyBindings.hpp"
#include "Platform/HotKeys/GnomeLauncherShortcut.hpp"
#include "Platform/HotKeys/HotKeyCenter.hpp"
#include "Platform/HotKeys/KGlobalAccelShortcuts.hpp"
#include "Platform/Session/WaylandSession.hpp"
#include "Platform/Setup/Onboarding/ShortcutHolderLookup.hpp"
#include "SettingsFeature/HotCornerPreferencesClient.hpp"
#include "SettingsFeature/LauncherConfettiPreferences.hpp"

namespace kestrovane {
namespace {

// Replaces an empty closure by one that does nothing. Calling an empty std::function throws
// std::bad_function_call, so the coordinator can call the result without testing it first.
std::function<void()> orNothing(std::function<void()> action) {
    return action ? std::move(action) : [] {};
}

} // namespace

GlobalShortcutCoordinator::StatusSink hotKeyStatusSink(const std::shared_ptr<ApplicationShortcutStatus>& status,
                                                       void (ApplicationShortcutStatus::*setter)(std::string),
                                                       std::function<void(const std::string&)> follower) {
    // The status is held weakly, so a sink kept by the coordinator does not prolong its life.
    // lock() then pins the object for the length of the setter call.
    return [weak = std::weak_ptr(status), setter, follower = std::move(follower)](const std::string& text) {
        if (const auto target = weak.lock()) {
            ((*target).*setter)(text);
        }
        // An empty follower is allowed: the two sinks for the shortcut texts pass nullptr, which
        // becomes an empty function here.
        if (follower) {
            follower(text);
        }
    };
}

// The purpose picks the source: the launcher's key is looked up in the written desktop shortcuts
// and returns from that branch in every case, so the window manager lookup at the end serves the
// other keys alone. An empty result means that no holder could be named, not that the key is free.
std::optional<HotKeyHolder> liveHotKeyHolder(const UnavailableHotKey& hotKey) {
    if (hotKey.purpose == UnavailableHotKey::Purpose::launcher) {
        // What the guided setup reads: the desktop's shortcut tables, then the window manager's.
        const auto written =
            ShortcutHolderSources::live(nullptr, XdgEnvironment::fromProcessEnvironment().configHome).writtenHolder();
        if (!written) {
            return std::nullopt;
        }
        // A holder found by name is passed on as it is. The reservation below gives only a general
        // description, so it is consulted when there is no name.
        if (written->holder) {
            return written->holder;
        }
        switch (written->reservation) {
        case ShortcutReservation::spotlightSearch:
            return HotKeyHolder{.program = "your desktop’s search", .configuration = {}};
        case ShortcutReservation::spotlightFinder:
            return HotKeyHolder{.program = "your desktop’s file search", .configuration = {}};
        case ShortcutReservation::system:
            return HotKeyHolder{.program = "a shortcut of your desktop", .configuration = {}};
        // Neither value points to a part of the desktop, so both leave the switch and end in the
        // same empty answer as a lookup that found nothing.
        case ShortcutReservation::none:
        case ShortcutReservation::unknown:
            break;
        }
        return std::nullopt;
    }
    // The bindings are searched by X11 key. A shortcut that has no such key cannot be looked up,
    // so the search is skipped and the holder stays unknown.
    const auto key = LinuxKeyMapping::x11Key(hotKey.shortcut);
    return key ? WindowManagerKeyBindings::holderOf(*key) : std::nullopt;
}

LauncherPresentationRequest hotCornerPresentationRequest(const HotCornerActivationTarget& target) {
    switch (target.kind) {
    case HotCornerActivationTarget::Kind::home:
        return LauncherPresentationRequest::Home{};
    case HotCornerActivationTarget::Kind::lastScreen:
        return LauncherPresentationRequest::LastScreen{};
    case HotCornerActivationTarget::Kind::command:
        // The id is optional, so it is tested before it is dereferenced. With an id the request
        // opens that entry point; without one it falls back to the home screen rather than asking
        // for a command that cannot be found.
        if (target.commandID) {
            return LauncherPresentationRequest::OpenEntryPoint{*target.commandID};
        }
        return LauncherPresentationRequest::Home{};
    }
    // Reached only when the kind matches none of the cases above, since each of them returns by
    // itself. It keeps the function from ending without a request.
    return LauncherPresentationRequest::Home{};
}

// The preference clients are copied into the closures, so `preferenceClients` itself is needed
// only during this call. `actions` and `followers` arrive by value, and their closures are copied
// or moved into the coordinator's environment.
std::unique_ptr<GlobalShortcutCoordinator>
makeGlobalShortcutCoordinator(MainExecutor& main, const Clock& clock, UserDefaultsStore& defaults,
                              const FeaturePreferenceClients& preferenceClients,
                              const std::shared_ptr<X11HotKeyGrabber>& grabber,
                              const std::shared_ptr<ApplicationShortcutStatus>& status, GlobalShortcutActions actions,
                              HotKeyStatusFollowers followers) {
    // A Wayland session gives no grabber: the desktop's global-shortcuts service takes
    // every hot key where it runs, GNOME runs the launcher as a shortcut of its own, and
    // no key reaches a centre. With no display at all the grab simply fails.
    const bool isWayland = !grabber && WaylandSession::isActive();
    // The service is asked for only on Wayland. Without one both pointers stay null, and that null
    // is what sends the code below to the other routes.
    const auto service = isWayland ? KGlobalAccelShortcuts::connect() : nullptr;
    const auto serviceHotKeys = service ? std::make_shared<DesktopShortcutHotKeys>(service) : nullptr;
    // Makes a new client at each call. With the service, all of them share one
    // DesktopShortcutHotKeys; otherwise each gets a HotKeyCenter of its own over the shared
    // grabber. On Wayland without the service, for example, the centre has a null grabber and the
    // route is `none`, while an X11 session gives a real grabber and `x11Grab`. The locals may be
    // captured by reference because the lambda is called only while this function runs.
    const auto hotKey = [&grabber, &serviceHotKeys, isWayland] {
        if (serviceHotKeys) {
            return LiveShortcutClients::globalShortcutsService(serviceHotKeys);
        }
        return LiveShortcutClients::hotKey(std::make_shared<HotKeyCenter>(grabber),
                                           isWayland ? HotKeyRoute::none : HotKeyRoute::x11Grab);
    };
    // The service takes precedence, so GNOME's own shortcut is considered only when there is none.
    // If this is true, the launcher client merely asks whether the desktop's shortcut is bound,
    // and the other three keys still go through `hotKey`, with the route `none`.
    const bool desktopRunsLauncher = isWayland && !serviceHotKeys && GnomeLauncherShortcut::appliesToSession();
    const auto& confettiPreferences = preferenceClients.features.confetti;
    const auto& hotCornerPreferences = preferenceClients.features.hotCorners;
    const auto& callMutePreferences = preferenceClients.callMute;
    const auto& clipboardPreferences = preferenceClients.features.clipboard;
    return std::make_unique<GlobalShortcutCoordinator>(
        main, GlobalShortcutCoordinator::Environment{
                  .launcherHotKey = desktopRunsLauncher
                                        ? LiveShortcutClients::desktopLauncherShortcut(&GnomeLauncherShortcut::isBound)
                                        : hotKey(),
                  .clipboardHotKey = hotKey(),
                  .confettiHotKey = hotKey(),
                  .callMuteHotKey = hotKey(),
                  .hotCornerMonitor = LiveShortcutClients::hotCorner(
                      std::make_shared<HotCornerMonitor>(main, clock, qtHotCornerPointerSource())),
                  .defaultsObservation = LiveShortcutClients::defaultsObservation(defaults, main),
                  .clipboardShortcut = [clipboardPreferences] { return clipboardPreferences.load().activeShortcut(); },
                  .confettiShortcut =
                      [confettiPreferences] {
                          // Loaded at each call instead of being captured, so a later change is
                          // seen. The switch and the shortcut come from the same load and belong
                          // together; a shortcut that is stored but switched off is reported as
                          // nullopt, the same as having none.
                          const auto preferences = confettiPreferences.load();
                          return preferences.isShortcutEnabled ? std::optional(preferences.shortcut) : std::nullopt;
                      },
                  .callMuteShortcut =
                      [callMutePreferences] {
                          // Follows the confetti rule: a stored shortcut counts only while its
                          // switch is on.
                          const auto preferences = callMutePreferences.load();
                          return preferences.isShortcutEnabled ? std::optional(preferences.shortcut) : std::nullopt;
                      },
                  .hotCornerConfiguration =
                      [hotCornerPreferences] { return HotCornerConfiguration::from(hotCornerPreferences.load()); },
                  .isOnboardingComplete = actions.isOnboardingComplete,
                  .updateLauncherHotKeyStatus =
                      hotKeyStatusSink(status, &ApplicationShortcutStatus::setLauncher, std::move(followers.launcher)),
                  .updateClipboardHotKeyStatus = hotKeyStatusSink(status, &ApplicationShortcutStatus::setClipboard,
                                                                  std::move(followers.clipboard)),
                  .updateConfettiHotKeyStatus =
                      hotKeyStatusSink(status, &ApplicationShortcutStatus::setConfetti, std::move(followers.confetti)),
                  .updateCallMuteHotKeyStatus =
                      hotKeyStatusSink(status, &ApplicationShortcutStatus::setCallMute, std::move(followers.callMute)),
                  .showLauncherHome = orNothing(actions.showLauncherHome),
                  .activateHotCorner =
                      [activate = actions.activateLauncher](const HotCornerActivationTarget& target) {
                          // `orNothing` fits only closures without arguments, so the empty case is
                          // tested here. A corner then triggers nothing when no launcher action
                          // was given.
                          if (activate) {
                              activate(hotCornerPresentationRequest(target));
                          }
                      },
                  .showClipboardHistory = orNothing(actions.showClipboardHistory),
                  .showConfetti = orNothing(actions.showConfetti),
                  .toggleCallMute = orNothing(actions.toggleCallMute),
                  .updateClipboardShortcut =
                      hotKeyStatusSink(status, &ApplicationShortcutStatus::setClipboardShortcut, nullptr),
                  .updateLauncherShortcut =
                      hotKeyStatusSink(status, &ApplicationShortcutStatus::setLauncherShortcut, nullptr),
                  .reportUnavailable = actions.reportUnavailable ? std::move(actions.reportUnavailable)
                                                                 : [](const UnavailableHotKey&) {},
                  .reportTaken = actions.reportTaken ? std::move(actions.reportTaken) : [](const UnavailableHotKey&) {},
              });
}

} // namespace kestrovane
