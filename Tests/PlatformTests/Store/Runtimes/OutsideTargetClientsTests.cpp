/*
 * Checks which targets an extension may open outside the launcher and how the live clients hand
 * them to the desktop. OutsideTargets supplies a temporary HOME with real files, and DesktopRig a
 * workspace that records calls instead of starting programs. The effects answer through a
 * callback, so the tests settle the executor and the worker pool before reading an answer.
 * Comparing the recorded calls afterwards shows that a refused target did not get as far as the
 * workspace.
 */
#include "Platform/Files/XdgTrash.hpp"
#include "Platform/Store/LiveStoreFileSystem.hpp"
#include "Platform/Store/Runtimes/LiveExtensionRuntimeURLOpenClient.hpp"
#include "Platform/Store/Runtimes/LiveRaycastStaticSurfaceEffectClient.hpp"
#include "PlatformTests/Workspace/DesktopFakes.hpp"
#include "StoreFeature/Runtimes/ExtensionRuntimeOutsideTarget.hpp"
#include "StoreFeature/Runtimes/RaycastStaticSurfaceEffectClient.hpp"
#include "Support/ManualExecutor.hpp"
#include "Support/ScopedEnvironment.hpp"
#include "Support/Settle.hpp"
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
    // Declared first because the members below build their values from its path, and HOME has to
    // point there before a test expands "~".
    TemporaryDirectory home;
    ScopedEnvironment homeVariable{"HOME", home.path().string()};
    std::string document = (home.path() / "notes.txt").string();
    std::string program = (home.path() / "run.sh").string();
    std::string launcher = (home.path() / "evil.desktop").string();

    OutsideTargets() {
        writeFile(document, "notes");
        writeFile(program, "#!/bin/sh\n");
        // The execute permission is what sets this file apart from the plain document, which is
        // openable.
        fs::permissions(program, fs::perms::owner_exec, fs::perm_options::add);
        writeFile(launcher, "[Desktop Entry]\nType=Application\nExec=true\n");
        fs::create_directories(home.path() / "folder");
    }
};

// The recording desktop behind the openers' watch, on the test's executor and pool.
struct DesktopRig {
    FakeClock clock;
    ManualExecutor main{clock};
    ManualWorkerPool pool;
    RecordingWorkspace workspace;

