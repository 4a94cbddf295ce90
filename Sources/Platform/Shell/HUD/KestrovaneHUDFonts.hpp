#pragma once

#include <QFont>

#include <string>
#include <utility>

namespace kestrovane {

// The heads-up view's two fonts, in the desktop's UI family: the title at 12
// pixels semibold, the subtitle at 11 regular. The width rule measures with them.
struct KestrovaneHUDFonts {
    [[nodiscard]] static QFont title();
    [[nodiscard]] static QFont subtitle();
    [[nodiscard]] static std::pair<double, double> measure(const std::string& title, const std::string& subtitle);
    // Whether the subtitle, wrapped as the view wraps it, takes at most its two lines
    // at `width`.
    [[nodiscard]] static bool subtitleFits(const std::string& subtitle, double width);
};

} // namespace kestrovane
