#pragma once

#include "OnboardingFeature/ShortcutSetupValues.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

class ShortcutSetupModel;

// What a button of the setup's action area does.
enum class ShortcutSetupAction { showSystemSettings, enableGuidedSetup, check, close };

enum class ShortcutSetupButtonStyle {
    // Full width on the onboarding gradient.
    primary,
    // Bordered, large, full width.
    bordered,
    // Text only.
    plain,
    // Text only, small and secondary: "I’ll do this later".
    later,
};

struct ShortcutSetupButton {
    std::string title;
    ShortcutSetupAction action = ShortcutSetupAction::close;
    ShortcutSetupButtonStyle style = ShortcutSetupButtonStyle::primary;
    bool operator==(const ShortcutSetupButton&) const = default;
};

// One step of the indicator: "✓" for a step done, else its number; an upcoming step is dimmed.
struct ShortcutSetupStepBadge {
    std::string title;
    std::string badge;
    bool isUpcoming = false;
    bool operator==(const ShortcutSetupStepBadge&) const = default;
};

// Everything one page of the setup shows, from the model's stage, error and pointing flag.
struct ShortcutSetupPage {
    // "introduction", "permissionRequired", "checking", "unavailable", "ready", "confirmed" or "guide".
    std::string kind;
    std::string titleFirstLine;
    std::string titleSecondLine;
    // The introduction's tag line, or the checking page's progress text.
    std::string lead;
    std::string body;
    // The permission page's second paragraph.
    std::string note;
    // The instruction card of a guide page.
    std::string cardCaption;
    std::string cardTitle;
    std::string cardBody;
    // "Bring Settings forward to see the arrow.", only while the arrow does not point.
    std::string cardHint;
    std::optional<std::string> error;
    // The stage's buttons, then "I’ll do this later" except once confirmed.
    std::vector<ShortcutSetupButton> buttons;
    std::vector<ShortcutSetupStepBadge> steps;
    std::string stepAccessibilityLabel;
    ShortcutSetupPanelSize size;

    bool operator==(const ShortcutSetupPage&) const = default;

    // The introduction says what "Set up keyboard shortcut" does on `route`; without a
    // guide (`unguidedHotKey`) the instruction pages say what to do on the desktop, and
    // offer its keyboard settings only where it has them.
    [[nodiscard]] static ShortcutSetupPage of(const ShortcutSetupStage& stage,
                                              const std::optional<std::string>& settingsError, bool isPointing,
                                              ShortcutSetupRoute route = ShortcutSetupRoute::launcherHotKey,
                                              bool hasKeyboardSettings = true);
    [[nodiscard]] static ShortcutSetupPage of(const ShortcutSetupModel& model);
};

} // namespace kestrovane
