#pragma once

#include "AssemblyFixture.hpp"
#include "LauncherFeature/HUD/KestrovaneHUDService.hpp"
#include "LauncherFeature/Interaction/LauncherModel.hpp"
#include "LauncherFeature/Views/LauncherView.hpp"
#include "LauncherFeature/Views/Publication/LauncherScenePublication.hpp"
#include "Platform/Activation/ApplicationActivationCoordinator.hpp"
#include "Platform/Shell/Panel/LauncherPanelController.hpp"
#include "Platform/Shell/Panel/QtLauncherKeyPress.hpp"
#include "Platform/Windows/PlatformQmlEngine.hpp"
#include "PlatformTests/Shell/Panel/FakePanelAnimations.hpp"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

#include <chrono>
#include <functional>
#include <memory>

namespace kestrovane::test {

// The launcher scene's real views in the real panel over the launcher assembly with
// its camera, built as the application builds them: key presses go through the
// panel, and the views' items are found by object name. Shared by the scene tests,
// the scene benchmark and the scene screenshot program; `prepare` needs the GUI
// application.
struct LauncherScenePanelAssembly {
    LauncherScenePanelAssembly() = default;
    // Over a launcher whose store `storeFor` builds.
    explicit LauncherScenePanelAssembly(const AssemblyFixture::StoreFactory& storeFor) : f(storeFor) {}

    // What the panel hosts, made when the panel is built.
    using ViewFactory = std::function<std::unique_ptr<QQuickItem>(
        LauncherViewKeyBridge& keys, LauncherViewLifecycleBridge& lifecycle, std::function<void()> completed)>;

    // Starts the launcher and builds the panel with the scene's views, as the application does at start.
    void prepare() {
        prepare([this](LauncherViewKeyBridge& keys, LauncherViewLifecycleBridge& lifecycle,
                       std::function<void()> completed) {
            return LauncherView::make({
                .engine = platformQmlEngine(),
                .model = f.assembly->sceneModel(),
                .results = f.assembly->searchResults(),
                .main = f.main,
                .iconClient = iconClient,
                .hostApplicationPath = {},
                .keyBridge = &keys,
                .lifecycleBridge = &lifecycle,
                .onCommandCompleted = std::move(completed),
                .accessoryDates = accessoryDates(),
                .schedule = schedule(f.clock),
                .camera = LauncherSceneCamera{f.assembly->cameraModel(), f.assembly->cameraCoordinator()},
            });
        });
    }

    // The same with another view in the panel.
    void prepare(ViewFactory makeView) {
        f.model().start();
        f.settle();
        controller = std::make_unique<LauncherPanelController>(LauncherPanelControllerDependencies{
            LauncherPanelModelClient::live(f.model()),
            [this, makeView = std::move(makeView)](LauncherViewKeyBridge& keys, LauncherViewLifecycleBridge& lifecycle,
                                                   std::function<void()> completed) {
                auto view = makeView(keys, lifecycle, std::move(completed));
                root = view.get();
                return view;
            },
            hud,
            activation,
            LauncherPanelPlacementPolicy{},
            f.defaults,
            f.main,
            f.clock,
            oneScreen(),
            animations.client(),
        });
        controller->preparePanel();
    }

    // Dates and the schedule read in UTC, in English.
    static LauncherAccessoryDateFormatter accessoryDates() {
        return LauncherAccessoryDateFormatter(*LocalCalendar::make("UTC", "en_US"), [] { return WallTime{}; });
    }
    static LauncherContextSuggestion schedule(const Clock& clock) {
        return LauncherContextSuggestion(*LocalCalendar::make("UTC", "en_US"), clock);
    }

    // Lets the focus retries, the panel's animations and Qt's own events run out.
    void settle() {
        for (int round = 0; round < 3; ++round) {
            f.settle();
            f.main.advance(std::chrono::milliseconds(400));
            f.settle();
            animations.finishAll();
            QCoreApplication::processEvents();
        }
        drawNow();
    }

    // Views lay themselves out (a list its rows, a row its texts) when the window next
    // draws, which offscreen waits on a timer: it draws now, so what they show can be read.
    void drawNow() const {
        if (auto* shown = window(); shown && shown->isVisible()) {
            static_cast<void>(shown->grabWindow());
        }
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const QKeyEvent event(QEvent::KeyPress, key, modifiers);
        controller->handleKeyEvent(launcherKeyPress(event));
        settle();
    }

    // What the scene's views draw, as they read it.
    [[nodiscard]] LauncherScenePublication& scene() const {
        return *root->property("scene").value<LauncherScenePublication*>();
    }
    [[nodiscard]] QQuickWindow* window() const { return root ? root->window() : nullptr; }
    [[nodiscard]] QQuickItem* focused() const { return window() ? window()->activeFocusItem() : nullptr; }
    [[nodiscard]] QQuickItem* item(const char* name) const { return root->findChild<QQuickItem*>(name); }
    [[nodiscard]] bool focusIsInside(const char* name) const {
        for (auto* item = focused(); item; item = item->parentItem()) {
            if (item->objectName() == QLatin1String(name)) {
                return true;
            }
        }
        return false;
    }

    AssemblyFixture f;
    // The icons the views draw: none, unless replaced before `prepare`.
    KestrovaneIconClient iconClient = KestrovaneIconClientEnvironmentKey::defaultValue(f.main);
    FakePanelAnimations animations;
    KestrovaneHUDService hud{f.main, nullptr, KestrovaneHUDEnvironment{}};
    ApplicationActivationCoordinator activation{
        ApplicationActivationClient{[] { return ApplicationActivationPolicy::accessory; },
                                    [](ApplicationActivationPolicy) {}, [] {}},
        ApplicationWindowPresentationClient{[](const QWindow&) { return false; },
                                            [this](std::function<void()> step) { f.main.post(std::move(step)); },
                                            [](QWindow& window) {
                                                window.show();
                                                window.requestActivate();
                                            }}};
    QQuickItem* root = nullptr;
    // Built by `prepare`; dropped first, before the assembly its view observes.
    std::unique_ptr<LauncherPanelController> controller;
};

} // namespace kestrovane::test
