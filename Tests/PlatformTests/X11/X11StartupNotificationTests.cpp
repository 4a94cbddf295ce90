/*
 * Compares the remove messages built for two IDs: a plain one passes unchanged, while spaces,
 * quotes and backslashes gain a backslash.
 */
#include "Platform/X11/X11StartupNotification.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;

TEST(X11StartupNotificationTests, TheRemoveMessageQuotesSpacesQuotesAndBackslashes) {
    EXPECT_EQ(X11StartupNotification::removeMessage("kestrovane-4711-host_TIME123"),
              "remove: ID=kestrovane-4711-host_TIME123");
    EXPECT_EQ(X11StartupNotification::removeMessage(R"(a b"c\d)"), R"(remove: ID=a\ b\"c\\d)");
}
