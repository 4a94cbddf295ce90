#pragma once

#include "StoreFeature/Import/RaycastImportLock.hpp"

namespace kestrovane {

// The whole-import lock as an advisory flock on "<imports folder>/.import.lock",
// which every process importing takes.
class LiveRaycastImportLock final : public RaycastImportLock {
public:
    // The lock file of the imports folder `importsFolder`.
    [[nodiscard]] static std::filesystem::path lockFile(const std::filesystem::path& importsFolder);

    [[nodiscard]] std::unique_ptr<Hold> acquire(const std::filesystem::path& importsFolder) const override;
    [[nodiscard]] std::pair<Attempt, std::unique_ptr<Hold>>
    tryAcquire(const std::filesystem::path& importsFolder) const override;
};

} // namespace kestrovane
