/*
 * Checks the desktop entry in the Resources folder twice: through DesktopEntryFile, for the values
 * that route the kestrovane URL scheme to the application, and through the external validator, run
 * as a child process.
 */
#include "ApplicationsFeature/DesktopEntryFile.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

using namespace kestrovane;

namespace {

const std::string desktopEntryPath = std::string(KESTROVANE_FIXTURES_DIR) + "/../../Resources/kestrovane.desktop";

} // namespace

TEST(DesktopEntryTests, TheApplicationHandlesItsURLSchemeThroughItsDesktopEntry) {
    const auto entry = DesktopEntryFile::read(desktopEntryPath);
    // An ASSERT ends the test here, because the checks below dereference the optional.
    ASSERT_TRUE(entry.has_value());

    EXPECT_EQ(entry->string("Desktop Entry", "Name"), "Kestrovane");
    EXPECT_EQ(entry->rawValue("Desktop Entry", "Exec"), "kestrovane %u");
    EXPECT_EQ(entry->stringList("Desktop Entry", "MimeType"), std::vector<std::string>{"x-scheme-handler/kestrovane"});
    EXPECT_FALSE(entry->boolean("Desktop Entry", "NoDisplay"));
    EXPECT_EQ(entry->string("Desktop Entry", "Icon"), "kestrovane");
    EXPECT_TRUE(
        std::filesystem::is_regular_file(std::filesystem::path(desktopEntryPath).parent_path() / "kestrovane.svg"));
}

TEST(DesktopEntryTests, TheDesktopEntryPassesTheValidator) {
    if (!std::filesystem::exists("/usr/bin/desktop-file-validate")) {
        GTEST_SKIP() << "desktop-file-validate is not installed";
    }
    // The argument list must end in a null pointer, which is how the spawned program finds its
    // end.
    const char* arguments[] = {"desktop-file-validate", desktopEntryPath.c_str(), nullptr};
    pid_t child = 0;
    ASSERT_EQ(::posix_spawn(&child, "/usr/bin/desktop-file-validate", nullptr, nullptr,
                            const_cast<char* const*>(arguments), environ),
              0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // An exit status has meaning only after a normal exit, so a validator ended by a signal fails
    // the check too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
