/*
 * Maps a key intent and a snapshot of the visible surfaces to one route, without side effects.
 * route() tries the camera table, the detail document, the form and the general table in that
 * order. The camera and general tables answer each intent, while the detail and form steps return
 * nullopt for keys they do not claim, which then fall through. The two full tables share menuMove,
 * overlayConfirm and overlayCancel, so open overlays rank the same in both.
 */
#include "LauncherFeature/Interaction/LauncherKeyIntentRouter.hpp"

#include "KestrovaneShared/Callables/Overloaded.hpp"

#include <optional>

namespace kestrovane {

namespace {

namespace Intent = LauncherKeyIntents;
namespace Route = LauncherKeyIntentRoutes;

// The open menu owns the arrow keys and Tab, whichever surface lies beneath it.
std::optional<LauncherKeyIntentRoute> menuMove(int step, const LauncherKeyIntentRoutingSnapshot& snapshot) {
    if (snapshot.isActionPaletteVisible) {
        return Route::MoveActionSelection{step};
    }
    if (snapshot.isSystemMenuVisible) {
        return Route::MoveSystemMenuSelection{step};
    }
    return std::nullopt;
}

// Palette, system menu, auth document, form: the order must match overlayCancel, or Confirm and
// Cancel would act on different surfaces when several are open. nullopt means that no overlay is
// up, and the caller supplies its own route.
std::optional<LauncherKeyIntentRoute> overlayConfirm(const LauncherKeyIntentRoutingSnapshot& snapshot) {
    if (snapshot.isActionPaletteVisible) {
        return Route::ConfirmAction{};
    }
    if (snapshot.isSystemMenuVisible) {
        return Route::ConfirmSystemMenuAction{};
    }
    if (snapshot.hasAuthDocument) {
        return Route::SubmitAuth{};
    }
    if (snapshot.hasFormDocument) {
        return Route::SubmitForm{};
    }
    return std::nullopt;
}

// With the palette open over a form, the first Cancel yields CloseActions and leaves the form
// alone; once the palette flag is cleared, the next yields CloseForm.
std::optional<LauncherKeyIntentRoute> overlayCancel(const LauncherKeyIntentRoutingSnapshot& snapshot) {
    if (snapshot.isActionPaletteVisible) {
        return Route::CloseActions{};
    }
    if (snapshot.isSystemMenuVisible) {
        return Route::CloseSystemMenu{};
    }
    if (snapshot.hasAuthDocument) {
        return Route::CloseAuth{};
    }
    if (snapshot.hasFormDocument) {
        return Route::CloseForm{};
    }
    return std::nullopt;
}

int focusStep(const Intent::MoveFocus& intent) {
    return intent.backward ? -1 : 1;
}

// With a camera present nothing is left to the text control: intents without a case of their own,
// such as Copy or MediaSeek, end in the generic lambda as Handled. Overload resolution prefers the
// exact intent types, so that lambda takes only the rest.
LauncherKeyIntentRoute cameraRoute(const LauncherKeyIntent& intent, const LauncherKeyIntentRoutingSnapshot& snapshot) {
    return std::visit(Overloaded{
                          [&](const Intent::MoveSelection& move) -> LauncherKeyIntentRoute {
                              return menuMove(move.step, snapshot).value_or(Route::Handled{});
                          },
                          [&](const Intent::MoveFocus& focus) -> LauncherKeyIntentRoute {
                              return menuMove(focusStep(focus), snapshot).value_or(Route::OpenActions{});
                          },
                          [&](const Intent::Confirm&) -> LauncherKeyIntentRoute {
                              return overlayConfirm(snapshot).value_or(Route::PerformCameraPrimaryAction{});
                          },
                          [&](const Intent::Cancel&) -> LauncherKeyIntentRoute {
                              return overlayCancel(snapshot).value_or(Route::NavigateBack{});
                          },
                          [](const Intent::OpenActions&) -> LauncherKeyIntentRoute { return Route::OpenActions{}; },
                          [](const auto&) -> LauncherKeyIntentRoute { return Route::Handled{}; },
                      },
                      intent);
}

std::optional<LauncherKeyIntentRoute> detailRoute(const LauncherKeyIntent& intent,
                                                  const LauncherKeyIntentRoutingSnapshot& snapshot) {
    // An open menu lies above the document, which then gives up its keys; a selection move falls
    // through to menuMove in the general table.
    if (!snapshot.hasDetailDocument || snapshot.isActionPaletteVisible || snapshot.isSystemMenuVisible) {
        return std::nullopt;
    }
    // The arrow and page keys scroll the document instead of moving the list.
    if (std::holds_alternative<Intent::MoveSelection>(intent)) {
        return Route::Unhandled{};
    }
    if (std::holds_alternative<Intent::Cancel>(intent)) {
        return Route::CloseDetail{};
    }
    if (std::holds_alternative<Intent::Copy>(intent)) {
        return Route::CopyDetail{};
    }
    // Confirm and the other keys are still offered to the form and then to the general table.
    return std::nullopt;
}

// A form keeps the keys its fields edit with: the arrows, Space and the media keys
// reach the focused field; Tab is the scene's, which moves between the fields.
std::optional<LauncherKeyIntentRoute> formRoute(const LauncherKeyIntent& intent,
                                                const LauncherKeyIntentRoutingSnapshot& snapshot) {
    // The auth document outranks the form, as in overlayConfirm, so the form claims nothing while
    // one is present.
    if (!snapshot.hasFormDocument || snapshot.hasAuthDocument || snapshot.isActionPaletteVisible ||
        snapshot.isSystemMenuVisible) {
        return std::nullopt;
    }
    if (std::holds_alternative<Intent::MoveSelection>(intent) || std::holds_alternative<Intent::MediaSeek>(intent) ||
        std::holds_alternative<Intent::MediaTrack>(intent) || std::holds_alternative<Intent::MediaPlayPause>(intent)) {
        return Route::Unhandled{};
    }
    if (std::holds_alternative<Intent::MoveFocus>(intent)) {
        return Route::Handled{};
    }
    // Confirm and Cancel fall through to the general table, where the overlay helpers turn them
    // into SubmitForm and CloseForm.
    return std::nullopt;
}

LauncherKeyIntentRoute generalRoute(const LauncherKeyIntent& intent, const LauncherKeyIntentRoutingSnapshot& snapshot) {
    // A media key that the snapshot does not allow goes back to the focused text control:
    // MediaSeek{10} stays a seek with 10 seconds when the flag is set and becomes Unhandled
    // without it.
    const auto mediaOr = [&](LauncherKeyIntentRoute route) -> LauncherKeyIntentRoute {
        return snapshot.canHandleMediaKeyEvent ? route : Route::Unhandled{};
    };
    return std::visit(
        Overloaded{
            [&](const Intent::MoveSelection& move) -> LauncherKeyIntentRoute {
                return menuMove(move.step, snapshot).value_or(Route::MoveCommandSelection{move.step});
            },
            [&](const Intent::MoveFocus& focus) -> LauncherKeyIntentRoute {
                return menuMove(focusStep(focus), snapshot).value_or(Route::OpenActions{});
            },
            [](const Intent::ExecuteVisibleCommand& execute) -> LauncherKeyIntentRoute {
                return Route::ExecuteVisibleCommand{execute.index};
            },
            [&](const Intent::MediaSeek& seek) { return mediaOr(Route::MediaSeek{seek.seconds}); },
            [&](const Intent::MediaTrack& track) { return mediaOr(Route::MediaTrack{track.direction}); },
            [&](const Intent::Confirm&) -> LauncherKeyIntentRoute {
                return overlayConfirm(snapshot).value_or(Route::ConfirmSelection{});
            },
            [](const Intent::InsertLineBreak&) -> LauncherKeyIntentRoute { return Route::Unhandled{}; },
            [&](const Intent::Cancel&) -> LauncherKeyIntentRoute {
                // Cancel leaves one layer per press: overlays first, then an opened tracking
                // command, then a command scope, and the launcher itself when none of these is
                // present. With both a tracking command and a scope, the route is NavigateBack,
                // not NavigateBackFromCommandScope.
                if (auto route = overlayCancel(snapshot)) {
                    return *route;
                }
                if (snapshot.hasOpenedTrackingCommand) {
                    return Route::NavigateBack{};
                }
                if (snapshot.hasCommandScope) {
                    return Route::NavigateBackFromCommandScope{};
                }
                return Route::Dismiss{};
            },
            [](const Intent::Copy&) -> LauncherKeyIntentRoute { return Route::Unhandled{}; },
            [](const Intent::Remove&) -> LauncherKeyIntentRoute { return Route::RemoveSelectedClipboardHistoryItem{}; },
            [&](const Intent::OpenActions&) -> LauncherKeyIntentRoute {
                if (snapshot.hasAuthDocument) {
                    return Route::Handled{};
                }
                return Route::OpenActions{};
            },
            [](const Intent::OpenSettings&) -> LauncherKeyIntentRoute { return Route::OpenSettings{}; },
            [&](const Intent::MediaPlayPause&) { return mediaOr(Route::MediaPlayPause{}); },
        },
        intent);
}

} // namespace

LauncherKeyIntentRoute LauncherKeyIntentRouter::route(const LauncherKeyIntent& intent,
                                                      const LauncherKeyIntentRoutingSnapshot& snapshot) {
    // This test must stay ahead of the others. cameraRoute answers each intent, so a form present
    // at the same time is reached only through the overlay checks of the camera table.
    if (snapshot.hasCamera) {
        return cameraRoute(intent, snapshot);
    }
    if (auto route = detailRoute(intent, snapshot)) {
        return *route;
    }
    if (auto route = formRoute(intent, snapshot)) {
        return *route;
    }
    return generalRoute(intent, snapshot);
}

} // namespace kestrovane
