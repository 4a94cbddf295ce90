#include "StoreFeature/StoreImportsFollower.hpp"

#include "Support/InMemoryFolderWatcher.hpp"
#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

#include <memory>

using namespace kestrovane;
using namespace std::chrono_literals;

// A burst of changes to the imports folder is followed once, when it has been quiet.
TEST(StoreImportsFollowerTests, ABurstOfChangesIsFollowedOnceItIsQuiet) {
    FakeClock clock;
    ManualExecutor main{clock};
    InMemoryFolderWatcher watcher;
    int follows = 0;
    auto follower = std::make_unique<StoreImportsFollower>(watcher, main, "/home/al/.kestrovane/raycast-imports",
                                                           [&follows] { ++follows; });
    EXPECT_EQ(watcher.folders(), std::vector<std::string>{"/home/al/.kestrovane/raycast-imports"});

    watcher.reportChange(); // the old folder aside
    main.advance(StoreImportsFollower::quietPeriod - 1ms);
    watcher.reportChange(); // the new one in
    main.advance(StoreImportsFollower::quietPeriod - 1ms);
    EXPECT_EQ(follows, 0) << "still changing";
    main.advance(1ms);
    EXPECT_EQ(follows, 1);
    main.advance(10 * StoreImportsFollower::quietPeriod);
    EXPECT_EQ(follows, 1);

    watcher.reportChange(); // a removal, later
    main.advance(StoreImportsFollower::quietPeriod);
    EXPECT_EQ(follows, 2);

    watcher.reportChange();
    follower.reset(); // gone before the folder was quiet: nothing follows
    main.advance(StoreImportsFollower::quietPeriod);
    EXPECT_EQ(follows, 2);
}
