#pragma once

#include "KestrovaneCommandKit/CommandExecutionFeedback.hpp"
#include "KestrovaneCommandKit/CommandIcon/CommandIconColors.hpp"
#include "KestrovaneCommandKit/LauncherAction.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kestrovane {

struct LauncherSceneActions;
struct LauncherSceneSnapshot;

// The footer's app-menu control: a capsule telling what the launcher is busy with,
// which opens into the menu of system actions.
namespace MorphingSystemMenu {

inline constexpr std::string_view productName = "Kestrovane";
inline constexpr std::string_view helpText = "Kestrovane menu";

struct Snapshot {
    bool isVisible = false; // the menu is open
    std::optional<LauncherCommand> contextCommand{};
    std::string statusMessage{};
    std::vector<LauncherAction> actions{};
    std::optional<std::string> selectedActionID{};
    std::optional<CommandExecutionFeedback> executionFeedback{};

    bool operator==(const Snapshot&) const = default;
};

struct Actions {
    // True when the details opened.
    std::function<bool(const LauncherCommand& command)> openTrackingDetails;
    std::function<void()> openMenu;
    std::function<void()> closeMenu;
    std::function<void(const LauncherAction& action)> selectAction;
    std::function<void(const LauncherAction& action)> executeAction;
};

// What the closed capsule shows: the run's feedback, else the footer's command
// with its short details, else the round menu button.
struct FeedbackLabel {
    CommandExecutionFeedback feedback;
    bool operator==(const FeedbackLabel&) const = default;
};
struct ContextCommandLabel {
    LauncherCommand command;
    std::vector<std::string> details;
    bool operator==(const ContextCommandLabel&) const = default;
};
struct MenuButtonLabel {
    bool operator==(const MenuButtonLabel&) const = default;
};
using ButtonLabel = std::variant<FeedbackLabel, ContextCommandLabel, MenuButtonLabel>;

[[nodiscard]] ButtonLabel buttonLabel(const Snapshot& snapshot);
// A plain accessory's text, then its items' texts, without empty ones; nothing for
// badges and activity.
[[nodiscard]] std::vector<std::string> contextDetails(const LauncherCommandAccessory& accessory);
// The capsule's glass: green after a success, red after a failure, else untinted.
[[nodiscard]] std::optional<IconColor> glassTint(const std::optional<CommandExecutionFeedback>& feedback);

// A press on the closed capsule: nothing while feedback shows; a tracking command's
// details when they open; else the menu.
void performButtonAction(const Snapshot& snapshot, const Actions& actions);
// A clicked row: highlights its action, then runs it.
void openRow(const Actions& actions, const LauncherAction& action);

[[nodiscard]] Snapshot makeSnapshot(const LauncherSceneSnapshot& snapshot);
[[nodiscard]] Actions makeActions(const LauncherSceneActions& actions);

} // namespace MorphingSystemMenu

} // namespace kestrovane
