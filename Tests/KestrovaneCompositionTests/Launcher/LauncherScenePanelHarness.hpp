#pragma once

#include "AssemblyFixture.hpp"
#include "LauncherFeature/Interaction/LauncherModel.hpp"
#include "LauncherFeature/Views/LauncherView.hpp"
#include "Platform/Activation/ApplicationActivationCoordinator.hpp"
#include "Platform/HUD/KestrovaneHUDService.hpp"
#include "Platform/Panel/LauncherPanelController.hpp"
#include "Platform/Panel/QtLauncherKeyPress.hpp"
#include "Platform/Windows/PlatformQmlEngine.hpp"
#include "PlatformTests/Panel/FakePanelAnimations.hpp"
#include "Support/Qt/QtTestApplication.hpp"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace kestrovane::testing {

// The launcher scene's real views in the real panel, offscreen, over the launcher
// assembly with its camera: key presses go through the panel, and the views' items
// are found by object name.
class LauncherScenePanelHarness : public ::testing::Test {
protected:
    void SetUp() override {
        if (qtGuiTestApplication() == nullptr) {
            GTEST_SKIP() << "needs a GUI application";
        }
        f.model().start();
        f.settle();
        controller = std::make_unique<LauncherPanelController>(LauncherPanelControllerDependencies{
            LauncherPanelModelClient::live(f.model()),
            [this](LauncherViewKeyBridge& keys, LauncherViewLifecycleBridge& lifecycle,
                   std::function<void()> completed) {
                auto view = LauncherView::make({
                    .engine = platformQmlEngine(),
                    .model = f.assembly->sceneModel(),
                    .results = f.assembly->searchResults(),
                    .main = f.main,
                    .iconClient = KestrovaneIconClientEnvironmentKey::defaultValue(f.main),
                    .hostApplicationPath = {},
                    .keyBridge = &keys,
                    .lifecycleBridge = &lifecycle,
                    .onCommandCompleted = std::move(completed),
                    .accessoryDates =
                        LauncherAccessoryDateFormatter(*LocalCalendar::make("UTC", "en_US"), [] { return WallTime{}; }),
                    .schedule = LauncherContextSuggestion(*LocalCalendar::make("UTC", "en_US"), f.clock),
                    .camera = LauncherSceneCamera{f.assembly->cameraModel(), f.assembly->cameraCoordinator()},
                });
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
        ASSERT_NE(root, nullptr);
    }

    void TearDown() override { controller.reset(); }

    // Lets the focus retries, the panel's animations and Qt's own events run out.
    void settle() {
        for (int round = 0; round < 3; ++round) {
            f.settle();
            f.main.advance(std::chrono::milliseconds(400));
            f.settle();
            animations.finishAll();
            QCoreApplication::processEvents();
        }
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const QKeyEvent event(QEvent::KeyPress, key, modifiers);
        controller->handleKeyEvent(launcherKeyPress(event));
        settle();
    }

    [[nodiscard]] QQuickItem* focused() const { return root->window() ? root->window()->activeFocusItem() : nullptr; }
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
    std::unique_ptr<LauncherPanelController> controller;
};

} // namespace kestrovane::testing
