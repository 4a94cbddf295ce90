#include "LauncherFeature/Views/LauncherView.hpp"

#include "KestrovaneShared/ManualExecutor.hpp"
#include "LauncherFeature/Scene/LauncherViewLifecycleBridge.hpp"
#include "ViewsTestSupport.hpp"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace kestrovane;
using ViewsTestSupport::listCommand;

namespace {

class LauncherViewTests : public ::testing::Test {
protected:
    LauncherViewSource source() {
        return {
            [] {
                return std::vector{listCommand("app:mail", "Mail"), listCommand("app:maps", "Maps")};
            },
            [] { return std::optional<std::string>("app:maps"); },
            [] { return std::string("ma"); },
            [] { return std::string("2 results"); },
            [this](std::string text) { writtenQueries.push_back(std::move(text)); },
            [](const LauncherKeyIntent&, std::function<void()>) { return true; },
            [](std::function<void()>) { return std::vector<SignalConnection>{}; },
        };
    }

    QGuiApplication& application = ViewsTestSupport::viewsTestApplication(); // before the engine
    FakeClock clock;
    ManualExecutor executor{clock};
    LauncherViewLifecycleBridge lifecycle{executor};
    QQmlEngine engine;
    std::vector<std::string> writtenQueries;
};

TEST_F(LauncherViewTests, LoadsTheListWithItsSearchFieldWhichTakesFocusWhenPresented) {
    auto view = LauncherView::make({engine, source(), lifecycle, [] {}});
    ASSERT_NE(view, nullptr);
    QQuickWindow window;
    view->setParentItem(window.contentItem());
    view->setSize(QSizeF(690, 545));

    auto* field = view->findChild<QQuickItem*>(QStringLiteral("searchField"));
    auto* results = view->findChild<QQuickItem*>(QStringLiteral("results"));
    auto* status = view->findChild<QQuickItem*>(QStringLiteral("statusLine"));
    ASSERT_TRUE(field && results && status);
    EXPECT_EQ(field->property("text").toString(), "ma");
    EXPECT_EQ(results->property("count").toInt(), 2);
    EXPECT_EQ(results->property("currentIndex").toInt(), 1);
    EXPECT_EQ(status->property("text").toString(), "2 results");

    field->setFocus(false);
    lifecycle.beginPresentation();
    executor.runUntilIdle();
    EXPECT_TRUE(field->hasActiveFocus());
    lifecycle.prepareForDismissal([] {});
    EXPECT_FALSE(field->hasActiveFocus());
}

} // namespace
