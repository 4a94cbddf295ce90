/*
 * Checks how a command's detail document lays out text too long for its space, by showing it in
 * the real panel and measuring the items that result. Each test shows the launcher, hands a
 * document to the destination session, lets both the launcher and the stepped animations settle,
 * and only then looks up items and compares their edges in scene coordinates. Measuring before
 * both have settled could catch a layout still in motion.
 */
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
    // The clock is created before the harness sets up, so it is already in place when that code
    // runs. Without a Qt GUI application it stays null.
    void SetUp() override {
        if (qtGuiTestApplication() != nullptr) {
            animationClock = std::make_unique<SteppedAnimationClock>();
        }
        LauncherScenePanelHarness::SetUp();
    }

    // Searches the QObject tree, hidden items included, and returns the first match, or null when
    // the document has no such column.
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
        // Depth first: a child is tested before its own children, so a button whose text property
        // matches is returned rather than the label inside it. `item` itself is never tested, and
        // a hidden child is skipped with everything below it.
        for (auto* child : item->childItems()) {
            if (!child->isVisible()) {
                continue;
            }
            // An item without a text property yields an empty string, which cannot begin with a
            // non-empty `start`.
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
    // Twelve steps make the text tall, and each address is a long run without spaces, which
    // breaking at spaces alone could not fit into a narrow column.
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
    // Half a unit of tolerance absorbs fractional layout positions.
    EXPECT_LE(frame.right(), columnFrame.right() + 0.5) << "the error runs out of its column";
    EXPECT_GT(text->property("lineCount").toInt(), 5) << "the error wraps";
    // Typed into the panel's window: what the launcher leaves of a key reaches the document.
    for (int page = 0; page < 12; ++page) {
        // Each press gets a fresh event, and the animations settle after it, so the next page
        // starts from a resting position.
        QKeyEvent pageDown(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
        QCoreApplication::sendEvent(window(), &pageDown);
        animationClock->settle(*this);
    }
    auto* footer = item("systemMenu");
    const double footerTop = footer->mapRectToScene(QRectF(0, 0, footer->width(), footer->height())).top();
    // Measured again because scrolling has moved the text since `frame` was taken. Scene y grows
    // downwards, so a bottom no greater than the footer's top means the last line is above it.
    const double lastLine = text->mapRectToScene(QRectF(0, 0, text->width(), text->height())).bottom();
    EXPECT_LE(lastLine, footerTop) << "the error's end stays under the footer";
}

// A long action title: the buttons wrap onto a second line inside the document's
// column, and a title too long for a whole line ends in "…", never past the edge.
TEST_F(LauncherSceneDetailTests, LongActionButtonsWrapAndEndInAnEllipsisInsideTheColumn) {
    const std::string longTitle = "Open the quarterly budget review in the spreadsheet application of the finance team";
    controller->show(LauncherPresentationRequest::Standard{});
    settle();
    f.assembly->sceneModel().destinations.showDetail(
        CommandDetailDocument{
            .id = "budget",
            .title = "Budget",
            .text = "Spending stayed within the plan.",
            .metadata = {{"Owner", "Finance", {}, CommandDetailMetadataItem::Style::tag}},
            .actions = {LauncherAction{.id = "share", .title = "Share", .commandAction = CommandAction::Noop{}},
                        LauncherAction{.id = "open", .title = longTitle, .commandAction = CommandAction::Noop{}}}},
        std::nullopt);
    settle();
    animationClock->settle(*this);
    // The buttons, found by their titles, and the texts they draw.
    auto* share = shownText(root, QStringLiteral("Share"));
    auto* open = shownText(root, QStringLiteral("Open the quarterly"));
    auto* column = metadataColumn();
    ASSERT_TRUE(share && open && column);
    // The metadata column's left edge is the limit for both buttons.
    const auto columnLeft = column->mapRectToScene(QRectF(0, 0, column->width(), column->height())).left();
    for (auto* button : {share, open}) {
        const auto frame = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
        EXPECT_LE(frame.right(), columnLeft) << button->property("text").toString().toStdString();
    }
    EXPECT_GT(open->mapToScene(QPointF(0, 0)).y(), share->mapToScene(QPointF(0, 0)).y()) << "on a line of its own";
    // The button's text property keeps the whole title, so the cut shows only in the `truncated`
    // property of the item that draws it.
    const auto truncated = [](QQuickItem* button) {
        return button->property("contentItem").value<QQuickItem*>()->property("truncated").toBool();
    };
    EXPECT_TRUE(truncated(open)) << "cut with \"…\"";
    EXPECT_FALSE(truncated(share));
}
