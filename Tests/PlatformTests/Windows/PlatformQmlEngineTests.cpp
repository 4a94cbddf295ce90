#include "Platform/Windows/PlatformQmlEngine.hpp"

#include "Support/Qt/QtTestApplication.hpp"

#include <QQmlEngine>

#include <gtest/gtest.h>

using namespace kestrovane;
using kestrovane::testing::qtGuiTestApplication;

TEST(PlatformQmlEngineTests, LoadsShippedAndLocalFilesButNothingFromTheNetwork) {
    if (qtGuiTestApplication() == nullptr) {
        GTEST_SKIP() << "needs a GUI application";
    }
    const auto& engine = platformQmlEngine();
    const auto type = QQmlAbstractUrlInterceptor::UrlString;
    EXPECT_EQ(engine.interceptUrl(QUrl("qrc:/KestrovanePlatform.bundle/KestrovaneHUDView.qml"), type),
              QUrl("qrc:/KestrovanePlatform.bundle/KestrovaneHUDView.qml"));
    EXPECT_EQ(engine.interceptUrl(QUrl("image://confetti/square"), type), QUrl("image://confetti/square"));
    EXPECT_EQ(engine.interceptUrl(QUrl("https://example.com/tracker.png"), type), QUrl());
    EXPECT_EQ(engine.interceptUrl(QUrl("http://127.0.0.1/view.qml"), type), QUrl());
}
