/*
 * Checks that the last part of a path is found with trailing slashes ignored, while a path of
 * slashes alone gives a single "/" and an empty one stays empty.
 */
#include "KestrovaneShared/Text/LastPathComponent.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kestrovane;

TEST(LastPathComponentTests, NamesTheItemAsUsersReadItWithTheRootKept) {
    struct Case {
        std::string path;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"/docs/a.txt", "a.txt"},
        {"/docs/", "docs"},
        {"/docs//", "docs"},
        {"/", "/"},
        {"//", "/"},
        {"a", "a"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lastPathComponent(c.path), c.expected) << c.path;
    }
}
