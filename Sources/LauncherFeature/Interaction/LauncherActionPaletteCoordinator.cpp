/*
 * Feeds the palette twice per opening: first with a list built synchronously inside open, later
 * with a merged list when the extension's answer comes back through a weakly bound callback. The
 * load token ties both halves together, because opening again or stopping extensions cancels it
 * and a cancelled answer is then dropped.
 */
#include "LauncherFeature/Interaction/LauncherActionPaletteCoordinator.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"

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

    // The token is stored before the request goes out. An answer that came back within the call
    // would otherwise clear the load first and be followed by the store, leaving isLoading() true
    // with nothing pending.
    CancellationToken token;
    loadTask_.reset(token);
    extensionActions_(command, token,
                      weakFactory_.bind([token, command, openedTrackingNumber](LauncherActionPaletteCoordinator& self,
                                                                               Actions extensionActions) {
                          // A late answer to an earlier opening must stop here, or it would clear
                          // the newer load and show rows for the wrong command.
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

} // namespace kestrovane
