/*
 * Checks how the Exec line of a desktop entry becomes an argument vector and how the entry file
 * itself is read. Exec lines are parsed once and then expanded with a context that holds the
 * targets, icon, name and file path. The cases pin the order of the two unescaping passes, the
 * splitting into words and the lines that must be refused.
 */
#include "ApplicationsFeature/DesktopEntryExec.hpp"
#include "ApplicationsFeature/DesktopEntryFile.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;

namespace {

struct ExecCase {
    const char* exec;
    std::vector<std::string> targets;
    std::vector<std::string> expected;
};

// Fixed icon, name and path let the %i, %c and %k cases expect known texts; only the targets vary.
const DesktopEntryExecContext context(std::vector<std::string> targets) {
    return {
        .targets = std::move(targets), .icon = "org.app.Icon", .name = "My App", .desktopFilePath = "/a/app.desktop"};
}

} // namespace

TEST(DesktopEntryExecTests, ExpandsQuotingEscapesAndFieldCodesIntoArgumentVectors) {
    // Field codes expand after splitting, so a target with a space stays one argument. %F gives
    // one argument per target and none without targets, %i gives two (--icon and the icon), and %d
    // and %m vanish. In the sh case, \\"hi\\" becomes \"hi\" in the first pass and "hi" in the
    // second.
    const std::vector<ExecCase> cases = {
        {"firefox %u", {}, {"firefox"}},
        {"firefox %u", {"https://a.b/c d"}, {"firefox", "https://a.b/c d"}},
        {"gimp %F", {"/x/1.png", "/x/two words.png"}, {"gimp", "/x/1.png", "/x/two words.png"}},
        {"gimp %U", {}, {"gimp"}},
        {"edit --file=%f --x", {"/t.txt"}, {"edit", "--file=/t.txt", "--x"}},
        {"app %i %c %k", {}, {"app", "--icon", "org.app.Icon", "My App", "/a/app.desktop"}},
        {"app 100%% %d %m", {}, {"app", "100%"}},
        {R"("/opt/My App/run" "a b" c)", {}, {"/opt/My App/run", "a b", "c"}},
        // Inside quotes \" \` \$ \\ are escapes; the file's own "\\" is one backslash first.
        {R"(sh -c "echo \\"hi\\" \\$HOME \\\\ done")", {}, {"sh", "-c", R"(echo "hi" $HOME \ done)"}},
        // The key-file escape comes first, so "\s" is a plain separating space.
        {R"(prog a\sb)", {}, {"prog", "a", "b"}},
        {"  spaced   out  ", {}, {"spaced", "out"}},
        {"env FOO=1 app %f", {"/f;g"}, {"env", "FOO=1", "app", "/f;g"}},
    };
    for (const auto& entry : cases) {
        const auto exec = DesktopEntryExec::parse(entry.exec);
        // Stops here on a refused line, since the next line dereferences the result.
        ASSERT_TRUE(exec.has_value()) << entry.exec;
        EXPECT_EQ(exec->arguments(context(entry.targets)), entry.expected) << entry.exec;
    }
}

TEST(DesktopEntryExecTests, RejectsLinesThatCannotBeLaunchedSafely) {
    // In order: no text, blanks, an open quote, an unknown escape inside quotes, a field code
    // where the program should be, and a line that ends in a backslash within an open quote.
    for (const char* exec : {"", "   ", R"(app "unterminated)", R"(app "bad \q escape")", "%f", R"(app "x\)"}) {
        EXPECT_FALSE(DesktopEntryExec::parse(exec).has_value()) << exec;
    }
}

TEST(DesktopEntryFileTests, ReadsEscapedValuesLocalizedNamesAndLists) {
    const auto file = DesktopEntryFile::parse("# comment\n"
                                              "[Desktop Entry]\n"
                                              "Name=Files\n"
                                              "Name[de]=Dateien\n"
                                              "Name[sr@latin]=Datoteke\n"
                                              "Name[pt_BR]=Arquivos\n"
                                              "Comment=One\\stwo\\nthree\\\\\n"
                                              "Categories=Utility;Core\\;Extra;;\n"
                                              "Terminal=true\n"
                                              "NoDisplay=TRUE\n"
                                              "[Desktop Action new]\n"
                                              "Name=Other\n");
    ASSERT_TRUE(file.has_value());
    const std::string group = "Desktop Entry";
    // The lookup drops the encoding and then tries less exact forms: de_DE finds Name[de].
    EXPECT_EQ(file->localeString(group, "Name", "de_DE.UTF-8"), "Dateien");
    EXPECT_EQ(file->localeString(group, "Name", "pt_BR.UTF-8"), "Arquivos");
    // The country is dropped but the modifier kept, so sr_RS@latin finds Name[sr@latin].
    EXPECT_EQ(file->localeString(group, "Name", "sr_RS@latin"), "Datoteke");
    EXPECT_EQ(file->localeString(group, "Name", "fr_FR.UTF-8"), "Files");
    EXPECT_EQ(file->localeString(group, "Name", "C"), "Files");
    EXPECT_EQ(file->string(group, "Comment"), "One two\nthree\\");
    // An escaped semicolon belongs to its element, and the empty elements left by the closing
    // semicolons are dropped.
    EXPECT_EQ(file->stringList(group, "Categories"), (std::vector<std::string>{"Utility", "Core;Extra"}));
    EXPECT_TRUE(file->boolean(group, "Terminal"));
    // The value is case-sensitive: TRUE in capitals doesn't count as true.
    EXPECT_FALSE(file->boolean(group, "NoDisplay"));
    EXPECT_EQ(file->string("Desktop Action new", "Name"), "Other");
    // A key ahead of any group header, or bytes that aren't valid UTF-8, make the whole parse
    // fail.
    EXPECT_FALSE(DesktopEntryFile::parse("Name=No group\n").has_value());
    EXPECT_FALSE(DesktopEntryFile::parse("[Desktop Entry]\nName=\xff\xfe\n").has_value());
}
