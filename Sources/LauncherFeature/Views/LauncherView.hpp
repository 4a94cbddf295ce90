#pragma once

#include "LauncherFeature/Views/LauncherViewSource.hpp"

#include <functional>
#include <memory>

class QQmlEngine;
class QQuickItem;

namespace kestrovane {

class LauncherViewLifecycleBridge;

// The launcher's root view: the search field, the ranked rows with the selection
// highlighted, and the status line.
namespace LauncherView {

struct Dependencies {
    // The application's one QML engine, built at start-up.
    QQmlEngine& engine;
    LauncherViewSource source;
    // The search field takes focus when the panel is presented and gives it up when it goes.
    LauncherViewLifecycleBridge& lifecycleBridge;
    // Called when a command run from the view has completed and the panel is to go.
    std::function<void()> onCommandCompleted;
};

// The view with its model; null, with the reason logged, when the view cannot load.
[[nodiscard]] std::unique_ptr<QQuickItem> make(Dependencies dependencies);

} // namespace LauncherView
} // namespace kestrovane
