/*
 * Pins down how the detail, form, auth, action and feedback types behave as plain values. Each of
 * them gets a sibling or a copy that differs in a single field and must then compare unequal, and
 * for several the std::hash must differ too. Two further tests cover constructors that derive
 * state from their arguments: the metadata row's list of values and the inline argument's id. The
 * tests share no state, so they can run in any order.
 */
#include "KestrovaneCommandKit/CommandAuthDocument.hpp"
#include "KestrovaneCommandKit/CommandDetailDocument.hpp"
#include "KestrovaneCommandKit/CommandExecutionFeedback.hpp"
#include "KestrovaneCommandKit/CommandFormDocument.hpp"
#include "KestrovaneCommandKit/LauncherAction.hpp"
#include "KestrovaneCommandKit/LauncherInlineArgument.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace kestrovane;
using Style = CommandDetailMetadataItem::Style;

// A non-empty list is stored as given; otherwise a non-empty value becomes a list of one. So
// "Failed" with no list stores {"Failed"}, and an empty value with no list stores nothing. With
// "a" and {"b", "c"} the list wins, yet value still reads "a", so value need not appear among
// values.
TEST(CommandDocumentTests, MetadataRowsWithAValueAlwaysHaveValues) {
    struct Case {
        std::string value;
        std::vector<std::string> values;
        std::vector<std::string> stored;
    };
    const std::vector<Case> cases = {
        {"Failed", {}, {"Failed"}},
        {"", {}, {}},
        {"a", {"b", "c"}, {"b", "c"}},
    };
    for (const auto& item : cases) {
        const CommandDetailMetadataItem row("Status", item.value, item.values, Style::tag);
        EXPECT_EQ(row.values, item.stored) << item.value;
        EXPECT_EQ(row.value, item.value);
    }
}

TEST(CommandDocumentTests, InlineArgumentsAreIdentifiedByCommandAndArgument) {
    EXPECT_EQ(LauncherInlineArgument("open-url", "query", "Query", "", std::nullopt, true, false).id, "open-url:query");
    // The colon stays even when the argument name is empty, so the id keeps its two-part form.
    EXPECT_EQ(LauncherInlineArgument("open-url", "", "Query", "", std::nullopt, true, false).id, "open-url:");
}

TEST(CommandDocumentTests, DocumentsDifferingInOneFieldAreUnequal) {
    const CommandDetailDocument loading{.id = "d", .title = "Result", .isLoading = true};
    const CommandDetailDocument loaded{.id = "d", .title = "Result", .isLoading = false};
    EXPECT_NE(loading, loaded);
    // The hash contract lets unequal values collide, so this asks for more than equality does: it
    // holds only while isLoading takes part in the hash.
    EXPECT_NE(std::hash<CommandDetailDocument>{}(loading), std::hash<CommandDetailDocument>{}(loaded));

    // Options share their identity (the value) but are different values.
    const CommandFormOption small{"Small", "s", std::nullopt};
    const CommandFormOption tiny{"Tiny", "s", std::nullopt};
    EXPECT_EQ(small.value, tiny.value);
    EXPECT_NE(small, tiny);

    const CommandFormDocument form{
        .id = "f",
        .fields = {{.id = "size", .kind = CommandFormFieldKind::dropdown, .options = {small}}},
        .submitAction = CommandAction::Noop{"submitted"}};
    // Copying first and then setting one member keeps fields and submitAction identical, so
    // changeAction alone must cause the difference.
    auto reacting = form;
    reacting.changeAction = CommandAction::Noop{"changed"};
    EXPECT_NE(form, reacting);
    EXPECT_NE(std::hash<CommandFormDocument>{}(form), std::hash<CommandFormDocument>{}(reacting));

    const CommandAuthDocument auth{.id = "a", .providerName = "GitHub", .primaryAction = CommandAction::OpenSettings{}};
    auto withSecondary = auth;
    withSecondary.secondaryAction = CommandAction::CloseCommandScope{};
    EXPECT_NE(auth, withSecondary);
}

TEST(CommandDocumentTests, PaletteActionsDifferingOnlyInActiveStateAreUnequal) {
    const LauncherAction active{.id = "mirror",
                                .title = "Mirror Preview",
                                .shortcut = LauncherKeyboardShortcut("Cmd M"),
                                .isActive = true,
                                .commandAction = CommandAction::ToggleCameraMirroring{}};
    auto inactive = active;
    inactive.isActive = false;
    EXPECT_NE(active, inactive);
    EXPECT_NE(std::hash<LauncherAction>{}(active), std::hash<LauncherAction>{}(inactive));
    // Without a positive case, an equality that rejected everything would pass the checks above.
    EXPECT_EQ(active, LauncherAction(active));
}

TEST(CommandDocumentTests, FeedbackIsEqualOnlyWithTheSameRunPhaseAndTitle) {
    const CommandExecutionFeedback running{"5A0C9E52-7E1B-4F2A-9C47-33B3F0E5D9A1",
                                           CommandExecutionFeedback::Phase::running, "Open Mail"};
    auto succeeded = running;
    succeeded.phase = CommandExecutionFeedback::Phase::success;
    auto otherRun = running;
    // Phase and title still match here, so a second run of the same command counts as different
    // feedback through its id alone.
    otherRun.id = "0E3B7D55-1C7F-4D7A-8C6B-62A1B9C2F3D4";
    EXPECT_NE(running, succeeded);
    EXPECT_NE(running, otherRun);
    EXPECT_EQ(std::hash<CommandExecutionFeedback>{}(running), std::hash<CommandExecutionFeedback>{}(running));
}
