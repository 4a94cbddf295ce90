#include "LauncherFeature/Views/LauncherView.hpp"

#include "AssemblyFixture.hpp"
#include "LauncherFeature/Interaction/LauncherModel.hpp"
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

using namespace kestrovane;
using namespace kestrovane::testing;

namespace {

// The launcher scene's real views in the real panel, offscreen: which item holds the
// keyboard focus as the panel is shown, menus open and close, documents come and go.
class LauncherSceneFocusTests : public ::testing::Test {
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

} // namespace

TEST_F(LauncherSceneFocusTests, TheFocusFollowsTheSurfaceInFront) {
    controller->show(LauncherPresentationRequest::Standard{});
    settle();
    ASSERT_NE(item("searchField"), nullptr);
    EXPECT_EQ(focused(), item("searchField")) << "shown: the search field";

    f.type("budget");
    press(Qt::Key_K, Qt::ControlModifier);
    ASSERT_NE(item("actionPalette"), nullptr);
    EXPECT_TRUE(focusIsInside("actionPalette")) << "the palette's field while it is open";

    press(Qt::Key_Escape);
    EXPECT_EQ(focused(), item("searchField")) << "the palette closed: back to the search field";

    f.type("lock screen");
    press(Qt::Key_Return);
    EXPECT_NE(focused(), item("searchField")) << "a document is shown: the field lets go";
    EXPECT_FALSE(item("searchField")->isVisible());

    press(Qt::Key_Escape);
    EXPECT_EQ(focused(), item("searchField")) << "the document closed: back to the search field";

    controller->hide();
    settle();
    EXPECT_TRUE(focused() == nullptr || focused() == root->window()->contentItem())
        << "dismissed: nobody takes the focus, " << focused()->metaObject()->className() << " has it";
}
