/*
 * Wraps the live hot-key, hot-corner and user-defaults objects in records of callables, so that a
 * caller works through the record without knowing the object behind it. The hot-key centre, the
 * desktop hot keys and the corner monitor are captured by shared pointer and live as long as any
 * copy of their record. The defaults record holds plain references to the store and the executor
 * instead, so both must outlive its use.
 */
#include "KestrovaneComposition/Shortcuts/LiveShortcutClients.hpp"

#include "KestrovaneComposition/Shortcuts/HotCornerMonitor.hpp"
#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Defaults/UserDefaultsStore.hpp"
#include "KestrovaneShared/Desktop/KeyboardShortcutDescriptor.hpp"
#include "Platform/HotKeys/DesktopShortcutHotKeys.hpp"
#include "Platform/HotKeys/HotKeyCenter.hpp"
#include "Platform/HotKeys/X11HotKeyGrabber.hpp"

#include <map>
#include <optional>

namespace kestrovane::LiveShortcutClients {

// The records pass registration results on unchanged, so a caller can test them against the
// client's constant only while the grabber uses the same value; a difference stops the build here.
static_assert(HotKeyRegistrationClient::heldByAnotherProgram == X11HotKeyGrabber::heldByAnotherClient);

HotKeyRegistrationClient hotKey(std::shared_ptr<HotKeyCenter> center, HotKeyRoute route) {
    return {[center](std::function<void()> handler) { return center->registerCommandSpace(std::move(handler)); },
            [center](std::uint32_t keyCode, std::uint32_t modifiers, std::uint32_t id, std::function<void()> handler) {
                return center->registerHotKey(keyCode, modifiers, id, std::move(handler));
            },
            [center] { center->unregister(); }, [route] { return route; }, [center] { return center->isHeld(); }};
}

HotKeyRegistrationClient globalShortcutsService(std::shared_ptr<DesktopShortcutHotKeys> hotKeys) {
    // Shared by the register and unregister callables and by copies of the record, so that they
    // all see the same id; empty until the first registration.
    auto registeredID = std::make_shared<std::optional<std::uint32_t>>();
    const auto registerHotKey = [hotKeys, registeredID](std::uint32_t keyCode, std::uint32_t modifiers,
                                                        std::uint32_t id, std::function<void()> handler) {
        *registeredID = id;
        return hotKeys->registerHotKey(keyCode, modifiers, id, std::move(handler));
    };
    return {[registerHotKey](std::function<void()> handler) {
                return registerHotKey(49, KeyboardShortcutDescriptor::commandModifier, 1, std::move(handler));
            },
            registerHotKey,
            [hotKeys, registeredID] {
                if (*registeredID) {
                    hotKeys->unregister(**registeredID);
                }
            },
            [] { return HotKeyRoute::globalShortcutsService; }, nullptr};
}

HotKeyRegistrationClient desktopLauncherShortcut(std::function<bool()> isBound) {
    constexpr std::int32_t notBound = -1;
    // Nothing is registered here: the first entry drops its handler and only reports the desktop's
    // binding, 0 when it exists and -1 when it does not. The entry that takes a key code answers
    // -1 whatever the key.
    return {[isBound](std::function<void()>) { return isBound() ? 0 : notBound; },
            [](std::uint32_t, std::uint32_t, std::uint32_t, std::function<void()>) { return notBound; }, [] {},
            [] { return HotKeyRoute::desktopShortcut; }, isBound};
}

HotCornerMonitoringClient hotCorner(std::shared_ptr<HotCornerMonitor> monitor) {
    return {[monitor](bool isEnabled, HotCornerPosition corner, std::function<void()> onTrigger) {
                monitor->configure(isEnabled, corner, std::move(onTrigger));
            },
            [monitor] { monitor->stop(); }};
}

DefaultsObservationClient defaultsObservation(UserDefaultsStore& defaults, MainExecutor& main) {
    auto connections = std::make_shared<std::map<DefaultsObservationClient::Token, SignalConnection>>();
    // Tokens count up and are not reused: after 1 and 2 the next is 3, even if 1 has been removed,
    // so an old token cannot remove a newer observer.
    auto nextToken = std::make_shared<DefaultsObservationClient::Token>(1);
    return {[&defaults, &main, connections, nextToken](std::function<void()> handler) {
                const auto token = (*nextToken)++;
                // The name of the changed key is dropped; the handler learns only that something
                // changed. Removing the token does not call back a handler that was already
                // posted.
                connections->emplace(
                    token, defaults.changed().connect([&main, handler](const std::string&) { main.post(handler); }));
                return token;
            },
            [connections](DefaultsObservationClient::Token token) { connections->erase(token); }};
}

} // namespace kestrovane::LiveShortcutClients
