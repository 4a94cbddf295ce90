/*
 * Creates the action palette from QML, shows it in a window and checks how it answers clicks,
 * focus changes and selection changes. The fixture fills it with two rows; the tests then drive it
 * through its `palette` and `focusController` properties and read the outcome from its own
 * properties or from the controller. The focus tests connect a lifecycle bridge and a controller
 * over a manual executor, which they run by hand after a bridge call so that the posted focus work
 * is done before they look.
 */
#include "LauncherFeature/Scene/LauncherViewLifecycleBridge.hpp"
#include "LauncherFeature/Views/Menus/ActionPaletteFocusController.hpp"
#include "LauncherFeature/Views/Menus/MenuViewProperties.hpp"
#include "Support/ManualExecutor.hpp"
#include "ViewFixture.hpp"
#include "ViewsTestSupport.hpp"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <memory>

using namespace kestrovane;

namespace {

// The ID doubles as the title, since the tests tell rows apart by ID alone.
ActionPaletteRowValue paletteRow(const QString& id) {
    return {.id = id, .title = id, .systemImage = QStringLiteral("doc.fill")};
}

// A palette of two rows without a context title, so the second row spans y 38 to 76.
ActionPaletteValue twoRowPalette() {
    // Two rows of 38 take 76, so a list of 83 shows both without scrolling.
    return {.width = 300,
            .listHeight = 83,
            .rows = {paletteRow(QStringLiteral("default:open")), paletteRow(QStringLiteral("default:copy"))}};
}

class ActionPaletteViewTests : public ::testing::Test {
protected:
    // A constructor cannot hold gtest's fatal ASSERT macros, so a failed creation is only recorded
    // here and leaves `palette` null. Tests assert on it again before they use it.
    ActionPaletteViewTests() {
        window.resize(400, 300);
        // The palette as its host uses it, remembering the last opened action.
        QQmlComponent component(&engine);
        component.setData(R"(import Kestrovane.Launcher
            ActionPaletteView { property string openedID; onOpen: actionID => openedID = actionID })",
                          QUrl());
        // The cast passes a null result through, so the check below covers both QML that fails to
        // load and a root that is not an item.
        palette.reset(qobject_cast<QQuickItem*>(component.create()));
        EXPECT_NE(palette, nullptr) << component.errorString().toStdString();
        if (palette) {
            palette->setProperty("palette", QVariant::fromValue(twoRowPalette()));
            // This sets the visual parent only; the unique_ptr remains the owner.
            palette->setParentItem(window.contentItem());
        }
    }

    // Sends a left press and release straight to the window, at a position in its coordinates. The
    // button state describes what is held after the event, hence the left button on press and none
    // on release.
    void click(QPointF position) {
        for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, position, position, window.mapToGlobal(position), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier,
                              QPointingDevice::primaryPointingDevice());
            QGuiApplication::sendEvent(&window, &event);
        }
    }

    [[nodiscard]] bool searchHasFocus() const {
        return palette->property("searchField").value<QQuickItem*>()->property("hasFocus").toBool();
    }

    // Members are built in this order and destroyed in reverse, so the palette goes before the
    // window it is shown in.
    QGuiApplication& application = ViewsTestSupport::viewsTestApplication(); // before the engine
    QQmlEngine& engine = ViewFixture::engine();
    QQuickWindow window;
    std::unique_ptr<QQuickItem> palette;
};

} // namespace

TEST_F(ActionPaletteViewTests, ClickingARowOpensThatRowsAction) {
    ASSERT_NE(palette, nullptr);
    // y 57 is the middle of the second row: 38 + 38 / 2.
    click({100, 57});
    EXPECT_EQ(palette->property("openedID").toString(), QStringLiteral("default:copy"));
}

