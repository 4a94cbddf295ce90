/*
 * Checks the path from a typed query to a calculator command, and from that command to the texts
 * on its result card. LauncherCalculatorCommandProvider takes the time as an argument, while
 * LauncherCalculatorAnswers reads it from a clock, so the tests use a fixed Friday and compare the
 * two. Colour answers also depend on a stored preference, which the tests switch through an
 * in-memory store. The time zone is set to UTC through the environment because date answers are
 * given in local time.
 */
#include "CalculatorFeature/CalculatorResult.hpp"
#include "KestrovaneShared/Defaults/InMemoryUserDefaultsStore.hpp"
#include "LauncherFeature/Calculator/CalculatorResultCard.hpp"
#include "LauncherFeature/Calculator/LauncherCalculatorAnswers.hpp"
#include "LauncherFeature/Calculator/LauncherCalculatorCommandMapper.hpp"
#include "LauncherFeature/Calculator/LauncherCalculatorCommandProvider.hpp"
#include "Support/ManualExecutor.hpp"
#include "Support/ScopedEnvironment.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace std::chrono;

namespace {

// Friday 11 December 2026, 15:45 UTC.
const WallTime friday = WallTime(sys_days(2026y / December / 11)) + 15h + 45min;

// The zone comes first so that TZ is set before the provider exists and stays set until the
// provider is gone. The defaults store must likewise precede the provider, whose preferences
// client is made from it.
struct CalculatorFixture {
    kestrovane::test::ScopedEnvironment zone{"TZ", "UTC"};
    InMemoryUserDefaultsStore defaults;
    LauncherCalculatorCommandProvider provider{CalculatorPreferencesClient::live(defaults)};

    // A missing answer is recorded as a failure, and the placeholder command lets the caller carry
    // on with its other checks instead of dereferencing an empty optional.
    LauncherCommand answer(std::string_view query) {
        auto command = provider.command(query, friday);
        EXPECT_TRUE(command) << query;
        return command.value_or(LauncherCommand(LauncherCommandIdentity("none", CommandCategory::calculator), {}, {},
                                                std::nullopt, LauncherCommandSearchMetadata({}, 0),
                                                {CommandAction::CopyToClipboard{}, false}));
    }
};

// One query with all that is expected of its command. id serves as the usage key too, and
// accessory is both the badge text and the text that gets copied; caption and actionTitle belong
// to the result card.
struct CalculatorCase {
    const char* query;
    const char* id;
    const char* title;
    const char* subtitle;
    const char* symbol;
    const char* accessory;
    const char* caption;
    const char* actionTitle;
};

class CalculatorCommandTests : public ::testing::TestWithParam<CalculatorCase> {};

} // namespace

TEST_P(CalculatorCommandTests, MapsTheAnswerToACommandThatCopiesIt) {
    const auto& c = GetParam();
    CalculatorFixture f;
    // Needed by the colour cases, which otherwise give no command. The arithmetic and date cases
    // run with it on as well, so detection must not claim their queries.
    f.defaults.setBool("calculator.isColorDetectionEnabled", true);
    const auto command = f.answer(c.query);
    EXPECT_EQ(command.id(), c.id);
    EXPECT_EQ(command.identity().usageKey, c.id);
    EXPECT_EQ(command.identity().category, CommandCategory::calculator);
    EXPECT_EQ(command.identity().usageTrackingPolicy, LauncherCommandUsageTrackingPolicy::eligible);
    EXPECT_EQ(command.presentation().title, c.title);
    EXPECT_EQ(command.presentation().subtitle, c.subtitle);
    EXPECT_EQ(command.presentation().icon.systemImage, c.symbol);
    EXPECT_EQ(command.presentation().accessory.text, c.accessory);
    EXPECT_EQ(command.presentation().accessory.rendering, LauncherCommandAccessory::Rendering::badge);
    EXPECT_EQ(command.search().priority(), -1000);
    // The copied text is the bare answer from the badge, such as "36", not the subtitle "= 36".
    EXPECT_EQ(command.execution(), (LauncherCommandExecution{CommandAction::CopyToClipboard{c.accessory}, true}));
    EXPECT_EQ(CalculatorResultCard::caption(command), c.caption);
    EXPECT_EQ(CalculatorResultCard::actionTitle(command), c.actionTitle);
}

// The ids show how a query is normalised: " What is 2+2? " is trimmed, lowercased and loses its
// question mark, while the title keeps both capital and mark. In a colour id, spaces become
// hyphens. On the card, the caption of an arithmetic answer shows * as x and / as ÷. The times
// have a narrow no-break space (U+202F) before PM, so an ordinary space would not match.
INSTANTIATE_TEST_SUITE_P(
    Answers, CalculatorCommandTests,
    ::testing::Values(
        CalculatorCase{"12*3", "calculator:12*3", "12*3", "= 36", "function", "36", "12x3 =", "Copy Answer"},
        CalculatorCase{" What is 2+2? ", "calculator:what is 2+2", "What is 2+2?", "= 4", "function", "4",
                       "What is 2+2? =", "Copy Answer"},
        CalculatorCase{"10/4", "calculator:10/4", "10/4", "= 2.5", "function", "2.5", "10÷4 =", "Copy Answer"},
        CalculatorCase{"tomorrow", "calculator:tomorrow", "tomorrow", "Saturday, 12 Dec", "calendar", "12 Dec",
                       "Saturday, 12 Dec", "Copy Date"},
        CalculatorCase{"now", "calculator:now", "now", "Friday, 11 Dec, 3:45\u202FPM", "clock", "3:45\u202FPM",
                       "Friday, 11 Dec, 3:45\u202FPM", "Copy Time"},
        CalculatorCase{"#ff6347", "calculator:color:#ff6347", "#ff6347", "Named color", "eyedropper.full", "#FF6347",
                       "#ff6347", "Copy Result"},
        CalculatorCase{"rgb(255, 0, 1)", "calculator:color:rgb(255,-0,-1)", "rgb(255, 0, 1)", "Nearest named color",
                       "eyedropper.full", "#FF0001", "rgb(255, 0, 1)", "Copy Result"}));

