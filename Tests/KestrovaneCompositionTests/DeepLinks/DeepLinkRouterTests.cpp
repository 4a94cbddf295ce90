#include "KestrovaneComposition/DeepLinks/DeepLinkRouter.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using Destination = KestrovaneDeepLinkDestination;

TEST(DeepLinkRouterTests, ReadsEachURLOfADeliveryInOrder) {
    struct Case {
        std::vector<std::string> urls;
        std::vector<Destination> expected;
    };
    const std::vector<Case> cases = {
        {{"kestrovane://settings", "kestrovane://launcher"}, {Destination::settings, Destination::launcher}},
        {{"kestrovane://launcher/some/path?query=1#top"}, {Destination::launcher}},
        {{"kestrovane://user@launcher:80"}, {Destination::launcher}},
        {{"kestrovane://launcher", "kestrovane://launcher"}, {Destination::launcher, Destination::launcher}},
        {{"kestrovane://Launcher", "kestrovane:launcher", "KESTROVANE://launcher", "https://launcher",
          "kestrovane://other", "kestrovane://", "launcher", "", "kestrovane://settings"},
         {Destination::settings}},
        {{}, {}},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(DeepLinkRouter::destinations(item.urls), item.expected);
    }
}
