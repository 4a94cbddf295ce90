/*
 * Checks that makeUuidString gives distinct random UUIDs already in the form canonicalUuidString
 * returns, and that the latter yields nothing for malformed text.
 */
#include "KestrovaneShared/Text/RegularExpression.hpp"
#include "KestrovaneShared/Text/Uuid.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace kestrovane;

TEST(UuidTests, RandomUuidsAreUpperCaseVersionFourAndDistinct) {
    // The 4 is the version, and the 8, 9, A or B opening the fourth group is the variant. matches
    // covers the whole text, so the pattern needs no anchors.
    const RegularExpression shape("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
    std::set<std::string> seen;
    for (int index = 0; index < 200; ++index) {
        const auto uuid = makeUuidString();
        EXPECT_TRUE(shape.matches(uuid).value()) << uuid;
        EXPECT_EQ(canonicalUuidString(uuid), uuid);
        seen.insert(uuid);
    }
    EXPECT_EQ(seen.size(), 200U);
}

TEST(UuidTests, CanonicalFormUpperCasesValidTextAndRejectsTheRest) {
    EXPECT_EQ(canonicalUuidString("e621e1f8-c36c-495a-93fc-0c247a3e6e5f"), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    // The texts with G and with an underscore have the right length of 36, so a length check alone
    // isn't enough.
    for (const char* text : {"", "E621E1F8C36C495A93FC0C247A3E6E5F", "E621E1F8-C36C-495A-93FC-0C247A3E6E5",
                             "{E621E1F8-C36C-495A-93FC-0C247A3E6E5}", "G621E1F8-C36C-495A-93FC-0C247A3E6E5F",
                             "E621E1F8-C36C-495A-93FC_0C247A3E6E5F", "E621E1F8-C36C-495A-93FC-0C247A3E6E5F "}) {
        EXPECT_EQ(canonicalUuidString(text), std::nullopt) << text;
    }
}