TEST(LauncherCalculatorCommandTests, ColourAnswersCarryTheirInterpretationAndFollowTheSetting) {
    CalculatorFixture f;
    // Nothing has been stored yet, so this shows that colour detection is off by default.
    EXPECT_FALSE(f.provider.command("#ff6347", friday));

    // Read on every query: switching detection on applies to the next one.
    f.defaults.setBool("calculator.isColorDetectionEnabled", true);
    const auto command = f.answer("#ff6347");
    const auto* color = command.content().as<ColorInterpretation>();
    // as gives a null pointer when the content is of another type, so the test must stop here
    // before reading through it.
    ASSERT_TRUE(color);
    EXPECT_EQ(color->displayName, "Tomato");
    EXPECT_EQ(command.presentation().icon.tint, CommandIconTint::green);
    EXPECT_EQ(command.search().keywords(),
              (std::vector<std::string>{"calculator", "color", "hex", "rgb", "hsl", "Tomato"}));

    f.defaults.setBool("calculator.isColorDetectionEnabled", false);
    EXPECT_FALSE(f.provider.command("#ff6347", friday));
}

// Plain words and a query of only spaces must give no command at all, not an empty one. The
// keywords are what let an answer be found by a word the query lacks, such as "math" for "2+2" or
// "calendar" for "today".
TEST(LauncherCalculatorCommandTests, QueriesWithoutAnAnswerGiveNoCommandAndAnswersAreFoundByTheirKeywords) {
    CalculatorFixture f;
    EXPECT_FALSE(f.provider.command("hello", friday));
    EXPECT_FALSE(f.provider.command("   ", friday));

    const auto arithmetic = f.answer("2+2");
    EXPECT_TRUE(arithmetic.content().is<LauncherCommandContent::Standard>());
    EXPECT_TRUE(arithmetic.search().score("math"));
    EXPECT_FALSE(arithmetic.primaryAction());
    EXPECT_TRUE(f.answer("today").search().score("calendar"));
}

TEST(LauncherCalculatorCommandTests, AnAnswerLeadsTheListAndAnswersTheQueryInFullCountingDatesFromTheClock) {
    kestrovane::test::ScopedEnvironment zone{"TZ", "UTC"};
    InMemoryUserDefaultsStore defaults;
    FakeClock clock;
    clock.setWallTime(friday);
    const LauncherCalculatorAnswers calculator(CalculatorPreferencesClient::live(defaults), clock);
    const LauncherCalculatorCommandProvider provider(CalculatorPreferencesClient::live(defaults));

    const auto sum = calculator.answers("2+2");
    // The provider is given the same moment the clock shows, so the two commands must be equal in
    // full. An answer goes into leading, leaves ranked empty and marks the result as complete.
    EXPECT_EQ(sum.leading, std::vector{*provider.command("2+2", friday)});
    EXPECT_TRUE(sum.isComplete);
    EXPECT_TRUE(sum.ranked.empty());
    EXPECT_EQ(calculator.answers("today").leading, std::vector{*provider.command("today", friday)});
    // Only the clock moves on by a day; the expected command is still made for Friday. The results
    // must now differ, which proves that the date is read from the clock on each call and not kept
    // from construction.
    clock.setWallTime(friday + 24h);
    EXPECT_NE(calculator.answers("today").leading, std::vector{*provider.command("today", friday)});

    // Without an answer the result is empty and also not complete, which sets it apart from a
    // query the calculator has fully dealt with.
    const auto none = calculator.answers("hello");
    EXPECT_TRUE(none.leading.empty());
    EXPECT_FALSE(none.isComplete);
}

// The icon's symbol selects the caption rule. A calendar or clock answer shows its trimmed
// subtitle; when that is blank, calendar falls back to the title and clock to "Current Time". A
// function answer shows the title with its operators replaced and " =" added, and an unknown
// symbol shows the title as it is.
TEST(LauncherCalculatorCommandTests, CardTextsFallBackWhenTheSubtitleIsBlank) {
    const auto command = [](std::string symbol, std::string subtitle) {
        // The title contains both operators, so each expected caption reveals whether the
        // replacement was applied: "axb÷c =" for function, "a*b/c" elsewhere.
        return LauncherCommand(LauncherCommandIdentity("calculator:x", CommandCategory::calculator),
                               {.title = "a*b/c", .subtitle = std::move(subtitle), .icon = {.systemImage = symbol}}, {},
                               std::nullopt, LauncherCommandSearchMetadata({}, 0),
                               {CommandAction::CopyToClipboard{"x"}, true});
    };
    EXPECT_EQ(CalculatorResultCard::caption(command("calendar", " \n")), "a*b/c");
    EXPECT_EQ(CalculatorResultCard::caption(command("calendar", " Friday, 11 Dec ")), "Friday, 11 Dec");
    EXPECT_EQ(CalculatorResultCard::caption(command("clock", "")), "Current Time");
    EXPECT_EQ(CalculatorResultCard::caption(command("function", "")), "axb÷c =");
    EXPECT_EQ(CalculatorResultCard::caption(command("star", "")), "a*b/c");
}
