#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"

#include <chrono>
#include <filesystem>
#include <functional>

namespace kestrovane {

class FolderWatcher;
class MainExecutor;

// Follows the folder that holds the imported extensions, whatever changes it: an
// import by another process (the command line), a removal or an update. An import
// moves folders in bursts (the old one aside, the new one in, the old one gone), so
// `changed` runs once its entries have been quiet for a moment. Main thread only.
class StoreImportsFollower {
public:
    static constexpr std::chrono::milliseconds quietPeriod{400};

    StoreImportsFollower(FolderWatcher& watcher, MainExecutor& main, const std::filesystem::path& importsRoot,
                         std::function<void()> changed);
    StoreImportsFollower(const StoreImportsFollower&) = delete;
    StoreImportsFollower& operator=(const StoreImportsFollower&) = delete;

private:
    void entriesChanged();

    MainExecutor& main_;
    std::function<void()> changed_;
    ScopedCancellation pending_;
    WeakReferenceFactory<StoreImportsFollower> weakFactory_{*this};
};

} // namespace kestrovane