TEST_F(ActionPaletteViewTests, TheFieldTakesFocusWhileThePanelIsPresentedAndGivesItBack) {
    ASSERT_NE(palette, nullptr);
    FakeClock clock;
    ManualExecutor main{clock};
    LauncherViewLifecycleBridge bridge{main};
    ActionPaletteFocusController focus(main, &bridge);
    focus.setSnapshotVisible(true);

    // Dismissal begins before the controller is attached, so the card appears at a moment when it
    // must not take the focus.
    bridge.prepareForDismissal([] {});
    palette->setProperty("focusController", QVariant::fromValue(&focus));
    EXPECT_FALSE(searchHasFocus()) << "appearing while the panel is dismissing";

    bridge.presented();
    main.runUntilIdle();
    EXPECT_TRUE(searchHasFocus());
    EXPECT_FALSE(focus.isOpenTransitionSettled());
    // Having the focus and being settled are separate states: the second needs 180 ms more on the
    // fake clock.
    main.advance(std::chrono::milliseconds(180));
    EXPECT_TRUE(focus.isOpenTransitionSettled());

    bridge.prepareForDismissal([] {});
    EXPECT_FALSE(searchHasFocus());
    EXPECT_FALSE(focus.searchWantsFocus());

    bridge.presented();
    main.runUntilIdle();
    EXPECT_TRUE(searchHasFocus());
    // Destroys the card while its controller is still alive, which is the only way left to release
    // the focus here, as no dismissal was announced.
    palette.reset();
    EXPECT_FALSE(focus.searchWantsFocus()) << "the removed card released the focus";
}

TEST_F(ActionPaletteViewTests, ACardWhoseControllerIsTakenAwayHandsTheFocusBackAtOnce) {
    ASSERT_NE(palette, nullptr);
    FakeClock clock;
    ManualExecutor main{clock};
    LauncherViewLifecycleBridge bridge{main};
    int searchFocusRequests = 0;
    // Plays the owner below the palette; its first callback counts the requests to take the focus.
    const auto search = bridge.registerFocusOwner(
        LauncherViewLifecycleBridge::FocusOwnerID::make(), [&] { ++searchFocusRequests; }, [] {});
    ActionPaletteFocusController focus(main, &bridge);
    focus.setSnapshotVisible(true);
    palette->setProperty("focusController", QVariant::fromValue(&focus));
    main.runUntilIdle();
    ASSERT_TRUE(searchHasFocus());

    // The palette closed: its card still fades out but no longer owns the focus.
    palette->setProperty("focusController", QVariant::fromValue<QObject*>(nullptr));
    EXPECT_FALSE(focus.searchWantsFocus());
    EXPECT_EQ(searchFocusRequests, 1) << "the owner below takes the focus back";

    // A new presentation goes to the remaining owner, which raises its count from 1 to 2.
    bridge.focusForPresentation();
    main.runUntilIdle();
    EXPECT_FALSE(focus.searchWantsFocus()) << "the closing card is not handed the focus again";
    EXPECT_EQ(searchFocusRequests, 2);
}

TEST_F(ActionPaletteViewTests, TheListScrollsTheSelectionOnlyAsFarAsItsEdge) {
    ASSERT_NE(palette, nullptr);
    // Eight undivided rows in an 83-point list: rows 0 and 1 show, row 4 spans 152 to 190.
    auto properties = twoRowPalette();
    properties.rows.clear();
    for (int index = 0; index < 8; ++index) {
        properties.rows.append(paletteRow(QStringLiteral("default:row-%1").arg(index)));
    }
    properties.selectedActionID = QStringLiteral("default:row-0");
    palette->setProperty("palette", QVariant::fromValue(properties));
    QQuickItem* list = nullptr;
    // The list is found by class name because QQuickListView is not a public C++ type.
    for (auto* child : palette->findChildren<QQuickItem*>()) {
        list = child->inherits("QQuickListView") ? child : list;
    }
    ASSERT_NE(list, nullptr);
    // Item views put layout off until later; forcing it makes the rows and `contentY` current
    // before they are read.
    QMetaObject::invokeMethod(list, "forceLayout");

    struct Step {
        const char* selection;
        double contentY;
    };
    // The steps build on each other. Row 4 ends at 190, so its bottom edge needs 190 - 83 = 107;
    // row 3 spans 114 to 152 and is already inside 107 to 190. Row 7 ends at 8 * 38 = 304, which
    // gives 304 - 83 = 221.
    const std::vector<Step> steps = {
        {"default:row-4", 107}, // below: to the bottom edge
        {"default:row-3", 107}, // fully in view: stays
        {"default:row-1", 38},  // above: to the top edge
        {"default:row-7", 221}, // the last row below: to the bottom edge
        {"default:row-0", 0},   // the first row: to the top
    };
    for (const auto& step : steps) {
        properties.selectedActionID = QString::fromLatin1(step.selection);
        palette->setProperty("palette", QVariant::fromValue(properties));
        QMetaObject::invokeMethod(list, "forceLayout");
        EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), step.contentY) << step.selection;
    }
}
