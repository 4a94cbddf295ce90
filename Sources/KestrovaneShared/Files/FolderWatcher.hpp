#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kestrovane {

// Tells when what folders hold changes. Main thread only.
class FolderWatcher {
public:
    virtual ~FolderWatcher() = default;

    // From now on calls `changed` on the main thread whenever an entry of one of
    // `folders`, or of a folder below one, is added, removed or renamed, and when
    // one of `folders` comes into being or goes. Replaces the previous watch.
    virtual void watch(std::vector<std::string> folders, std::function<void()> changed) = 0;
};

} // namespace kestrovane
