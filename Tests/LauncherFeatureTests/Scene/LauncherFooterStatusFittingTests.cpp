/*
 * Pins how a status title is shortened to fit: the part before the dash is cut and the reason
 * after it stays whole.
 */
#include "LauncherFeature/Scene/LauncherFooterStatusFitting.hpp"

#include "KestrovaneShared/Text/Text.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;

namespace {

// A line that holds `room` characters.
std::function<bool(const std::string&)> holding(std::size_t room) {
    // The room is captured by value because the returned function outlives this call.
    return [room](const std::string& text) { return text::graphemes(text).size() <= room; };
}

} // namespace

TEST(LauncherFooterStatusFittingTests, AFailureGivesUpItsLeadNeverItsReason) {
    struct Case {
        const char* title;
        std::size_t room;
        std::string shown;
    };
    // "Could not load… — fetch failed" is exactly 30 characters. At 10 even the shortest form, 16
    // long, does not fit and is returned anyway. A title without a dash stays unchanged.
    const std::vector<Case> cases = {
        {"Could not load the data — fetch failed", 40, "Could not load the data — fetch failed"},
        {"Could not load the data — fetch failed", 30, "Could not load… — fetch failed"},
        {"Could not load the data — fetch failed", 22, "Could… — fetch failed"},
        {"Could not load the data — fetch failed", 17, "C… — fetch failed"},
        {"Could not load the data — fetch failed", 10, "… — fetch failed"},
        {"Running a rather long command name", 10, "Running a rather long command name"},
        {"Ümlaut — ö", 6, "Ü… — ö"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LauncherFooterStatusFitting::fitted(c.title, holding(c.room)), c.shown)
            << c.title << " in " << c.room;
    }
}
