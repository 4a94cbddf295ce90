/*
 * Checks that required closures are tested in the order given and that the error names the owner
 * and the missing closure.
 */
#include "KestrovaneShared/Callables/RequiredClosures.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace kestrovane;

TEST(RequiredClosuresTests, TheFirstMissingClosureIsNamed) {
    const std::function<void()> given = [] {};
    const std::function<void()> missing;
    EXPECT_NO_THROW(requireClosures("Owner", {{"given", bool(given)}}));
    try {
        // Two entries are empty, so the message shows that the first one is reported.
        requireClosures("Owner", {{"given", bool(given)}, {"missing", bool(missing)}, {"other", false}});
        FAIL() << "an empty closure was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Owner was built without its \"missing\" closure.");
    }
}