    [[nodiscard]] OpenerWatch openers() { return {workspace, main, pool, {}}; }
    void settle() { kestrovane::test::settle(main, pool); }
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

TEST(RaycastStaticSurfaceEffectClient, OpensRevealsAndPreviewsThroughTheWorkspaceAndSaysWhyNot) {
    const OutsideTargets targets;
    DesktopRig desktop;
    const LiveStoreFileSystem fileSystem;
    const auto effects = liveRaycastStaticSurfaceEffectClient(desktop.openers(), fileSystem);
    const auto answer = [&desktop](auto effect, const std::string& target) {
        // The outer optional tells whether the callback ran, the inner one whether it reported a
        // failure. Success is therefore an empty inner value, and a callback that did not run
        // shows up as "(no answer)" instead of passing for success.
        std::optional<std::optional<std::string>> answered;
        effect(target, [&answered](std::optional<std::string> failure) { answered = failure; });
        // The answer may depend on work queued on the executor or the pool, which runs only when
        // the test drives it.
        desktop.settle();
        return answered.value_or("(no answer)");
    };

    const std::string refusal = ": extensions may open only web and email addresses and existing files.";
    EXPECT_EQ(answer(effects.open, "mailto:a@example.com"), std::nullopt);
    EXPECT_EQ(answer(effects.open, "~/notes.txt"), std::nullopt);
    EXPECT_EQ(answer(effects.open, "javascript:alert(1)"), "Could not open javascript:alert(1)" + refusal);
    EXPECT_EQ(answer(effects.open, targets.program), "Could not open " + targets.program + refusal);
    EXPECT_EQ(answer(effects.reveal, "~/folder"), std::nullopt);
    EXPECT_EQ(answer(effects.quickLook, "~/notes.txt"), std::nullopt);
    EXPECT_EQ(answer(effects.quickLook, targets.launcher), "Could not open " + targets.launcher + refusal);
    // From here on the opener itself fails. The preview is still attempted, so it appears a second
    // time in the calls below, but now its message reaches the caller.
    desktop.workspace.openerFailure = "No application is set to open plain text files.";
    EXPECT_EQ(answer(effects.quickLook, "~/notes.txt"), "No application is set to open plain text files.");
    // Now the workspace cannot start anything, and each effect has its own wording for that.
    // `openerFailure` is still set, yet the answers below are the ones for a program that did not
    // start.
    desktop.workspace.opens = false;
    EXPECT_EQ(answer(effects.open, "https://example.com"),
              "Could not open https://example.com. The program \"xdg-open\" was not found.");
    EXPECT_EQ(answer(effects.reveal, "~/folder"), "No file manager is installed to show this file.");
    // Seven calls for ten effects: the script, the launcher entry and the javascript address were
    // refused before the workspace was asked. Paths arrive with "~" already expanded.
    EXPECT_EQ(
        desktop.workspace.calls,
        (std::vector<std::string>{"open mailto:a@example.com", "open " + targets.document,
                                  "reveal " + targets.home.path().string() + "/folder", "preview " + targets.document,
                                  "preview " + targets.document, "open https://example.com",
                                  "reveal " + targets.home.path().string() + "/folder"}));
}

TEST(RaycastStaticSurfaceEffectClient, TrashesIntoTheUsersTrashAndReportsWhatCouldNotBeTrashed) {
    const OutsideTargets targets;
    // Points the trash into the temporary folder, so the test does not fill the trash of whoever
    // runs it.
    const ScopedEnvironment dataHome("XDG_DATA_HOME", (targets.home.path() / "data").string());
    DesktopRig desktop;
    const LiveStoreFileSystem fileSystem;
    const auto effects = liveRaycastStaticSurfaceEffectClient(desktop.openers(), fileSystem);

    // Trashing has no callback: the file has moved when the call returns, and a failure arrives as
    // an exception, so nothing needs settling here.
    effects.trash("~/notes.txt");
    EXPECT_FALSE(fs::exists(targets.document));
    EXPECT_TRUE(fs::exists(targets.home.path() / "data/Trash/files/notes.txt"));
    EXPECT_THROW(effects.trash("~/missing.txt"), TrashError);
}

TEST(LiveExtensionRuntimeURLOpenClient, FindsTheNamedApplicationOrLeavesTheAddressToTheDefaultHandler) {
    const OutsideTargets targets;
    const auto entry = (targets.home.path() / "org.example.Browser.desktop").string();
    writeFile(entry, "[Desktop Entry]\nType=Application\nName=Browser\nExec=browser %u\n");
    DesktopRig desktop;
    auto& workspace = desktop.workspace;
    // Three ways to name an application are set up: the path of an entry file on disk, an
    // identifier the workspace knows, and a display name from the list given to the client.
    workspace.installed = {{"org.example.Mail", "/apps/org.example.Mail.desktop"}};
    DesktopApplication browser;
    browser.name = "Web Browser";
    browser.path = "/apps/web.desktop";
    const auto client =
        liveExtensionRuntimeURLOpenClient(desktop.openers(), [browser] { return std::vector{browser}; });
    const auto open = [&](const std::string& url, const std::optional<std::string>& application) {
        // Nested as in the effects test above: an empty inner value means opened, and an empty
        // outer one means no answer came.
        std::optional<std::optional<std::string>> answered;
        client.open(url, application, [&answered](std::optional<std::string> failure) { answered = failure; });
        desktop.settle();
        return answered.value_or("(no answer)");
    };

    const std::string refusal = ": extensions may open only web and email addresses and existing files.";
    const struct {
        std::string url;
        std::optional<std::string> application;
        std::optional<std::string> answer;
        std::vector<std::string> calls;
    } cases[] = {
        {"https://a.example", std::nullopt, std::nullopt, {"open https://a.example"}},
        {"https://a.example", "", std::nullopt, {"open https://a.example"}},
        {"https://a.example", entry, std::nullopt, {"launch " + entry + " https://a.example"}},
        {"mailto:x@example.com",
         "org.example.Mail",
         std::nullopt,
         {"launch /apps/org.example.Mail.desktop mailto:x@example.com"}},
        {"https://a.example", "web BROWSER", std::nullopt, {"launch /apps/web.desktop https://a.example"}},
        {"https://a.example", "/nowhere/app.desktop", std::nullopt, {"open https://a.example"}},
        {"https://a.example", "Nothing", std::nullopt, {"open https://a.example"}},
        {"javascript:alert(1)", "web browser", "Could not open javascript:alert(1)" + refusal, {}},
        {"file:///etc/passwd", std::nullopt, "Could not open file:///etc/passwd" + refusal, {}},
    };
    // A name matches whatever its case, so "web BROWSER" finds "Web Browser". An empty, unknown or
    // nonexistent application falls back to the default handler without an error. The address is
    // judged regardless of the application, so a javascript address is refused although "web
    // browser" would match.
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.url + " in " + testCase.application.value_or("(none)"));
        // The workspace is shared by all cases, so the calls of the previous one must go first.
        workspace.calls.clear();
        EXPECT_EQ(open(testCase.url, testCase.application), testCase.answer);
        EXPECT_EQ(workspace.calls, testCase.calls);
    }
    workspace.openerFailure = "No application is set to open web addresses.";
    EXPECT_EQ(open("https://a.example", std::nullopt), "No application is set to open web addresses.");
}
