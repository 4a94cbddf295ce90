/*
 * Runs the built program as a child process and checks its exit status and both output streams for
 * importing an extension and running its commands. The fixture gives a test one temporary home
 * folder, and successive runs share it: an import leaves files there that later runs find by
 * extension id. For that reason the import must come first in tests that use an installed
 * extension. Tests that need a successful import are skipped where esbuild is absent.
 */
#include "Support/TemporaryDirectory.hpp"
#include "Support/TestFiles.hpp"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace kestrovane;
namespace fs = std::filesystem;

namespace {

// The status starts at -1 so that an unfilled value does not look like success.
struct Finished {
    int status = -1;
    std::string standardOutput;
    std::string standardError;
};

// The built program without a display, in a home folder of its own.
class CommandLineStoreModesTests : public ::testing::Test {
protected:
    Finished run(const QStringList& arguments) const {
        // The environment starts empty instead of copying the test's own, so the child sees only
        // the three variables set below. No display variable reaches it, and its files go under
        // the temporary home.
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("HOME"), QString::fromStdString(home.path().string()));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(home.path().string()));
        // Includes /usr/bin, the folder in which the tests look for esbuild.
        environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(KESTROVANE_PROGRAM), arguments);
        // Waits up to 120 seconds; false means a timeout or a program that did not start. These
        // checks use EXPECT because ASSERT can only be used in functions that return void.
        EXPECT_TRUE(program.waitForFinished(120'000)) << arguments.join(' ').toStdString();
        // An exit code means something only after a normal exit, so a crash is caught here first.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        return {program.exitCode(), program.readAllStandardOutput().toStdString(),
                program.readAllStandardError().toStdString()};
    }

    // A copy of the sample extension, so the import never touches the fixture.
    [[nodiscard]] QString samplePackage() const {
        const auto folder = home.path() / "Downloads" / "import-sample";
        // Only the parent is created, as the recursive copy makes the folder itself. Call this
        // once per test: without an overwrite option, fs::copy throws when a file already exists.
        fs::create_directories(folder.parent_path());
        fs::copy(fs::path(KESTROVANE_FIXTURES_DIR) / "store" / "import-sample", folder, fs::copy_options::recursive);
        return QString::fromStdString(folder.string());
    }

    kestrovane::test::TemporaryDirectory home;
};

} // namespace

TEST_F(CommandLineStoreModesTests, AnImportedExtensionListsItsStaticCommandsAndAnUnknownExtensionOrCommandFails) {
    if (!fs::exists("/usr/bin/esbuild")) {
        GTEST_SKIP() << "esbuild is not installed (scripts/install-deps installs it)";
    }
    const auto imported = run({QStringLiteral("--import-extension"), samplePackage()});
    // The import folder is named after the extension id, the same id that the later runs pass to
    // --native-extension.
    const auto importFolder = (home.path() / ".kestrovane" / "raycast-imports" / "kestrovane-import-sample").string();
    EXPECT_EQ(imported.status, 0) << imported.standardError;
    // The 4 commands counted here are the ones the unknown-command error below lists by name.
    EXPECT_EQ(imported.standardOutput,
              "Imported Import Sample: 4 command shell(s)\nReport: " + importFolder + "/native-port-report.md\n");
    EXPECT_TRUE(fs::exists(importFolder + "/native-port-report.md"));

    const auto listed = run(
        {QStringLiteral("--native-extension"), QStringLiteral("kestrovane-import-sample"), QStringLiteral("links")});
    EXPECT_EQ(listed.status, 0) << listed.standardError;
    // Compares the first line alone, since the list of commands follows it.
    EXPECT_EQ(listed.standardOutput.substr(0, listed.standardOutput.find('\n')),
              "Native kestrovane-import-sample/links: 2 command(s)");
    // The leading and trailing line feeds make this match a complete list line rather than part of
    // a longer one.
    EXPECT_NE(listed.standardOutput.find("\n- Guide | Read the guide\n"), std::string::npos) << listed.standardOutput;

    // Errors about the target leave standard output empty, so a caller reading it does not mistake
    // them for results.
    const auto unknownCommand =
        run({QStringLiteral("--native-extension"), QStringLiteral("kestrovane-import-sample"), QStringLiteral("nope")});
    EXPECT_EQ(unknownCommand.status, 1);
    EXPECT_EQ(unknownCommand.standardOutput, "");
    EXPECT_EQ(unknownCommand.standardError, "Import Sample (kestrovane-import-sample) has no command “nope”: its "
                                            "commands are copy-greeting, links, note, planets.\n");

    const auto unknownExtension =
        run({QStringLiteral("--native-extension"), QStringLiteral("bogus"), QStringLiteral("links")});
    EXPECT_EQ(unknownExtension.status, 1);
    EXPECT_EQ(unknownExtension.standardOutput, "");
    EXPECT_EQ(unknownExtension.standardError,
              "No imported extension has the id “bogus”: import it with --import-extension, or check the id.\n");
}

TEST_F(CommandLineStoreModesTests, AFolderWithoutAManifestFailsWithStatusOne) {
    const auto folder = home.path() / "empty-extension";
    // The folder exists and has a file in it, so the failure is about the manifest and not about a
    // missing folder. This failure comes without esbuild, hence no skip.
    kestrovane::test::writeFile(folder / "README.md", "no manifest here\n");
    const auto failed = run({QStringLiteral("--import-extension"), QString::fromStdString(folder.string())});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.standardOutput, "");
    EXPECT_EQ(failed.standardError, "Could not find package.json in " + folder.string() + "\n");
}

TEST_F(CommandLineStoreModesTests, ACommandWhoseRequiredPreferencesAreUnsetSaysWhichAndDoesNotRun) {
    if (!fs::exists("/usr/bin/esbuild")) {
        GTEST_SKIP() << "esbuild is not installed (scripts/install-deps installs it)";
    }
    const auto folder = home.path() / "Downloads" / "travel-kit";
    fs::create_directories(folder.parent_path());
    fs::copy(fs::path(KESTROVANE_FIXTURES_DIR) / "store" / "travel-kit", folder, fs::copy_options::recursive);
    const auto imported = run({QStringLiteral("--import-extension"), QString::fromStdString(folder.string())});
    // The remaining steps need the installed extension, so a failed import stops the test here.
    ASSERT_EQ(imported.status, 0) << imported.standardError;
    // Both runs below use the same arguments, which leaves the preferences file as the only
    // difference between them.
    const QStringList convert = {QStringLiteral("--native-extension"), QStringLiteral("kestrovane-travel-kit"),
                                 QStringLiteral("convert")};

    const auto held = run(convert);
    EXPECT_EQ(held.status, 1);
    EXPECT_EQ(held.standardOutput, "");
    EXPECT_EQ(held.standardError,
              "Set Exchange Rate and Decimals for Convert Currency in Settings, under Travel Kit.\n");

    // Written straight into the import folder between the two runs. The second run is a new
    // process, so it reads the file afresh. Both values are JSON strings, although they hold
    // numbers.
    kestrovane::test::writeFile(home.path() / ".kestrovane" / "raycast-imports" / "kestrovane-travel-kit" /
                                    "raycast-preferences.json",
                                R"({"decimals":"2","rate":"0.92"})");
    const auto ran = run(convert);
    EXPECT_EQ(ran.status, 0) << ran.standardError;
    // The rate 0.92 from the file shows up in the result, so the command really ran with the
    // stored preferences.
    EXPECT_NE(ran.standardOutput.find(" = 0.92 "), std::string::npos) << ran.standardOutput;
}
