/*
 * Runs a table of targets through OpenerWatch::subjectOf: paths and file URLs come back as their
 * last component, percent escapes decoded, while web and mail addresses come back unchanged.
 */
#include "Platform/Workspace/OpenerWatch.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;

TEST(OpenerWatchTests, ALateFailureNamesAFileByItsNameAndAnAddressWhole) {
    const struct {
        std::string target;
        // The lone byte E9 is not valid UTF-8, so U+FFFD stands for it.
        std::string subject;
    } cases[] = {
        {"/home/u/notes.txt", "notes.txt"},
        {"/home/u/Documents/", "Documents"},
        {"file:///home/u/a%20report.pdf", "a report.pdf"},
        {"file://localhost/tmp/x.txt", "x.txt"},
        {"https://example.com/docs?page=2", "https://example.com/docs?page=2"},
        {"mailto:team@example.com", "mailto:team@example.com"},
        {"/tmp/caf\xe9.txt", "caf\xef\xbf\xbd.txt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OpenerWatch::subjectOf(c.target), c.subject) << c.target;
    }
}
