#pragma once

#include "StoreFeature/Import/RaycastImportLock.hpp"
#include "Support/Store/InMemoryPathLocks.hpp"

namespace kestrovane::test {

// The whole-import lock of tests, held inside the process; the imports folder
// is looked for and created on disk as the lock's rules say.
class InMemoryRaycastImportLock final : public RaycastImportLock {
public:
    [[nodiscard]] std::unique_ptr<Hold> acquire(const std::filesystem::path& importsFolder) const override;
    [[nodiscard]] std::pair<Attempt, std::unique_ptr<Hold>>
    tryAcquire(const std::filesystem::path& importsFolder) const override;

private:
    std::shared_ptr<InMemoryPathLocks> locks_ = std::make_shared<InMemoryPathLocks>();
};

} // namespace kestrovane::test
