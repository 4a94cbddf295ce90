#include "LauncherScenePanelHarness.hpp"

#include "LauncherFeature/Views/Publication/LauncherScenePublication.hpp"
#include "LauncherFeature/Views/Publication/LauncherSurfaceValueNotifier.hpp"

#include <QMouseEvent>

#include <tuple>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// Clicks on the footer's controls, which float over the list's last rows.
class LauncherSceneFooterClickTests : public LauncherScenePanelHarness {
protected:
    [[nodiscard]] QString selectedCommand() const { return scene().search().selectedCommandID; }

    // The list's row under `point` of the window, if one is.
    [[nodiscard]] QQuickItem* rowAt(QPointF point) const {
        auto* list = item("commandList");
        for (auto* delegate : list->property("contentItem").value<QQuickItem*>()->childItems()) {
            if (delegate->isVisible() && delegate->contains(delegate->mapFromScene(point))) {
                return delegate;
            }
        }
        return nullptr;
    }

    // A left click as the window system delivers it: the pointer moves there, then presses and releases.
    void click(QPointF point) {
        const auto global = window()->mapToGlobal(point);
        for (const auto& [type, button, buttons] :
             {std::tuple{QEvent::MouseMove, Qt::NoButton, Qt::MouseButtons(Qt::NoButton)},
              std::tuple{QEvent::MouseButtonPress, Qt::LeftButton, Qt::MouseButtons(Qt::LeftButton)},
              std::tuple{QEvent::MouseButtonRelease, Qt::LeftButton, Qt::MouseButtons(Qt::NoButton)}}) {
            QMouseEvent event(type, point, global, button, buttons, Qt::NoModifier);
            QCoreApplication::sendEvent(window(), &event);
        }
        QCoreApplication::processEvents();
    }
};

} // namespace

// The system menu's button sits over the list's last visible row: a click opens the
// menu, and the row under it neither runs nor takes the selection.
TEST_F(LauncherSceneFooterClickTests, AClickOnTheSystemMenuButtonOpensTheMenuAndRunsNoRowUnderIt) {
    controller->show(LauncherPresentationRequest::Standard{});
    settle();
    auto* menu = item("systemMenu");
    ASSERT_NE(menu, nullptr);
    const auto point = menu->mapToScene(QPointF(18, menu->height() - 18));
    ASSERT_NE(rowAt(point), nullptr) << "a row lies under the button";
    const auto selected = selectedCommand();

    click(point);
    settle();

    EXPECT_TRUE(scene().views()->footer().systemMenu.isVisible);
    EXPECT_EQ(selectedCommand().toStdString(), selected.toStdString());
    EXPECT_TRUE(f.workspace.calls.empty());
    EXPECT_TRUE(f.calls.empty());
}
