/*
 * Checks the sign-in panel of a command: which icon and buttons it shows, where they are placed,
 * and when the application icon is revealed. The presentation tests call pure functions with
 * literal values. The reveal tests drive a timed object through a fake clock, so delays pass only
 * when a test advances the executor, and a signal records the visible changes in order.
 */
#include "KestrovaneCommandKit/CommandAuthDocument.hpp"
#include "LauncherFeature/Forms/LauncherCommandAuthPresentation.hpp"
#include "LauncherFeature/Forms/LauncherCommandAuthReveal.hpp"
#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace kestrovane;
using namespace kestrovane::LauncherCommandAuthPresentation;
using namespace std::chrono_literals;

namespace {

// Gives the tests a document whose id matters to the reveal tests; the action is a filler that no
// test here looks at.
CommandAuthDocument authDocument(std::string id) {
    return {.id = std::move(id), .primaryAction = CommandAction::OpenSettings{}};
}

// With neither path set the result is nullopt, so a caller has to handle a document without an
// icon.
TEST(LauncherCommandAuthTests, PrefersTheProviderIconThenTheExtensionIcon) {
    struct Case {
        std::optional<std::string> provider;
        std::optional<std::string> extension;
        std::optional<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"/p.png", "/e.png", "/p.png"},
        {std::nullopt, "/e.png", "/e.png"},
        {std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        auto document = authDocument("a");
        document.extensionIconPath = c.extension;
        document.providerIconPath = c.provider;
        EXPECT_EQ(iconPath(document), c.expected);
    }
}

// A title without an action, or an action without a title, hides the button, so both must be set
// together.
TEST(LauncherCommandAuthTests, ShowsTheSecondaryButtonOnlyWithTitleAndAction) {
    struct Case {
        std::optional<std::string> title;
        std::optional<CommandAction> action;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"Use a token", CommandAction::OpenSettings{}, true},
        {"Use a token", std::nullopt, false},
        {std::nullopt, CommandAction::OpenSettings{}, false},
    };
    for (const auto& c : cases) {
        auto document = authDocument("a");
        document.secondaryActionTitle = c.title;
        document.secondaryAction = c.action;
        EXPECT_EQ(hasSecondaryButton(document), c.expected);
    }
}

// Before the reveal both icons sit at offset 0 and the application icon is shrunk and fully
// transparent. Revealing moves them apart, to -23 and 28, and brings both to full scale.
TEST(LauncherCommandAuthTests, PlacesTheIconPairPerRevealState) {
    EXPECT_EQ(iconPairPlacement(false), (IconPairPlacement{.providerOffset = 0,
                                                           .providerScale = 1.02,
                                                           .applicationOffset = 0,
                                                           .applicationScale = 0.76,
                                                           .applicationOpacity = 0}));
    const auto revealed = iconPairPlacement(true);
    EXPECT_EQ(revealed, (IconPairPlacement{.providerOffset = -23,
                                           .providerScale = 1,
                                           .applicationOffset = 28,
                                           .applicationScale = 1,
                                           .applicationOpacity = 1}));
    // Both icons stay inside the pair's 132-point-wide frame.
    EXPECT_GE(revealed.providerOffset - providerIconSize / 2, -132.0 / 2);
    // The half frame is 66, so with an offset of 28 the application icon may be at most 76 wide;
    // the provider icon at -23 may be at most 86.
    EXPECT_LE(revealed.applicationOffset + applicationIconSize / 2, 132.0 / 2);
}

// At height 600 the secondary button starts at 600 - 88 - 18 = 494, and the 234 of content is
// centred above it: (494 - 234) / 2 = 130. At 363 the parts fill the panel exactly, as 28 + 234 +
// 23 + 18 + 60, where 23 is the space left between content and button. At 340 that 23 is kept,
// while the top drops to 9 and the footer to 56.
TEST(LauncherCommandAuthTests, KeepsTheButtonsApartAndTheContentCentredWhereThePanelAllows) {
    struct Case {
        const char* name;
        double height;
        VerticalPlacement expected;
    };
    constexpr double content = 234;
    constexpr double secondary = 18;
    const std::vector<Case> cases{
        {"a tall panel centres the content above the full footer gap", 600, {.contentY = 130, .footerGap = 88}},
        {"a short panel narrows the footer gap first", 363, {.contentY = 28, .footerGap = 60}},
        {"a shorter one narrows the top gap too", 340, {.contentY = 9, .footerGap = 56}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto placement = verticalPlacement(c.height, content, secondary);
        EXPECT_EQ(placement, c.expected);
        // Works back from the bottom edge to the button's top, so the gap is checked apart from
        // the expected numbers in the table.
        const double secondaryTop = c.height - placement.footerGap - secondary;
        EXPECT_GE(secondaryTop - (placement.contentY + content), buttonGap);
    }
}

struct RevealFixture {
    std::vector<bool> changes;
    FakeClock clock;
    ManualExecutor executor{clock};
    // Must be declared before the connection, whose initializer uses it, and after the executor it
    // is built on.
    LauncherCommandAuthReveal reveal{executor};
    SignalConnection connection =
        reveal.didRevealKestrovaneChanged.connect([this](const bool& revealed) { changes.push_back(revealed); });
};

// The delay is exactly 340 ms: nothing at 339, revealed one later. The log holds a single true
// because showing a document that is not yet revealed reports no change.
TEST(LauncherCommandAuthTests, RevealsTheApplicationIconAfterTheDelay) {
    RevealFixture f;
    f.reveal.shown(authDocument("a"));
    f.executor.advance(339ms);
    EXPECT_FALSE(f.reveal.didRevealKestrovane());
    f.executor.advance(1ms);
    EXPECT_TRUE(f.reveal.didRevealKestrovane());
    EXPECT_EQ(f.changes, std::vector<bool>({true}));
}

TEST(LauncherCommandAuthTests, ANewDocumentIDHidesAndRevealsAgainButTheSameIDDoesNot) {
    RevealFixture f;
    f.reveal.shown(authDocument("a"));
    f.executor.advance(1s);
    auto renamed = authDocument("a");
    renamed.providerName = "Renamed";
    // Only the id is compared, so a changed provider name neither hides the icon nor restarts the
    // delay.
    f.reveal.documentChanged(renamed);
    EXPECT_TRUE(f.reveal.didRevealKestrovane());
    f.reveal.documentChanged(authDocument("b"));
    EXPECT_FALSE(f.reveal.didRevealKestrovane());
    f.executor.advance(340ms);
    EXPECT_EQ(f.changes, std::vector<bool>({true, false, true}));
}

// The first sequence would be due at 340 ms. The document changes at 200, which moves the reveal
// to 540, so at 400 the icon must still be hidden even though the first deadline has passed.
TEST(LauncherCommandAuthTests, OnlyTheLatestRevealSequenceReveals) {
    RevealFixture f;
    f.reveal.shown(authDocument("a"));
    f.executor.advance(200ms);
    f.reveal.documentChanged(authDocument("b"));
    f.executor.advance(200ms);
    EXPECT_FALSE(f.reveal.didRevealKestrovane()) << "the first sequence's step must not reveal early";
    f.executor.advance(140ms);
    EXPECT_TRUE(f.reveal.didRevealKestrovane());
}

} // namespace
