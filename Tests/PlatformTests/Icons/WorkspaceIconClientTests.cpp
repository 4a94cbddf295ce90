/*
 * Checks how a file becomes a desktop icon: its name is matched to a MIME type, the type gives a
 * list of icon names, and the theme is searched for those names. The first test covers the type
 * database alone. The second joins it to a theme lookup through the live client and tells results
 * apart by colour, with a different colour for each icon that is expected. Both use the same small
 * MIME database, written to a temporary folder.
 */
#include "Platform/Icons/SharedMimeDatabase.hpp"
#include "Platform/Icons/WorkspaceIconClient.hpp"
#include "Platform/Icons/XdgIconLookup.hpp"

#include "IconFixtures.hpp"
#include "Support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// Each entry is weight, type and pattern, with an optional flag; cs makes the pattern
// case-sensitive. Several patterns overlap on purpose: backup.tar.gz matches both *.tar.gz at 55
// and *.gz at 50, and the heavier one wins.
constexpr const char* fixtureGlobs = "# generated\n"
                                     "50:text/plain:*.txt\n"
                                     "50:text/x-csrc:*.c\n"
                                     "50:text/x-c++src:*.C:cs\n"
                                     "55:application/x-compressed-tar:*.tar.gz\n"
                                     "50:application/gzip:*.gz\n"
                                     "60:text/x-readme:readme*\n"
                                     "40:text/x-other:*.other.txt\n";

void writeMimeDatabase(const std::filesystem::path& folder) {
    writeFile(folder / "globs2", fixtureGlobs);
    writeFile(folder / "icons", "application/x-custom:custom-document\n");
    writeFile(folder / "generic-icons", "inode/directory:folder\ntext/plain:text-x-generic\n");
}

} // namespace

TEST(SharedMimeDatabaseTests, TypesFileNamesByWeightCaseAndPatternLength) {
    TemporaryDirectory root;
    writeMimeDatabase(root.path() / "mime");
    // The first folder does not exist, which must not keep the second from being loaded.
    const auto database =
        SharedMimeDatabase::load({(root.path() / "absent").string(), (root.path() / "mime").string()});
    // Weight comes before length: list.other.txt matches *.other.txt at 40 and *.txt at 50, and
    // the shorter pattern wins. Case is ignored for NOTES.TXT and README.md, while main.C goes to
    // the case-sensitive *.C pattern.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"notes.txt", "text/plain"},
        {"NOTES.TXT", "text/plain"},
        {"main.c", "text/x-csrc"},
        {"main.C", "text/x-c++src"},
        {"backup.tar.gz", "application/x-compressed-tar"},
        {"log.gz", "application/gzip"},
        {"README.md", "text/x-readme"},
        {"list.other.txt", "text/plain"},
        {"data.unknown", "application/octet-stream"},
    };
    for (const auto& [name, type] : cases) {
        EXPECT_EQ(database.mimeTypeForFileName(name), type) << name;
    }
    // Names run from specific to general: the entry in icons if there is one, the type with its
    // slash as a dash, the entry in generic-icons, then the media type's own generic name. For
    // text/plain the last two are equal and appear once.
    EXPECT_EQ(database.iconNames("text/plain"), (std::vector<std::string>{"text-plain", "text-x-generic"}));
    EXPECT_EQ(database.iconNames("application/x-custom"),
              (std::vector<std::string>{"custom-document", "application-x-custom", "application-x-generic"}));
    EXPECT_EQ(database.iconNames("inode/directory"),
              (std::vector<std::string>{"inode-directory", "folder", "inode-x-generic"}));
}

