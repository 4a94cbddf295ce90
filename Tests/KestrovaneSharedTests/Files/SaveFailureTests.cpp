/*
 * Checks how an exception or error code becomes a short reason for a failed save, and how repeated
 * reports of one cause are held back. SaveFailure::of picks fixed wording for known error codes
 * and otherwise reshapes the exception's own message into a clause. ToldSaveFailures then
 * remembers which failures were reported until a save succeeds.
 */
#include "KestrovaneShared/Files/SaveFailure.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>

using namespace kestrovane;

TEST(SaveFailureTests, TheCauseIsSaidInTheUsersWords) {
    struct Case {
        int error;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {ENOSPC, "the disk is full"},
        {EDQUOT, "the disk quota is used up"},
        {EROFS, "the disk is read-only"},
        {EACCES, "the folder may not be written to"},
        {EISDIR, "a folder is in the way of the file"},
        {ENOTDIR, "a file is in the way of its folder"},
        {EMFILE, "too many open files"},
    };
    for (const auto& [error, reason] : cases) {
        // The message carries a temporary path that must not reach the user; the expected reason
        // depends on the code alone.
        const std::system_error thrown(error, std::generic_category(), "Could not write /data/.file.XXXXXX");
        EXPECT_EQ(SaveFailure::of(thrown), (SaveFailure{std::error_code(error, std::generic_category()), reason}));
    }
    // filesystem_error derives from system_error, so its code is found the same way.
    const std::filesystem::filesystem_error fromFilesystem("could not copy",
                                                           std::make_error_code(std::errc::no_space_on_device));
    EXPECT_EQ(SaveFailure::of(fromFilesystem).reason, "the disk is full");
    // A plain runtime_error has no code, so the error code stays empty and the message is used
    // with its first letter lowered.
    EXPECT_EQ(SaveFailure::of(std::runtime_error("The date is not a number")),
              (SaveFailure{{}, "the date is not a number"}));
}

// The reason goes after "… could not be saved: " and before the notice's own full
// stop, so a message that is a sentence loses its own.
TEST(SaveFailureTests, AMessageThatIsASentenceBecomesAClause) {
    // "The" is lowered while "JSON" keeps its capitals, and a single final stop goes while an
    // ellipsis stays whole.
    const struct Case {
        const char* message;
        const char* reason;
    } cases[] = {
        {"JSON cannot hold the number inf.", "JSON cannot hold the number inf"},
        {"The value is not JSON.", "the value is not JSON"},
        {"The write stopped...", "the write stopped..."},
        {"The write stopped", "the write stopped"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SaveFailure::of(std::runtime_error(c.message)).reason, c.reason) << c.message;
    }
}

TEST(SaveFailureTests, EachCauseIsToldOnceUntilASaveSucceeds) {
    ToldSaveFailures told;
    const auto full = SaveFailure::of(std::make_error_code(std::errc::no_space_on_device));
    const auto readOnly = SaveFailure::of(std::make_error_code(std::errc::read_only_file_system));
    EXPECT_TRUE(told.markTold(full));
    EXPECT_FALSE(told.markTold(full));
    EXPECT_TRUE(told.markTold(readOnly));
    // Failures without an error code are remembered too, so the same reason is refused the second
    // time.
    EXPECT_TRUE(told.markTold({{}, "its unreadable file could not be moved aside"}));
    EXPECT_FALSE(told.markTold({{}, "its unreadable file could not be moved aside"}));
    // Success clears the memory: the full disk, refused a moment ago as already told, counts as
    // news again.
    told.saveSucceeded();
    EXPECT_TRUE(told.markTold(full));
}
