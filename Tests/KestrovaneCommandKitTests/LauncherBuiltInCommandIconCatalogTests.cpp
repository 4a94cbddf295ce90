/*
 * Pins the symbol and tint of five built-in command icons in one table-driven test.
 */
#include "KestrovaneCommandKit/LauncherBuiltInCommandIconCatalog.hpp"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using namespace kestrovane;

TEST(LauncherBuiltInCommandIconCatalogTests, BuiltInCommandIconsCarrySymbolAndTintOnly) {
    const std::vector<std::tuple<LauncherCommandIcon, const char*, CommandIconTint>> cases = {
        {LauncherBuiltInCommandIconCatalog::store, "storefront.fill", CommandIconTint::red},
        {LauncherBuiltInCommandIconCatalog::schedule, "calendar", CommandIconTint::magenta},
        {LauncherBuiltInCommandIconCatalog::clipboardHistory, "doc.on.clipboard", CommandIconTint::blue},
        {LauncherBuiltInCommandIconCatalog::camera, "camera.fill", CommandIconTint::blue},
        {LauncherBuiltInCommandIconCatalog::confetti, "party.popper.fill", CommandIconTint::magenta},
    };
    for (const auto& [icon, symbol, tint] : cases) {
        // Whole icons are compared, so a field left unnamed here must hold its default in the
        // catalog too if it takes part in equality. The symbol is printed on failure to tell the
        // rows apart.
        EXPECT_EQ(icon, (LauncherCommandIcon{.systemImage = symbol, .tint = tint})) << symbol;
    }
}
