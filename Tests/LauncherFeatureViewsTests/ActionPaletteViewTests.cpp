#include "KestrovaneShared/ManualExecutor.hpp"
#include "LauncherFeature/Scene/LauncherViewLifecycleBridge.hpp"
#include "LauncherFeature/Views/Menus/ActionPaletteFocusController.hpp"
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

QVariantMap paletteRow(const QString& id) {
    return {{QStringLiteral("id"), id},
            {QStringLiteral("title"), id},
            {QStringLiteral("systemImage"), QStringLiteral("doc.fill")},
            {QStringLiteral("shortcutCaps"), QStringList{}},
            {QStringLiteral("isActive"), false},
            {QStringLiteral("showsDivider"), false}};
}

// A palette of two rows without a context title, so the second row spans y 38 to 76.
QVariantMap twoRowPalette() {
    return {{QStringLiteral("width"), 300},
            {QStringLiteral("listHeight"), 83},
            {QStringLiteral("query"), QString()},
            {QStringLiteral("rows"),
             QVariantList{paletteRow(QStringLiteral("default:open")), paletteRow(QStringLiteral("default:copy"))}}};
}

class ActionPaletteViewTests : public ::testing::Test {
protected:
    ActionPaletteViewTests() {
        window.resize(400, 300);
        // The palette as its host uses it, remembering the last opened action.
        QQmlComponent component(&engine);
        component.setData(R"(import Kestrovane.Launcher
            ActionPaletteView { property string openedID; onOpen: actionID => openedID = actionID })",
                          QUrl());
        palette.reset(qobject_cast<QQuickItem*>(component.create()));
        EXPECT_NE(palette, nullptr) << component.errorString().toStdString();
        if (palette) {
            palette->setProperty("palette", twoRowPalette());
            palette->setParentItem(window.contentItem());
        }
    }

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

    QGuiApplication& application = ViewsTestSupport::viewsTestApplication(); // before the engine
    QQmlEngine& engine = ViewFixture::engine();
    QQuickWindow window;
    std::unique_ptr<QQuickItem> palette;
};

} // namespace

TEST_F(ActionPaletteViewTests, ClickingARowOpensThatRowsAction) {
    ASSERT_NE(palette, nullptr);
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

    bridge.prepareForDismissal([] {});
    palette->setProperty("focusController", QVariant::fromValue(&focus));
    EXPECT_FALSE(searchHasFocus()) << "appearing while the panel is dismissing";

    bridge.presented();
    main.runUntilIdle();
    EXPECT_TRUE(searchHasFocus());
    EXPECT_FALSE(focus.isOpenTransitionSettled());
    main.advance(std::chrono::milliseconds(180));
    EXPECT_TRUE(focus.isOpenTransitionSettled());

    bridge.prepareForDismissal([] {});
    EXPECT_FALSE(searchHasFocus());
    EXPECT_FALSE(focus.searchWantsFocus());

    bridge.presented();
    main.runUntilIdle();
    EXPECT_TRUE(searchHasFocus());
    palette.reset();
    EXPECT_FALSE(focus.searchWantsFocus()) << "the removed card released the focus";
}
