/*
 * Tests starting at login as it is kept in desktop entries: one in the user's configuration
 * folder, which wins, and one in the system's folders behind it. The tests write entries, read the
 * state back and switch it, all inside a temporary home. Enabling writes a user entry; disabling
 * deletes it, or hides the system's entry by a user entry marked Hidden. The login item is made
 * anew for each call, so what is checked comes from the files and not from memory.
 */
#include "Platform/Setup/Settings/XdgAutostartLoginItem.hpp"

#include "ApplicationsFeature/DesktopEntryExec.hpp"
#include "ApplicationsFeature/DesktopEntryFile.hpp"
#include "Support/TemporaryDirectory.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>

using namespace kestrovane;
using kestrovane::test::readFile;
using kestrovane::test::writeFile;
namespace fs = std::filesystem;

namespace {

const SettingsLoginItemSnapshot enabled{true, "Enabled"};
const SettingsLoginItemSnapshot off{false, "Off"};
const SettingsLoginItemSnapshot unavailable{false, "Unavailable"};
const SettingsLoginItemSnapshot unknown{false, "Unknown"};

// Extra lines land in the same group as Exec and must bring their own line break.
std::string autostartEntry(const std::string& exec, const std::string& extra = "") {
    return "[Desktop Entry]\nType=Application\nName=Kestrovane\nExec=" + exec + "\n" + extra;
}

bool passesValidator(const fs::path& file) {
    if (!fs::exists("/usr/bin/desktop-file-validate")) {
        return true; // checked where desktop-file-utils is installed, as CI has it
    }
    // Keeps the string alive, as the argument list below only points into it.
    const auto path = file.string();
    const char* arguments[] = {"desktop-file-validate", path.c_str(), nullptr};
    pid_t child = 0;
    if (::posix_spawn(&child, "/usr/bin/desktop-file-validate", nullptr, nullptr, const_cast<char* const*>(arguments),
                      environ) != 0) {
        return false;
    }
    int status = 0;
    // Only a normal exit with status 0 passes; a validator ended by a signal counts as a failure.
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A home with its own configuration folders and a program whose path needs quoting.
class XdgAutostartLoginItemTests : public ::testing::Test {
protected:
    XdgAutostartLoginItemTests() {
        environment.configHome = (root.path() / "config").string();
        // The system entry goes into the second folder and the first is never created, so finding
        // it means searching past a missing one.
        environment.configDirectories = {(root.path() / "xdg-a").string(), (root.path() / "xdg-b").string()};
        environment.executableSearchPath = {(root.path() / "bin").string()};
        writeFile(program, "#!/bin/sh\n");
        // Without the execute permission the file would not count as a program that can be
        // started.
        fs::permissions(program, fs::perms::owner_all);
    }

    [[nodiscard]] XdgAutostartLoginItem loginItem() const { return {environment, program.string()}; }
    [[nodiscard]] fs::path userEntry() const { return root.path() / "config/autostart/kestrovane.desktop"; }
    [[nodiscard]] fs::path systemEntry() const { return root.path() / "xdg-b/autostart/kestrovane.desktop"; }

    kestrovane::test::TemporaryDirectory root;
    // Holds a space, a double quote, a dollar sign, a percent sign, backticks and a backslash,
    // which all need care in an Exec value.
    fs::path program = root.path() / "my apps" / "kestro\"vane $HOME 100% `x` \\";
    XdgEnvironment environment;
};

} // namespace

TEST_F(XdgAutostartLoginItemTests, TheStateIsReadFromTheUserEntryElseTheSystemOne) {
    struct Case {
        const char* name;
        std::optional<std::string> user;
        std::optional<std::string> system;
        SettingsLoginItemSnapshot expected;
    };
    const auto exec = XdgAutostartLoginItem::execValue(program.string());
    // A hidden user entry gives off even though the system's would start. An unreadable one gives
    // unknown instead of falling back to the system's. An entry whose program cannot be found is
    // unavailable, not off.
    const std::vector<Case> cases = {
        {"neither", std::nullopt, std::nullopt, off},
        {"user entry", autostartEntry(exec), std::nullopt, enabled},
        {"system entry", std::nullopt, autostartEntry("sh -c true"), enabled},
        {"user entry hiding the system one", autostartEntry(exec, "Hidden=true\n"), autostartEntry("sh"), off},
        {"program gone", autostartEntry("/nowhere/kestrovane"), std::nullopt, unavailable},
        {"program not on the path", std::nullopt, autostartEntry("not-installed-anywhere"), unavailable},
        {"unreadable", std::string("[Desktop Entry]\nName=\xff\xfe\n"), autostartEntry("sh"), unknown},
    };
    for (const auto& [name, user, system, expected] : cases) {
        // The rows share one home, so entries left by the row before must go first.
        fs::remove_all(root.path() / "config");
        fs::remove_all(root.path() / "xdg-b");
        if (user) {
            writeFile(userEntry(), *user);
        }
        if (system) {
            writeFile(systemEntry(), *system);
        }
        // The rows with sh need a search path that holds it, unlike the fixture's own.
        environment.executableSearchPath = {"/usr/bin", "/bin"};
        EXPECT_EQ(loginItem().snapshot(), expected) << name;
    }
}

TEST_F(XdgAutostartLoginItemTests, EnablingWritesAValidEntryThatStartsThisProgram) {
    // Switching off what was never on must not leave a hidden entry behind.
    loginItem().setEnabled(false);
    EXPECT_FALSE(fs::exists(userEntry()));

    loginItem().setEnabled(true);
    EXPECT_EQ(loginItem().snapshot(), enabled);
    ASSERT_TRUE(passesValidator(userEntry()));
    const auto file = DesktopEntryFile::read(userEntry().string());
    ASSERT_TRUE(file.has_value());
    // Reads the written value back through the Exec parser. The program must come out exactly as
    // it went in, with $HOME not expanded and the percent sign still single.
    const auto exec = DesktopEntryExec::parse(*file->rawValue("Desktop Entry", "Exec"));
    ASSERT_TRUE(exec.has_value());
    EXPECT_EQ(exec->program(), program.string());
    EXPECT_EQ(exec->arguments({}), std::vector<std::string>{program.string()});

    const auto written = readFile(userEntry());
    // Enabling twice leaves the same content, so nothing is appended or changed by the repeat.
    loginItem().setEnabled(true);
    EXPECT_EQ(readFile(userEntry()), written);

    loginItem().setEnabled(false);
    // There is no system entry to hide, so the user's file is removed altogether.
    EXPECT_FALSE(fs::exists(userEntry()));
    EXPECT_EQ(loginItem().snapshot(), off);
}

TEST_F(XdgAutostartLoginItemTests, DisablingOverASystemEntryHidesItAndEnablingShowsItAgain) {
    writeFile(systemEntry(), autostartEntry(XdgAutostartLoginItem::execValue(program.string())));
    EXPECT_EQ(loginItem().snapshot(), enabled);

    // The system's file is left alone, so the only way to switch it off is a user entry that takes
    // its place.
    loginItem().setEnabled(false);
    EXPECT_EQ(loginItem().snapshot(), off);
    EXPECT_TRUE(passesValidator(userEntry()));
    EXPECT_TRUE(DesktopEntryFile::read(userEntry().string())->boolean("Desktop Entry", "Hidden"));
    EXPECT_TRUE(fs::exists(systemEntry()));

    loginItem().setEnabled(true);
    EXPECT_EQ(loginItem().snapshot(), enabled);
    // The user entry remains in front of the system's, but no longer hides it.
    EXPECT_FALSE(DesktopEntryFile::read(userEntry().string())->boolean("Desktop Entry", "Hidden"));
}

TEST_F(XdgAutostartLoginItemTests, AnEntryWhoseProgramIsGoneIsRewrittenForThisOne) {
    // An entry is already there, so enabling must look at whether its program exists, not just at
    // whether the file does.
    writeFile(userEntry(), autostartEntry("/nowhere/kestrovane"));
    loginItem().setEnabled(true);
    EXPECT_EQ(loginItem().snapshot(), enabled);
}

TEST_F(XdgAutostartLoginItemTests, AFailedChangeNamesTheFileAndTheReason) {
    // A plain file takes the place of the configuration folder, so the autostart folder cannot be
    // made beneath it.
    writeFile(root.path() / "config", "a file where the folder should be");
    try {
        loginItem().setEnabled(true);
        // Reached only if no error was thrown; an error of another type is not caught below and
        // fails the test as well.
        FAIL() << "the entry cannot be written under a file";
    } catch (const LoginItemError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(userEntry().string()), std::string::npos) << message;
        EXPECT_NE(message.find("Not a directory"), std::string::npos) << message;
    }
}
