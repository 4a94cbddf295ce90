#pragma once

namespace kestrovane {

struct LauncherFooterActionSnapshot;

// Where the footer's two capsules may reach, so that neither runs into the other.
namespace LauncherFooterLayout {

// The row's padding at either side, and the room kept between the capsules.
inline constexpr double edgePadding = 12;
inline constexpr double bottomPadding = 10;
inline constexpr double capsuleGap = 12;
inline constexpr double maximumStatusWidth = 390;

// The room the system-menu capsule has in a footer `footerWidth` wide, left of the
// actions capsule (`trailingWidth`, 0 while it is hidden).
[[nodiscard]] double leadingWidth(double footerWidth, double trailingWidth);

// The width of the capsule's status title (a run's feedback or the footer's command)
// in a capsule of at most `leadingWidth`, beside `chromeWidth` of the capsule's own
// padding and icon and `detailsWidth` of the details after the title: the status line,
// title and details, is at most 390 wide.
[[nodiscard]] double statusTitleWidth(double leadingWidth, double chromeWidth, double detailsWidth);

// The top of the taller closed capsule, the system menu's (`leadingHeight`) or the
// actions' (`trailingHeight`), in a footer `footerHeight` high: the list draws no row
// below it, where the capsules' texts are.
[[nodiscard]] double capsulesTop(double footerHeight, double leadingHeight, double trailingHeight);

// The collapsed actions capsule shows while Return has something to do and the
// system menu is closed.
[[nodiscard]] bool showsActionsButton(const LauncherFooterActionSnapshot& actions, bool isSystemMenuVisible);

} // namespace LauncherFooterLayout

} // namespace kestrovane
