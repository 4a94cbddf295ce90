#pragma once

#include "../Import/SystemJavaScriptBuild.hpp"
#include "../NativeExtensions/NativeExtensionTestSupport.hpp"
#include "KestrovaneShared/Async/WorkerPool.hpp"
#include "Platform/Store/JavaScript/LiveGenericJSRuntimeClient.hpp"
#include "Platform/Store/LiveStoreFileSystem.hpp"
#include "StoreFeature/JavaScript/GenericJSRuntimeClient.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

namespace kestrovane::test {

// The "javascript-tour" fixture extension (or the one `extensionFolder` names),
// imported and bundled by the import service with the system's esbuild, and the
// bridge's live client that runs its commands in the host this build produced.
class JavaScriptTourTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists("/usr/bin/node") || !std::filesystem::exists("/usr/bin/esbuild")) {
            GTEST_SKIP() << "Node.js or esbuild is not installed (scripts/install-deps installs them)";
        }
        ASSERT_TRUE(std::filesystem::exists(KESTROVANE_BUILT_HOST_SCRIPT)) << "build the GenericJSHost target";
        std::signal(SIGPIPE, SIG_IGN); // as the application does
        buildWithSystemEsbuild(rig, rig.base.temporary.path() / "npm-record");
        rig.hostScript = std::filesystem::path(KESTROVANE_BUILT_HOST_SCRIPT);
        imported = rig.service().importExtension(rig.copiedPackage(extensionFolder).string(), CancellationToken());
    }

    std::filesystem::path extensionFolder = KESTROVANE_TOUR_EXTENSION;
    ImportServiceRig rig;
    StoreInstalledExtension imported;
    FakeClock clock;
    WaitingExecutor main{clock};
    ThreadWorkerPool workers{1};
    LiveStoreFileSystem fileSystem;
    GenericJSRuntimeClient client = liveGenericJSRuntimeClient(main, workers, fileSystem);
};

} // namespace kestrovane::test
