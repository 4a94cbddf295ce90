#pragma once

#include "KestrovaneImages/KestrovaneIconClient.hpp"
#include "LauncherFeature/ContextSuggestion/LauncherContextSuggestion.hpp"
#include "LauncherFeature/ResultList/LauncherAccessoryDateFormatter.hpp"
#include "LauncherFeature/Scene/LauncherSceneAdapter.hpp"
#include "LauncherFeature/Views/Publication/LauncherSceneCamera.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QQmlEngine;
class QQuickItem;

namespace kestrovane {

class LauncherSearchSession;
class LauncherViewKeyBridge;
class LauncherViewLifecycleBridge;
class MainExecutor;

// The launcher panel's root view: the scene over the launcher model, made once and
// hosted for the life of the panel. The scene state is created with it and kept.
namespace LauncherView {

struct Dependencies {
    // The application's one QML engine, built at start-up.
    QQmlEngine& engine;
    LauncherSceneAdapter::Model model;
    // The search results, whose changes reach the scene through the model.
    LauncherSearchSession& results;
    MainExecutor& main;
    // Every icon the scene draws; installed on the engine.
    KestrovaneIconClient iconClient;
    // The program's directory, published to the views as `hostApplicationPath`.
    std::string hostApplicationPath;
    // Shared with the panel, which offers key events and drives presentation
    // through them; either may be absent.
    LauncherViewKeyBridge* keyBridge = nullptr;
    LauncherViewLifecycleBridge* lifecycleBridge = nullptr;
    // Called when a run dismisses the launcher.
    std::function<void()> onCommandCompleted;
    // The result list's accessory dates.
    LauncherAccessoryDateFormatter accessoryDates;
    // The schedule card's texts.
    LauncherContextSuggestion schedule;
    // The camera model and coordinator built with the launcher; absent, no camera shows.
    std::optional<LauncherSceneCamera> camera{};
};

// The scene with its publication; null, with the reason logged, when it cannot load.
[[nodiscard]] std::unique_ptr<QQuickItem> make(Dependencies dependencies);

} // namespace LauncherView
} // namespace kestrovane
