#pragma once

#include "JavaScriptToolStubs.hpp"
#include "Platform/Processes/PosixProcessExecutor.hpp"
#include "StoreFeatureTests/Import/ImportServiceRig.hpp"

#include <filesystem>

namespace kestrovane::test {

// Makes `rig` build JavaScript with the machine's esbuild and a stand-in npm that
// writes what it was asked to `npmRecord`.
inline void buildWithSystemEsbuild(ImportServiceRig& rig, const std::filesystem::path& npmRecord) {
    const auto& temporary = rig.base.temporary.path();
    writeRecordingNpm(temporary / "bin" / "npm", npmRecord);
    rig.process = RaycastJavaScriptBuildProcessClient::live(
        liveProcessExecutor(), rig.base.fileSystem, std::nullopt,
        {.systemFolders = {temporary / "bin", "/usr/bin"}, .home = temporary});
}

} // namespace kestrovane::test
