/*
 * Checks how a leading tilde becomes a home folder, how a path under home is shortened again, and
 * where the home folder is looked up. Most tests steer the resolver through the process-wide HOME
 * variable, which the fixture saves before each test and restores after it. Where the password
 * database decides, the expected value is read from it during the test, so the result holds on any
 * machine.
 */
#include "KestrovaneShared/Files/PathResolver.hpp"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using namespace kestrovane;

namespace {

// Sets $HOME for one test and restores it afterwards.
class PathResolverTests : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* home = std::getenv("HOME")) {
            // Copied, because a later setenv may invalidate the pointer getenv returned. With HOME
            // unset, saved_ stays empty and TearDown removes the variable again.
            saved_ = home;
        }
    }
    void TearDown() override {
        if (saved_) {
            setenv("HOME", saved_->c_str(), 1);
        } else {
            unsetenv("HOME");
        }
    }
    static void setHome(const char* home) { setenv("HOME", home, 1); }

private:
    std::optional<std::string> saved_;
};

struct Case {
    std::string input;
    std::string expected;
};

} // namespace

TEST_F(PathResolverTests, ExpandsALeadingTildeOnly) {
    setHome("/home/al");
    const std::vector<Case> cases = {
        {"~", "/home/al"},
        {"~/", "/home/al/"},
        {"~/Documents/notes.txt", "/home/al/Documents/notes.txt"},
        {"/etc/hosts", "/etc/hosts"},
        {"relative/~/x", "relative/~/x"},
        {"", ""},
        {"~no-such-user-kestrovane/x", "~no-such-user-kestrovane/x"},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(PathResolver::expandingTilde(item.input), item.expected) << item.input;
    }
}

TEST_F(PathResolverTests, ExpandsAnotherUsersHomeFromThePasswordDatabase) {
    const passwd* root = getpwnam("root");
    ASSERT_NE(root, nullptr);
    // Copied, since a later password lookup may overwrite the static record getpwnam returns.
    const std::string rootHome = root->pw_dir;
    EXPECT_EQ(PathResolver::expandingTilde("~root"), rootHome);
    // A root home of "/" must not give "//.profile", so it is dropped before joining; "/root"
    // gives "/root/.profile".
    EXPECT_EQ(PathResolver::expandingTilde("~root/.profile"), (rootHome == "/" ? "" : rootHome) + "/.profile");
}

TEST_F(PathResolverTests, HomeWithTrailingSlashOrRootJoinsCleanly) {
    setHome("/home/al/");
    EXPECT_EQ(PathResolver::expandingTilde("~/x"), "/home/al/x");
    EXPECT_EQ(PathResolver::abbreviatingTilde("/home/al/x"), "~/x");
    setHome("/");
    EXPECT_EQ(PathResolver::expandingTilde("~/x"), "/x");
    EXPECT_EQ(PathResolver::expandingTilde("~"), "/");
    // With "/" as home every absolute path lies beneath it, yet such paths stay as they are.
    EXPECT_EQ(PathResolver::abbreviatingTilde("/x"), "/x");
}

TEST_F(PathResolverTests, AbbreviatesTheHomeFolderOnlyAtAComponentBoundary) {
    setHome("/home/al");
    // "/home/alice" begins with the text "/home/al" but is another folder, so a plain prefix
    // comparison would wrongly shorten it.
    const std::vector<Case> cases = {
        {"/home/al", "~"},
        {"/home/al/", "~/"},
        {"/home/al/Downloads/a.pdf", "~/Downloads/a.pdf"},
        {"/home/alice/x", "/home/alice/x"},
        {"/home/alice", "/home/alice"},
        {"/home", "/home"},
        {"/srv/home/al/x", "/srv/home/al/x"},
        {"~/x", "~/x"},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(PathResolver::abbreviatingTilde(item.input), item.expected) << item.input;
    }
}

TEST_F(PathResolverTests, FallsBackToThePasswordDatabaseWithoutAUsableHome) {
    const passwd* user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    const std::string expected = user->pw_dir;
    unsetenv("HOME");
    EXPECT_EQ(PathResolver::homeDirectory(), expected);
    EXPECT_EQ(PathResolver::expandingTilde("~/x"), (expected == "/" ? "" : expected) + "/x");
    // A relative HOME is passed over just like an unset one.
    setHome("relative");
    EXPECT_EQ(PathResolver::homeDirectory(), expected);
}
