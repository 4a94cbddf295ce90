/*
 * Checks the icon client used when none has been supplied: it answers each live request with no
 * image, and does so later on the main executor. The ManualExecutor holds queued work until
 * runUntilIdle(), which lets the test look at the state before and after delivery.
 */
#include "KestrovaneImages/KestrovaneIconClient.hpp"

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;

TEST(KestrovaneIconClientTests, EnvironmentDefaultYieldsNothingOnTheMainExecutor) {
    FakeClock clock;
    ManualExecutor main(clock);
    const auto client = KestrovaneIconClientEnvironmentKey::defaultValue(main);
    int answers = 0;
    auto expectNothing = [&answers](KestrovaneIconClient::Image image) {
        EXPECT_FALSE(image.has_value());
        ++answers;
    };
    const CancellationToken cancelled;
    cancelled.cancel();

    const LauncherCommand application(LauncherCommandIdentity("app:editor", CommandCategory::applications), {}, {},
                                      std::nullopt, LauncherCommandSearchMetadata({}, 0),
                                      {CommandAction::LaunchApplication{"/apps/editor.desktop"}});
    client.commandIcon(application, {}, expectNothing);
    client.workspaceFileIcon("/usr/share/applications/x.desktop", QSizeF(64, 64), true, {}, expectNothing);
    client.localAssetFileIcon("/tmp/icon.png", {}, expectNothing);
    client.remoteFileIcon("https://example.com/icon.png", {}, expectNothing);
    client.remoteFileIcon("https://example.com/icon.png", cancelled, expectNothing);
    EXPECT_FALSE(client.cachedRemoteFileIcon("https://example.com/icon.png").has_value());
    // Zero here proves that no callback ran inside the request itself.
    EXPECT_EQ(answers, 0);

    main.runUntilIdle();
    // Five requests were made, but the one with the cancelled token gets no answer at all, not
    // even an empty one.
    EXPECT_EQ(answers, 4);
}
