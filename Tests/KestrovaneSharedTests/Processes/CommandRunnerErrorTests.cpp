/*
 * Checks the kind and message of each process-related error. A CommandRunnerError is built from a
 * small struct whose type decides the kind and whose fields fill in the message, while a launch
 * failure is built from a path and an errno value.
 */
#include "KestrovaneShared/Processes/CommandRunnerError.hpp"
#include "KestrovaneShared/Processes/ProcessExecutorError.hpp"

#include <gtest/gtest.h>

#include <cerrno>

using namespace kestrovane;

TEST(CommandRunnerErrorTests, DescriptionsNameTheCaseAndItsSubject) {
    const CommandRunnerError cannotOpen(CommandRunnerError::CannotOpenPath{"/tmp/report.pdf"});
    const CommandRunnerError invalid(CommandRunnerError::InvalidURL{"ht tp://x"});
    // The command and status form the first line, and the program's error output follows on a
    // second.
    const CommandRunnerError failed(CommandRunnerError::ProcessFailed{"/usr/bin/git clone x", 128, "fatal: nope"});
    EXPECT_EQ(cannotOpen.kind(), CommandRunnerError::Kind::cannotOpenPath);
    EXPECT_EQ(invalid.kind(), CommandRunnerError::Kind::invalidURL);
    EXPECT_EQ(failed.kind(), CommandRunnerError::Kind::processFailed);
    EXPECT_STREQ(cannotOpen.what(), "Could not open /tmp/report.pdf");
    EXPECT_STREQ(invalid.what(), "Invalid URL: ht tp://x");
    EXPECT_STREQ(failed.what(), "Command failed with status 128: /usr/bin/git clone x\nfatal: nope");
    // This text is shown as given, with no prefix added.
    const CommandRunnerError unavailable(CommandRunnerError::Unavailable{"Sleep needs the program \"systemctl\"."});
    EXPECT_EQ(unavailable.kind(), CommandRunnerError::Kind::unavailable);
    EXPECT_STREQ(unavailable.what(), "Sleep needs the program \"systemctl\".");

    // The errno value is turned into the system's own wording.
    EXPECT_STREQ(ProcessExecutorError::launchFailed("/usr/bin/missing", ENOENT).what(),
                 "Could not start /usr/bin/missing: No such file or directory");
}
