#include "Platform/Files/XdgTrash.hpp"
#include "Platform/Store/LiveStoreFileSystem.hpp"
#include "Platform/Store/Runtimes/LiveExtensionRuntimeURLOpenClient.hpp"
#include "Platform/Store/Runtimes/LiveRaycastStaticSurfaceEffectClient.hpp"
#include "PlatformTests/Workspace/DesktopFakes.hpp"
#include "StoreFeature/Runtimes/ExtensionRuntimeOutsideTarget.hpp"
#include "StoreFeature/Runtimes/RaycastStaticSurfaceEffectClient.hpp"
#include "Support/ScopedEnvironment.hpp"
#include "Support/TemporaryDirectory.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using namespace kestrovane;
using namespace kestrovane::test;
namespace fs = std::filesystem;

namespace {

// A home folder holding a document, a folder, a program and a launcher entry.
struct OutsideTargets {
    TemporaryDirectory home;
    ScopedEnvironment homeVariable{"HOME", home.path().string()};
    std::string document = (home.path() / "notes.txt").string();
    std::string program = (home.path() / "run.sh").string();
    std::string launcher = (home.path() / "evil.desktop").string();

    OutsideTargets() {
        writeFile(document, "notes");
        writeFile(program, "#!/bin/sh\n");
        fs::permissions(program, fs::perms::owner_exec, fs::perm_options::add);
        writeFile(launcher, "[Desktop Entry]\nType=Application\nExec=true\n");
        fs::create_directories(home.path() / "folder");
    }
};

} // namespace

TEST(ExtensionRuntimeOutsideTarget, OpensOnlyWebAndMailAddressesAndPlainFilesAndFolders) {
    const OutsideTargets targets;
    const auto home = targets.home.path().string();
    const struct {
        std::string text;
        std::optional<std::string> opened;
    } cases[] = {
        {"https://example.com/a?b=c", "https://example.com/a?b=c"},
        {"HTTP://example.com", "HTTP://example.com"},
        {"mailto:someone@example.com", "mailto:someone@example.com"},
        {"file://" + targets.document, std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"ftp://example.com", std::nullopt},
        {"~/notes.txt", targets.document},
        {targets.document, targets.document},
        {"~/folder", home + "/folder"},
        {targets.program, std::nullopt},
        {targets.launcher, std::nullopt},
        {"~/missing.txt", std::nullopt},
        {"notes.txt", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, opened] : cases) {
        EXPECT_EQ(openableOutsideTarget(text), opened) << text;
    }
}

TEST(RaycastStaticSurfaceEffectClient, OpensRevealsAndPreviewsThroughTheWorkspace) {
    const OutsideTargets targets;
    RecordingWorkspace workspace;
    const LiveStoreFileSystem fileSystem;
    const auto effects = liveRaycastStaticSurfaceEffectClient(workspace, fileSystem);

    EXPECT_TRUE(effects.open("mailto:a@example.com"));
    EXPECT_TRUE(effects.open("~/notes.txt"));
    EXPECT_FALSE(effects.open("javascript:alert(1)"));
    EXPECT_FALSE(effects.open(targets.program));
    effects.reveal("~/folder");
    EXPECT_TRUE(effects.quickLook("~/notes.txt"));
    EXPECT_FALSE(effects.quickLook(targets.launcher));
    workspace.opens = false;
    EXPECT_FALSE(effects.open("https://example.com"));
    EXPECT_EQ(workspace.calls, (std::vector<std::string>{"open mailto:a@example.com", "open " + targets.document,
                                                         "reveal " + targets.home.path().string() + "/folder",
                                                         "preview " + targets.document, "open https://example.com"}));
}

TEST(RaycastStaticSurfaceEffectClient, TrashesIntoTheUsersTrashAndReportsWhatCouldNotBeTrashed) {
    const OutsideTargets targets;
    const ScopedEnvironment dataHome("XDG_DATA_HOME", (targets.home.path() / "data").string());
    RecordingWorkspace workspace;
    const LiveStoreFileSystem fileSystem;
    const auto effects = liveRaycastStaticSurfaceEffectClient(workspace, fileSystem);

    effects.trash("~/notes.txt");
    EXPECT_FALSE(fs::exists(targets.document));
    EXPECT_TRUE(fs::exists(targets.home.path() / "data/Trash/files/notes.txt"));
    EXPECT_THROW(effects.trash("~/missing.txt"), TrashError);
}

TEST(LiveExtensionRuntimeURLOpenClient, FindsTheNamedApplicationOrLeavesTheAddressToTheDefaultHandler) {
    const OutsideTargets targets;
    const auto entry = (targets.home.path() / "org.example.Browser.desktop").string();
    writeFile(entry, "[Desktop Entry]\nType=Application\nName=Browser\nExec=browser %u\n");
    RecordingWorkspace workspace;
    workspace.installed = {{"org.example.Mail", "/apps/org.example.Mail.desktop"}};
    DesktopApplication browser;
    browser.name = "Web Browser";
    browser.path = "/apps/web.desktop";
    const auto client = liveExtensionRuntimeURLOpenClient(workspace, [browser] { return std::vector{browser}; });

    const struct {
        std::string url;
        std::optional<std::string> application;
        bool answer;
        std::vector<std::string> calls;
    } cases[] = {
        {"https://a.example", std::nullopt, true, {"open https://a.example"}},
        {"https://a.example", "", true, {"open https://a.example"}},
        {"https://a.example", entry, true, {"launch " + entry + " https://a.example"}},
        {"mailto:x@example.com",
         "org.example.Mail",
         true,
         {"launch /apps/org.example.Mail.desktop mailto:x@example.com"}},
        {"https://a.example", "web BROWSER", true, {"launch /apps/web.desktop https://a.example"}},
        {"https://a.example", "/nowhere/app.desktop", true, {"open https://a.example"}},
        {"https://a.example", "Nothing", true, {"open https://a.example"}},
        {"javascript:alert(1)", "web browser", false, {}},
        {"file:///etc/passwd", std::nullopt, false, {}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.url + " in " + testCase.application.value_or("(none)"));
        workspace.calls.clear();
        EXPECT_EQ(client.open(testCase.url, testCase.application), testCase.answer);
        EXPECT_EQ(workspace.calls, testCase.calls);
    }
    workspace.opens = false;
    EXPECT_FALSE(client.open("https://a.example", std::nullopt));
}
