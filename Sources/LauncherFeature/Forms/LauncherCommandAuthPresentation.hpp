#pragma once

#include "LauncherFeature/Scene/LauncherSurfaceStack.hpp"

#include <optional>
#include <string>

namespace kestrovane {

struct CommandAuthDocument;

// What the account-connection panel and its icon pair derive from the document
// and the reveal state.
namespace LauncherCommandAuthPresentation {

// The provider's icon file, else the extension's; none when neither is given.
[[nodiscard]] std::optional<std::string> iconPath(const CommandAuthDocument& document);
// Only with both a title and an action.
[[nodiscard]] bool hasSecondaryButton(const CommandAuthDocument& document);

// Diameters in points; the pair's frame is 132 by 76.
inline constexpr double providerIconSize = 72;
inline constexpr double applicationIconSize = 54;

// Offsets in points along x; every change of the reveal state animates with
// `revealAnimation`.
struct IconPairPlacement {
    double providerOffset = 0;
    double providerScale = 1;
    double applicationOffset = 0;
    double applicationScale = 1;
    double applicationOpacity = 1;

    bool operator==(const IconPairPlacement&) const = default;
};

[[nodiscard]] IconPairPlacement iconPairPlacement(bool didRevealKestrovane);

// Where the panel's two blocks lie in its height: the icons, texts and primary button
// (`contentHeight`) from `contentY`, and the secondary button with `footerGap` points
// under it. The content is centred above the secondary button with at least
// `buttonGap` between them; where the panel is short, the footer gap gives way down to
// what clears the launcher's own footer, then the content's top gap.
struct VerticalPlacement {
    double contentY = 0;
    double footerGap = 0;

    bool operator==(const VerticalPlacement&) const = default;
};

inline constexpr double buttonGap = 23;

[[nodiscard]] VerticalPlacement verticalPlacement(double height, double contentHeight, double secondaryHeight);

inline constexpr LauncherSurfaceStackPolicy::Spring revealAnimation{
    .response = 0.44, .dampingFraction = 0.86, .blendDuration = 0};

} // namespace LauncherCommandAuthPresentation
} // namespace kestrovane