TEST(WorkspaceIconClientTests, ShowsTheDesktopsIconForFoldersFilesAndApplicationEntries) {
    TemporaryDirectory root;
    const auto icons = root.path() / "icons";
    writeFile(icons / "Fixture/index.theme", "[Icon Theme]\nDirectories=48x48/apps,scalable/apps\n\n"
                                             "[48x48/apps]\nSize=48\n\n"
                                             "[scalable/apps]\nSize=48\nType=Scalable\nMinSize=8\nMaxSize=512\n");
    const std::vector<std::pair<std::string, QRgb>> themeIcons = {
        {"folder", qRgb(200, 150, 0)},
        {"text-x-generic", qRgb(0, 0, 200)},
        {"application-x-executable", qRgb(100, 100, 100)},
        {"editor", qRgb(0, 200, 0)},
    };
    for (const auto& [name, colour] : themeIcons) {
        writePng(icons / "Fixture/48x48/apps" / (name + ".png"), 48, 48, colour);
    }
    // The drawing is 16 x 16, so a result of 100 x 100 shows that it was rendered at the requested
    // size.
    writeFile(icons / "Fixture/scalable/apps/vector.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'><rect width='16' height='16' "
              "fill='#ff0000'/></svg>");
    writePng(root.path() / "own-icon.png", 20, 10, qRgb(255, 0, 255));
    writePng(root.path() / "large-icon.png", 300, 300, qRgb(0, 255, 255));
    writeMimeDatabase(root.path() / "mime");

    const auto files = root.path() / "files";
    std::filesystem::create_directories(files / "Projects");
    writeFile(files / "notes.txt", "hello");
    writeFile(files / "data.unknown", "?");
    writeFile(files / "editor.desktop", "[Desktop Entry]\nType=Application\nName=Editor\nIcon=editor\n");
    writeFile(files / "own.desktop",
              "[Desktop Entry]\nType=Application\nIcon=" + (root.path() / "own-icon.png").string() + "\n");
    writeFile(files / "large.desktop", "[Desktop Entry]\nIcon=" + (root.path() / "large-icon.png").string() + "\n");
    // With no Icon key, this entry falls back to the theme's application-x-executable icon.
    writeFile(files / "bare.desktop", "[Desktop Entry]\nType=Application\nName=Bare\n");
    writeFile(files / "vector.desktop", "[Desktop Entry]\nIcon=vector\n");
    // The name looks like an entry but the file is a FIFO, and reading it would block the test.
    ASSERT_EQ(::mkfifo((files / "pipe.desktop").c_str(), 0600), 0);

    const auto client = WorkspaceIconClient::live(
        std::make_shared<const XdgIconLookup>(std::vector<std::string>{icons.string()}, "Fixture"),
        std::vector<std::string>{(root.path() / "mime").string()});

    struct Case {
        const char* file;
        std::optional<QRgb> colour;
        QSize size;
    };
    // All are asked for at 100 pixels. For notes.txt the theme has no text-plain icon, so the next
    // name, text-x-generic, is used. The type of data.unknown leads to no icon in this theme. The
    // name missing.txt would match text/plain, yet a file that does not exist gets no icon.
    const std::vector<Case> cases = {
        {"Projects", qRgb(200, 150, 0), QSize(48, 48)},
        {"notes.txt", qRgb(0, 0, 200), QSize(48, 48)},
        {"editor.desktop", qRgb(0, 200, 0), QSize(48, 48)},
        {"own.desktop", qRgb(255, 0, 255), QSize(20, 10)},     // never enlarged
        {"large.desktop", qRgb(0, 255, 255), QSize(100, 100)}, // shrunk to the size asked for
        {"bare.desktop", qRgb(100, 100, 100), QSize(48, 48)},
        {"vector.desktop", qRgb(255, 0, 0), QSize(100, 100)}, // drawn at the size asked for
        {"data.unknown", std::nullopt, {}},
        {"pipe.desktop", std::nullopt, {}}, // never opened as an entry
        {"missing.txt", std::nullopt, {}},
    };
    for (const auto& testCase : cases) {
        const auto icon = client.iconForFile((files / testCase.file).string(), 100);
        ASSERT_EQ(icon.has_value(), testCase.colour.has_value()) << testCase.file;
        if (icon) {
            // The centre pixel identifies the icon. Its alpha is forced to opaque because the
            // expected colours come from qRgb, which sets full alpha.
            EXPECT_EQ(icon->pixel(icon->width() / 2, icon->height() / 2) | 0xFF000000u, *testCase.colour)
                << testCase.file;
            EXPECT_EQ(icon->size(), testCase.size) << testCase.file;
        }
    }
}
