#include "Platform/Windows/PlatformQmlEngine.hpp"

#include "Support/Qt/QtTestApplication.hpp"

#include <QQmlEngine>
#include <QQuickItem>

#include <gtest/gtest.h>

using namespace kestrovane;
using kestrovane::test::qtGuiTestApplication;

TEST(PlatformQmlEngineTests, LoadsShippedAndLocalFilesButNothingFromTheNetwork) {
    if (qtGuiTestApplication() == nullptr) {
        GTEST_SKIP() << "needs a GUI application";
    }
    const auto& engine = platformQmlEngine();
    const auto type = QQmlAbstractUrlInterceptor::UrlString;
    const auto hudView = platformQmlComponentUrl("KestrovaneHUDView.qml");
    EXPECT_EQ(engine.interceptUrl(hudView, type), hudView);
    EXPECT_EQ(engine.interceptUrl(QUrl("image://confetti/square"), type), QUrl("image://confetti/square"));
    EXPECT_EQ(engine.interceptUrl(QUrl("https://example.com/tracker.png"), type), QUrl());
    EXPECT_EQ(engine.interceptUrl(QUrl("http://127.0.0.1/view.qml"), type), QUrl());
}

TEST(PlatformQmlEngineTests, AViewThatDoesNotLoadIsNullWithTheReason) {
    if (qtGuiTestApplication() == nullptr) {
        GTEST_SKIP() << "needs a GUI application";
    }
    QString error;
    EXPECT_EQ(createPlatformQmlView("Missing.qml", {}, error), nullptr);
    EXPECT_TRUE(error.contains("Missing.qml")) << error.toStdString();
}
