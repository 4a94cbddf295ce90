/*
 * Checks what the panel shows for an auth document, when it reveals the application icon and which
 * button has the keyboard. The tests start from authDocument, which describes a panel with one
 * button and the extension's icon, and add or remove what a case needs. Time comes from a
 * ManualExecutor on a FakeClock, so a delay passes when a test calls advance, without real
 * waiting.
 */
#include "LauncherFeature/Views/Forms/LauncherCommandAuthPanel.hpp"

#include "KestrovaneViewToolkit/Images/IconImageProvider.hpp"
#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace std::chrono_literals;

namespace {

CommandAuthDocument authDocument(std::string id) {
    return {.id = std::move(id),
            .providerName = "GitHub",
            .description = "Connect your account.",
            .extensionIconPath = "/icons/extension.png",
            .primaryActionTitle = "Connect GitHub",
            .primaryAction = CommandAction::Noop{"connect"}};
}

TEST(LauncherCommandAuthPanelTests, PropertiesNameTheIconToShowAndWhetherTheSecondaryButtonExists) {
    struct Case {
        const char* name;
        CommandAuthDocument document;
        QUrl iconSource;
        bool hasSecondaryButton;
    };
    auto withProvider = authDocument("a");
    withProvider.providerIconPath = "/icons/provider.png";
    withProvider.secondaryActionTitle = "Use a token";
    withProvider.secondaryAction = CommandAction::Noop{"token"};
    // Clearing the one icon path that authDocument sets leaves no icon at all, so the expected
    // source is an empty QUrl. The secondary title has no action beside it, which is not enough
    // for a button.
    auto titleOnly = authDocument("a");
    titleOnly.extensionIconPath.reset();
    titleOnly.secondaryActionTitle = "Use a token";
    const Case cases[] = {
        {"the provider's icon first, with a secondary button", withProvider,
         IconImageProvider::localAssetSource("/icons/provider.png"), true},
        {"else the extension's", authDocument("a"), IconImageProvider::localAssetSource("/icons/extension.png"), false},
        {"no icon, a title without its action", titleOnly, QUrl(), false},
    };
    for (const auto& c : cases) {
        const auto properties = commandAuthPanelProperties(c.document);
        EXPECT_EQ(properties.iconSource, c.iconSource) << c.name;
        EXPECT_EQ(properties.hasSecondaryButton, c.hasSecondaryButton) << c.name;
    }
}

TEST(LauncherCommandAuthPanelTests, ShowingRevealsTheApplicationIconAfterTheDelayAndANewIDAgain) {
    FakeClock clock;
    ManualExecutor executor{clock};
    LauncherCommandAuthPanel panel(executor);
    int revealChanges = 0;
    QObject::connect(&panel, &LauncherCommandAuthPanel::didRevealKestrovaneChanged, [&] { ++revealChanges; });

    panel.setDocument(authDocument("a"));
    panel.shown();
    executor.advance(340ms);
    EXPECT_TRUE(panel.didRevealKestrovane());
    EXPECT_EQ(panel.panel().providerName, QStringLiteral("GitHub"));

    // shown is not called again: the new id alone hides the icon and starts the delay afresh.
    panel.setDocument(authDocument("b"));
    EXPECT_FALSE(panel.didRevealKestrovane());
    executor.advance(340ms);
    EXPECT_TRUE(panel.didRevealKestrovane());
    // The three changes are revealed for "a", hidden on the switch to "b", and revealed for "b".
    EXPECT_EQ(revealChanges, 3);
}

TEST(LauncherCommandAuthPanelTests, TabMovesTheKeyboardBetweenTwoButtonsAndANewPanelStartsOnTheMainOne) {
    FakeClock clock;
    ManualExecutor executor{clock};
    LauncherCommandAuthPanel panel(executor);
    panel.setDocument(authDocument("a"));
    EXPECT_FALSE(panel.stepFocus()) << "one button: Tab has nowhere to go";
    EXPECT_FALSE(panel.isSecondaryFocused());

    auto withToken = authDocument("a");
    withToken.secondaryActionTitle = "Use a token";
    withToken.secondaryAction = CommandAction::Noop{"token"};
    panel.setDocument(withToken);
    EXPECT_TRUE(panel.stepFocus());
    EXPECT_TRUE(panel.isSecondaryFocused());
    EXPECT_TRUE(panel.stepFocus());
    EXPECT_FALSE(panel.isSecondaryFocused()) << "Tab goes round";
    // Leaves the secondary button focused before the id changes. Without this step the main button
    // would already have the keyboard, and the last check would pass even if the panel reset
    // nothing.
    EXPECT_TRUE(panel.stepFocus());
    withToken.id = "b";
    panel.setDocument(withToken);
    EXPECT_FALSE(panel.isSecondaryFocused()) << "another panel starts on its main button";
}

} // namespace
