/*
 * Decides how the footer draws a command's icon and which chip stands for a run's phase. The tile
 * and the symbol on it are chosen by separate functions that test the same two things: whether the
 * command opens the schedule and whether its icon has a tint. With neither, both take the
 * category's fallback colour. A change to one function's cases therefore needs a look at the
 * other, or the symbol may no longer stand out on its tile.
 */
#include "LauncherFeature/Scene/FooterContextIcon.hpp"

#include "KestrovaneCommandKit/LauncherCommand.hpp"

namespace kestrovane {

namespace {

bool opensSchedule(const LauncherCommand& command) {
    return command.execution().action.is<CommandAction::OpenSchedule>();
}

IconColor white() {
    return {SRGBColor{1, 1, 1, 1}, 1};
}

} // namespace

std::string FooterContextIcon::iconLoadKey(const LauncherCommand& command) {
    std::string path;
    if (const auto& localPath = command.presentation().icon.localPath) {
        path = *localPath;
    } else if (const auto* launch = command.execution().action.as<CommandAction::LaunchApplication>()) {
        path = launch->path;
    }
    // The separator keeps id "a" with path "bc" apart from id "ab" with path "c", which would
    // otherwise give the same key.
    return command.id() + '\x1F' + path;
}

// The switch has no default, so a compiler that checks enum switches can point out a new category;
// until it gets a case, the last return makes it blue.
SystemColor FooterContextIcon::fallbackTint(CommandCategory category) {
    switch (category) {
    case CommandCategory::calculator:
        return SystemColor::orange;
    case CommandCategory::weather:
    case CommandCategory::applications:
        return SystemColor::cyan;
    case CommandCategory::tracking:
    case CommandCategory::calendarEvents:
        return SystemColor::purple;
    case CommandCategory::clipboard:
    case CommandCategory::system:
        return SystemColor::gray;
    case CommandCategory::extensions:
        return SystemColor::green;
    case CommandCategory::fileSearch:
        return SystemColor::indigo;
    case CommandCategory::translation:
    case CommandCategory::suggestions:
        return SystemColor::blue;
    }
    return SystemColor::blue;
}

IconGradient FooterContextIcon::tileGradient(const LauncherCommand& command) {
    // Tested before the tint, so a schedule command keeps its purple tile even when its icon has a
    // tint.
    if (opensSchedule(command)) {
        return {{IconColor{SRGBColor{0.75, 0.18, 0.84, 1}, 1}, IconColor{SRGBColor{0.54, 0.14, 0.76, 1}, 1}},
                IconGradient::Direction::leadingToTrailing};
    }
    if (const auto& tint = command.presentation().icon.tint) {
        // The qualified name reaches the enclosing namespace's function, which takes a tint; a
        // plain name would be looked up in FooterContextIcon first.
        return kestrovane::tileGradient(*tint);
    }
    const IconColor fallback{fallbackTint(command.identity().category), 1};
    return {{fallback.withOpacity(0.22), fallback.withOpacity(0.16)},
            IconGradient::Direction::topLeadingToBottomTrailing};
}

FooterContextIcon::SymbolStyle FooterContextIcon::symbolStyle(const LauncherCommand& command) {
    const auto& icon = command.presentation().icon;
    const bool isTinted = icon.tint.has_value();
    // White goes on the strong tint or schedule tile, while the faint fallback tile gets a symbol
    // in the same colour at full opacity. The shadow depends on the tint alone, so an untinted
    // schedule icon is white without one.
    return {
        .weight = icon.systemImage == "doc.on.clipboard" ? LauncherFontWeight::medium : LauncherFontWeight::semibold,
        .color = isTinted || opensSchedule(command) ? white() : IconColor{fallbackTint(command.identity().category), 1},
        .shadowOpacity = isTinted ? 0.24 : 0,
    };
}

ExecutionFeedbackIndicator::Chip ExecutionFeedbackIndicator::chip(CommandExecutionFeedback::Phase phase) {
    switch (phase) {
    case CommandExecutionFeedback::Phase::running:
        return Chip::progressIndicator;
    case CommandExecutionFeedback::Phase::success:
        return Chip::successDot;
    case CommandExecutionFeedback::Phase::failure:
        return Chip::failureSymbol;
    }
    // A phase outside the enum counts as still running.
    return Chip::progressIndicator;
}

} // namespace kestrovane
