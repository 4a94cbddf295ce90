/*
 * Checks that the platform's QML engine hands the addresses of shipped views and image providers
 * back unchanged, blanks web addresses, and reports why a view failed to load.
 */
#include "Platform/Windows/PlatformQmlEngine.hpp"

#include "Support/Qt/QtGuiTest.hpp"

#include <QQmlEngine>
#include <QQuickItem>

#include <gtest/gtest.h>

using namespace kestrovane;
using kestrovane::test::QtGuiTest;

using PlatformQmlEngineTests = QtGuiTest;

TEST_F(PlatformQmlEngineTests, LoadsShippedAndLocalFilesButNothingFromTheNetwork) {
    const auto& engine = platformQmlEngine();
    const auto type = QQmlAbstractUrlInterceptor::UrlString;
    const auto hudView = platformQmlComponentUrl("KestrovaneHUDView.qml");
    EXPECT_EQ(engine.interceptUrl(hudView, type), hudView);
    EXPECT_EQ(engine.interceptUrl(QUrl("image://confetti/square"), type), QUrl("image://confetti/square"));
    // An empty URL is the refusal. The loopback address below gets it too, so being on this
    // machine earns no exception.
    EXPECT_EQ(engine.interceptUrl(QUrl("https://example.com/tracker.png"), type), QUrl());
    EXPECT_EQ(engine.interceptUrl(QUrl("http://127.0.0.1/view.qml"), type), QUrl());
}

TEST_F(PlatformQmlEngineTests, AViewThatDoesNotLoadIsNullWithTheReason) {
    QString error;
    // The reason comes back through `error`, not as an exception.
    EXPECT_EQ(createPlatformQmlView("Missing.qml", {}, error), nullptr);
    EXPECT_TRUE(error.contains("Missing.qml")) << error.toStdString();
}
