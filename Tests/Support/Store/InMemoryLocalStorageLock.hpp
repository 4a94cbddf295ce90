#pragma once

#include "StoreFeature/Runtimes/LocalStorageLock.hpp"
#include "Support/Store/InMemoryPathLocks.hpp"

namespace kestrovane::test {

// The local-storage lock of tests, held inside the process: a second holder
// waits for the first.
class InMemoryLocalStorageLock final : public LocalStorageLock {
public:
    [[nodiscard]] std::unique_ptr<Hold> acquire(const std::filesystem::path& storageFile) const override;

private:
    std::shared_ptr<InMemoryPathLocks> locks_ = std::make_shared<InMemoryPathLocks>();
};

} // namespace kestrovane::test
