/*
 * Gathers a burst of folder events into one call of changed_: each event replaces the pending
 * timer, so with events at 0, 100 and 300 ms the call comes at about 700 ms.
 */
#include "StoreFeature/StoreImportsFollower.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Files/FolderWatcher.hpp"

namespace kestrovane {

StoreImportsFollower::StoreImportsFollower(FolderWatcher& watcher, MainExecutor& main,
                                           const std::filesystem::path& importsRoot, std::function<void()> changed)
    : main_(main), changed_(std::move(changed)) {
    watcher.watch({importsRoot.string()}, weakFactory_.bind(&StoreImportsFollower::entriesChanged));
}

void StoreImportsFollower::entriesChanged() {
    pending_.reset(main_.postAfter(quietPeriod, weakFactory_.bind([](StoreImportsFollower& self) {
        self.pending_.cancel();
        self.changed_();
    })));
}

} // namespace kestrovane
