#include "Support/Qt/QtTestApplication.hpp"
#include "ViewFixture.hpp"
#include "ViewsTestSupport.hpp"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <algorithm>

using namespace kestrovane;

namespace {

// Whether any animation in the view's tree runs, those of the items a repeater or a
// control made included: each running one keeps the animation driver ticking.
bool anyAnimationRuns(const QObject& object) {
    const auto children = object.children();
    if (std::any_of(children.begin(), children.end(), [](const QObject* child) {
            return (child->inherits("QQuickAbstractAnimation") && child->property("running").toBool()) ||
                   anyAnimationRuns(*child);
        })) {
        return true;
    }
    const auto* item = qobject_cast<const QQuickItem*>(&object);
    if (item == nullptr) {
        return false;
    }
    const auto childItems = item->childItems();
    return std::any_of(childItems.begin(), childItems.end(),
                       [](const QQuickItem* child) { return anyAnimationRuns(*child); });
}

struct Case {
    const char* name;
    ViewFixture::Request request;
    const char* wake = nullptr; // what the panel calls to start it, if it is not always moving
    bool isOnScreen = true;     // false: made inside a hidden part of the shown panel
};

} // namespace

// Every view that moves on its own (spinners, the playing bars, the caret) animates
// while it is on screen and stops once the panel is hidden, so a hidden panel leaves
// the animation driver idle and the program asleep.
TEST(PanelAtRestTests, EachEndlessAnimationStopsWhenThePanelIsHidden) {
    ViewsTestSupport::viewsTestApplication();
    const std::vector<Case> cases{
        {"activity ring",
         {.module = "Kestrovane.Toolkit", .component = "LauncherActivityRingIndicator", .properties = {}}},
        {"footer spinner",
         {.module = "Kestrovane.Toolkit", .component = "LauncherCircularProgressIndicator", .properties = {}}},
        {"playing bars",
         {.module = "Kestrovane.Launcher",
          .component = "MediaPlaybackVisualizer",
          .properties = {{"playbackID", "a"}}}},
        {"caret glow", {.module = "Kestrovane.Launcher", .component = "SearchInsertionGlow", .properties = {}}, "wake"},
        {"footer spinner made hidden",
         {.module = "Kestrovane.Toolkit",
          .component = "LauncherCircularProgressIndicator",
          .properties = {{"visible", false}}},
         nullptr,
         false},
    };
    for (const auto& c : cases) {
        QQuickWindow window;
        QString error;
        const auto view = ViewFixture::load(ViewFixture::engine(), c.request, error);
        ASSERT_TRUE(view) << c.name << ": " << error.toStdString();
        view->setParentItem(window.contentItem());
        if (c.wake != nullptr) {
            QMetaObject::invokeMethod(view.get(), c.wake);
        }

        window.show();
        window.requestActivate();
        if (c.isOnScreen) {
            EXPECT_TRUE(kestrovane::test::processEventsUntil([&] { return anyAnimationRuns(*view); }))
                << c.name << " does not move in a shown panel";
        } else {
            ASSERT_TRUE(kestrovane::test::processEventsUntil([&] { return window.isExposed(); }));
            QCoreApplication::processEvents();
            EXPECT_FALSE(anyAnimationRuns(*view)) << c.name << " asks for frames nobody sees";
        }
        window.hide();
        QCoreApplication::processEvents();
        EXPECT_FALSE(anyAnimationRuns(*view)) << c.name << " still asks for frames in a hidden panel";
    }
}
