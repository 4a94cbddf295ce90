#include "LauncherFeature/Interaction/LauncherActionPaletteCoordinator.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"

#include <algorithm>

namespace kestrovane {

LauncherActionPaletteCoordinator::LauncherActionPaletteCoordinator(BaseActions baseActions,
                                                                   ExtensionActions extensionActions,
                                                                   MergedActions mergedActions,
                                                                   std::function<void()> stopExtensions)
    : baseActions_(std::move(baseActions)), extensionActions_(std::move(extensionActions)),
      mergedActions_(std::move(mergedActions)), stopExtensions_(std::move(stopExtensions)) {}

void LauncherActionPaletteCoordinator::open(const LauncherCommand& command,
                                            const std::optional<std::string>& openedTrackingNumber) {
    assertMainThread();
    loadTask_.cancel();
    onEvent(LauncherActionPaletteEvent::Opened{baseActions_(command, openedTrackingNumber)});

    CancellationToken token;
    loadTask_.reset(token);
    extensionActions_(command, token,
                      weakFactory_.bind([token, command, openedTrackingNumber](LauncherActionPaletteCoordinator& self,
                                                                               Actions extensionActions) {
                          if (token.isCancelled()) {
                              return;
                          }
                          self.loadTask_ = ScopedCancellation();
                          // The whole list is rebuilt so the extension's actions take their place in
                          // the factory's order.
                          self.onEvent(LauncherActionPaletteEvent::Updated{
                              self.mergedActions_(command, extensionActions, openedTrackingNumber), command.id()});
                      }));
}

void LauncherActionPaletteCoordinator::stopExtensions() {
    assertMainThread();
    loadTask_.cancel();
    stopExtensions_();
}

namespace LauncherActionShortcutMatcher {

std::optional<LauncherAction> match(const std::vector<LauncherKeyboardShortcut>& candidates,
                                    const std::vector<LauncherAction>& actions) {
    std::vector<LauncherKeyboardShortcut> usable;
    for (const auto& candidate : candidates) {
        const auto* named = std::get_if<LauncherKeyboardShortcut::Key::Named>(&candidate.key.value);
        const bool isSpace = named && *named == LauncherKeyboardShortcut::Key::Named::space;
        if (!candidate.modifiers.empty() || isSpace) {
            usable.push_back(candidate);
        }
    }
    if (usable.empty()) {
        return std::nullopt;
    }
    const auto found = std::find_if(actions.begin(), actions.end(), [&](const LauncherAction& action) {
        return action.shortcut && std::find(usable.begin(), usable.end(), *action.shortcut) != usable.end();
    });
    return found == actions.end() ? std::nullopt : std::optional(*found);
}

std::optional<LauncherAction> match(const LauncherKeyboardShortcut& candidate,
                                    const std::vector<LauncherAction>& actions) {
    return match(std::vector<LauncherKeyboardShortcut>{candidate}, actions);
}

} // namespace LauncherActionShortcutMatcher

} // namespace kestrovane
