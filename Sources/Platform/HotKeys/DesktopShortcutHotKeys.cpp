/*
 * Turns numeric hot-key ids into named desktop actions and keeps two maps by id: the latest
 * handler, and the keys the desktop granted. Registering stores the handler, then asks the service
 * unless the same keys are granted already. A press comes back as an action name, is matched to an
 * id and runs that id's handler.
 */
#include "Platform/HotKeys/DesktopShortcutHotKeys.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"
#include "Platform/HotKeys/DesktopGlobalShortcuts.hpp"

#include <array>
#include <string_view>

namespace kestrovane {
namespace {

struct ShortcutAction {
    std::uint32_t id;
    std::string_view name;
    std::string_view description;
};

// What the desktop's shortcut settings list under Kestrovane.
constexpr std::array<ShortcutAction, 4> actions = {{
    {1, "launcher", "Open Kestrovane"},
    {2, "clipboard-history", "Clipboard History"},
    {3, "confetti", "Confetti"},
    {4, "call-mute", "Mute or Unmute Calls"},
}};

const ShortcutAction* actionOf(std::uint32_t id) {
    for (const auto& action : actions) {
        if (action.id == id) {
            return &action;
        }
    }
    return nullptr;
}

} // namespace

DesktopShortcutHotKeys::DesktopShortcutHotKeys(std::shared_ptr<DesktopGlobalShortcuts> service)
    : service_(std::move(service)) {
    // Bound through the weak factory because the service is shared and can outlive this object.
    service_->onPress(weakFactory_.bind(&DesktopShortcutHotKeys::handlePress));
}

std::string DesktopShortcutHotKeys::actionID(std::uint32_t id) {
    const auto* action = actionOf(id);
    // Id 1 gives "launcher"; an id outside the table, such as 7, gives "hot-key-7".
    return action != nullptr ? std::string(action->name) : "hot-key-" + std::to_string(id);
}

std::int32_t DesktopShortcutHotKeys::registerHotKey(std::uint32_t keyCode, std::uint32_t modifiers, std::uint32_t id,
                                                    std::function<void()> handler) {
    assertMainThread();
    handlers_[id] = std::move(handler);
    const KeyboardShortcutDescriptor shortcut{keyCode, modifiers};
    if (const auto bound = bound_.find(id); bound != bound_.end() && bound->second == shortcut) {
        return 0;
    }
    // Forgotten before asking, so after a refusal the id counts as unbound and handlePress ignores
    // it, although its new handler is stored.
    bound_.erase(id);
    const auto* action = actionOf(id);
    const std::string description = action != nullptr ? std::string(action->description) : actionID(id);
    if (!service_->bind(actionID(id), description, shortcut)) {
        return refused;
    }
    bound_[id] = shortcut;
    return 0;
}

void DesktopShortcutHotKeys::unregister(std::uint32_t id) {
    assertMainThread();
    if (bound_.erase(id) > 0) {
        service_->release(actionID(id));
    }
}

void DesktopShortcutHotKeys::handlePress(const std::string& action) {
    for (const auto& [id, handler] : handlers_) {
        // Unregistering leaves the handler in its map, so bound_ decides whether a press still
        // counts.
        if (bound_.contains(id) && actionID(id) == action && handler) {
            auto run = handler; // the handler may register anew while it runs
            run();
            return;
        }
    }
}

} // namespace kestrovane
