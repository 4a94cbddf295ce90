/*
 * Runs a table of pressed-key candidates against one list of actions and compares the id of the
 * matched action, with an empty optional standing for a miss.
 */
#include "LauncherFeature/Navigation/LauncherActionShortcutMatcher.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace kestrovane;

namespace {

using Actions = std::vector<LauncherAction>;
using Shortcut = LauncherKeyboardShortcut;

LauncherAction actionWithShortcut(const std::string& id, std::optional<Shortcut> shortcut = std::nullopt) {
    return LauncherAction{
        .id = id, .title = id, .shortcut = std::move(shortcut), .commandAction = CommandAction::Noop{id}};
}

} // namespace

TEST(LauncherActionShortcutMatcherTests, MatchesModifiedKeysAndSpaceInListOrder) {
    const Actions actions = {actionWithShortcut("plain", Shortcut("K")),
                             actionWithShortcut("copy", Shortcut("Shift Cmd C")),
                             actionWithShortcut("copy-again", Shortcut("Cmd Shift C")),
                             actionWithShortcut("play", Shortcut("Space")), actionWithShortcut("none")};
    struct Case {
        std::vector<Shortcut> candidates;
        std::optional<std::string> expected;
    };
    // Bare "K" misses although "plain" declares it, while "Space" matches with no modifier. The
    // modifier order in the text does not matter, so "copy" and "copy-again" both fit Cmd Shift C
    // and the earlier one in the list wins. In the fourth row "K" is passed over and the second
    // candidate matches.
    const std::vector<Case> cases = {
        {{Shortcut("K")}, std::nullopt},
        {{Shortcut("Return")}, std::nullopt},
        {{Shortcut("Cmd Shift C")}, "copy"},
        {{Shortcut("K"), Shortcut("Shift Cmd C")}, "copy"},
        {{Shortcut("Space")}, "play"},
        {{Shortcut("Cmd X")}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto matched = LauncherActionShortcutMatcher::match(c.candidates, actions);
        EXPECT_EQ(matched ? std::optional(matched->id) : std::nullopt, c.expected);
    }
    EXPECT_EQ(LauncherActionShortcutMatcher::match(Shortcut("Shift Cmd C"), actions)->id, "copy");
}
