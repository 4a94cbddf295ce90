#pragma once

#include "LauncherFeature/Scene/LauncherSceneActions.hpp"
#include "LauncherFeature/Scene/LauncherTextMeasurer.hpp"

#include <string_view>

namespace kestrovane {

struct LauncherAction;
struct LauncherActionPaletteSnapshot;

// The floating card of secondary actions: its width and what a click on a row does.
namespace ActionPaletteView {

inline constexpr std::string_view searchPlaceholder = "Search for actions...";
inline constexpr LauncherFont titleFont{.size = 14, .weight = LauncherFontWeight::regular};
inline constexpr LauncherFont captionFont{.size = 12, .weight = LauncherFontWeight::regular};
inline constexpr LauncherFont searchFont{.size = 15, .weight = LauncherFontWeight::regular};

// Wide enough for the context title, the placeholder and every offered action
// with its key caps, between 292 and 380 points and never wider than the panel
// allows. It reads all actions, not the filtered ones, so typing never resizes the card.
[[nodiscard]] double preferredWidth(const LauncherActionPaletteSnapshot& snapshot, double maxAvailableWidth,
                                    const LauncherTextMeasurer& measurer);

// A clicked row: selects the action, then runs it.
void open(const LauncherSceneActions::Menus& actions, const LauncherAction& action);

} // namespace ActionPaletteView

} // namespace kestrovane
