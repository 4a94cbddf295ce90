#include "ImportedJavaScriptRegistryTest.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// The tour's commands.
using ImportNativeJavaScriptRegistryTest = ImportedJavaScriptRegistryTest;

} // namespace

TEST_F(ImportNativeJavaScriptRegistryTest, AJavaScriptListFiltersAsTheUserTypesAndRunsItsRowActions) {
    EXPECT_EQ(titles("towns", ""), (std::vector<std::string>{"Bergen", "Oslo", "Tromsø", "Trondheim"}));
    EXPECT_EQ(titles("towns", "tro"), (std::vector<std::string>{"Tromsø", "Trondheim"}))
        << "the query reached the host";

    ASSERT_EQ(titles("fruit", std::nullopt).size(), 2U);
    EXPECT_EQ(rows[0].presentation().icon.tint, CommandIconTint::green) << "the icon's tint reaches the row";
    const auto ran = run(requestOf(rows[0]));
    ASSERT_TRUE(ran);
    EXPECT_EQ(copied, std::vector<std::string>{"Apple"});
}

// The weather command draws its detail in the host (its markdown is an expression,
// which no static translation reads);
// opening it presents that detail.
TEST_F(ImportNativeJavaScriptRegistryTest, ADetailDrawnByTheHostIsPresented) {
    const auto weather = opened("weather");
    ASSERT_TRUE(weather && weather->detail());
    EXPECT_EQ(rows[0].id(), "raycast-import-native:detail") << "the host's snapshot, not a static translation";
    EXPECT_NE(weather->detail()->text.find("A clear day."), std::string::npos) << weather->detail()->text;
}
