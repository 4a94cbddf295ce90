#include "LauncherScenePanelHarness.hpp"
#include "SteppedAnimationClock.hpp"

#include "LauncherFeature/Navigation/LauncherDestinationSession.hpp"

#include <QKeyEvent>
#include <QQuickItem>

#include <memory>
#include <string>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

class LauncherSceneDetailTests : public LauncherScenePanelHarness {
protected:
    void SetUp() override {
        if (qtGuiTestApplication() != nullptr) {
            animationClock = std::make_unique<SteppedAnimationClock>();
        }
        LauncherScenePanelHarness::SetUp();
    }

    [[nodiscard]] QQuickItem* metadataColumn() const {
        for (auto* child : root->findChildren<QQuickItem*>()) {
            if (child->objectName() == QLatin1String("metadataColumn")) {
                return child;
            }
        }
        return nullptr;
    }

    // The shown text item under `item` that begins with `start`, in the visual tree.
    static QQuickItem* shownText(QQuickItem* item, const QString& start) {
        for (auto* child : item->childItems()) {
            if (!child->isVisible()) {
                continue;
            }
            if (child->property("text").toString().startsWith(start)) {
                return child;
            }
            if (auto* found = shownText(child, start)) {
                return found;
            }
        }
        return nullptr;
    }

    std::unique_ptr<SteppedAnimationClock> animationClock;
};

} // namespace

// A failed import's long error wraps inside the metadata column, long addresses too,
// and the keys scroll the column until its last line stands clear of the footer.
TEST_F(LauncherSceneDetailTests, ALongMetadataColumnWrapsAndScrollsClearOfTheFooter) {
    std::string error = "The extension could not be converted:";
    for (int line = 1; line <= 12; ++line) {
        error += " step " + std::to_string(line) +
                 " failed in https://github.com/example/extensions/tree/main/extensions/gizmo/src/index.tsx because "
                 "the module could not be resolved;";
    }
    controller->show(LauncherPresentationRequest::Standard{});
    settle();
    f.assembly->sceneModel().destinations.showDetail(
        CommandDetailDocument{.id = "gizmo",
                              .title = "Broken Gizmo",
                              .subtitle = "Store extension",
                              .text = "The import did not finish.",
                              .metadata = {{"Status", "Failed", {}, CommandDetailMetadataItem::Style::tag},
                                           {"Error", error, {}, CommandDetailMetadataItem::Style::text}}},
        std::nullopt);
    settle();
    animationClock->settle(*this);
    auto* column = metadataColumn();
    ASSERT_NE(column, nullptr);
    const auto columnFrame = column->mapRectToScene(QRectF(0, 0, column->width(), column->height()));
    auto* text = shownText(column, QStringLiteral("The extension"));
    ASSERT_NE(text, nullptr);
    const auto frame = text->mapRectToScene(QRectF(0, 0, text->width(), text->height()));
    EXPECT_LE(frame.right(), columnFrame.right() + 0.5) << "the error runs out of its column";
    EXPECT_GT(text->property("lineCount").toInt(), 5) << "the error wraps";
    // Typed into the panel's window: what the launcher leaves of a key reaches the document.
    for (int page = 0; page < 12; ++page) {
        QKeyEvent pageDown(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
        QCoreApplication::sendEvent(window(), &pageDown);
        animationClock->settle(*this);
    }
    auto* footer = item("systemMenu");
    const double footerTop = footer->mapRectToScene(QRectF(0, 0, footer->width(), footer->height())).top();
    const double lastLine = text->mapRectToScene(QRectF(0, 0, text->width(), text->height())).bottom();
    EXPECT_LE(lastLine, footerTop) << "the error's end stays under the footer";
}
