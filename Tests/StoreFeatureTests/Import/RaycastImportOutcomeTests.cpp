/*
 * Runs whole imports through the service and checks what the user is left with: the record, the
 * folders under the imports root, or the exact sentence of a refusal. A fresh rig in each test, or
 * in each case of a table, gives the service its own directories, so folders counted at the end
 * stem from that run alone. Packages are written as a manifest plus sources, and failures are
 * compared as the text of the exception. For a full disk, the rig's file system is wrapped in one
 * whose copies fail.
 */
#include "ImportServiceRig.hpp"
#include "StoreFeature/Import/RaycastCommandBlocks.hpp"
#include "StoreFeature/Import/RaycastImportError.hpp"
#include "StoreFeature/Import/RaycastImportMetadataFiles.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <system_error>

using namespace kestrovane;
using namespace kestrovane::test;
namespace fs = std::filesystem;

namespace {

// A manifest titled `title` with one "no-view" command per name.
std::string manifest(const std::string& name, const std::string& title, const std::vector<std::string>& commands) {
    // The JSON is joined from raw text without escaping, so names and titles must not contain
    // quotes, backslashes or line breaks.
    std::string list;
    for (const auto& command : commands) {
        list += std::string(list.empty() ? "" : ",") + R"({"name":")" + command + R"(","title":")" + command +
                R"(","description":"Runs.","mode":"no-view"})";
    }
    // The fixed author matters to the tests: together with the name it makes the import's folder,
    // so "notes" ends up in "kestrovane-notes".
    return R"({"name":")" + name + R"(","title":")" + title + R"(","description":"A fixture.","author":"kestrovane",)" +
           R"("commands":[)" + list + "]}";
}

// The sentence the import ends with; empty when it went through.
std::string failureOf(const std::function<void()>& import) {
    // Catches what derives from std::exception; anything else leaves this helper and fails the
    // test that called it.
    try {
        import();
    } catch (const std::exception& error) {
        return error.what();
    }
    return {};
}

// Lists the entries under the imports root in whatever order the file system gives, so the tests
// compare it with an empty list or with a single name.
std::vector<std::string> importFolders(const ImportServiceRig& rig) {
    std::vector<std::string> names;
    // With an error code the iterator does not throw on opening: a root that was never created
    // gives an empty list, which is the right answer after an import refused early.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(rig.importsRoot(), error)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// The disk's file system, but every copy fails as one onto a full disk does.
class FullDiskCopies final : public StoreFileSystem {
public:
    // Shares ownership of the wrapped file system, which keeps it alive after the rig's own
    // pointer is replaced by this wrapper.
    explicit FullDiskCopies(std::shared_ptr<const StoreFileSystem> disk) : disk_(std::move(disk)) {}

    bool fileExists(const fs::path& path) const override { return disk_->fileExists(path); }
    bool directoryExists(const fs::path& path) const override { return disk_->directoryExists(path); }
    bool isExecutableFile(const fs::path& path) const override { return disk_->isExecutableFile(path); }
    bool isPrivateDirectory(const fs::path& path) const override { return disk_->isPrivateDirectory(path); }
    std::int64_t allocatedBytes(const fs::path& path) const override { return disk_->allocatedBytes(path); }
    std::vector<fs::path> contentsOfDirectory(const fs::path& folder, ListingOptions options) const override {
        return disk_->contentsOfDirectory(folder, options);
    }
    std::vector<fs::path> enumerateItems(const fs::path& root, ListingOptions options, std::optional<int> maximumDepth,
                                         const std::set<std::string>& skipped) const override {
        return disk_->enumerateItems(root, options, maximumDepth, skipped);
    }
    void createDirectory(const fs::path& folder) const override { disk_->createDirectory(folder); }
    // Throws before touching the disk, so nothing appears at the destination. The error code is
    // what marks the failure as a full disk, and both paths travel with the exception.
    void copyItem(const fs::path& source, const fs::path& destination) const override {
        throw fs::filesystem_error("cannot copy", source, destination,
                                   std::make_error_code(std::errc::no_space_on_device));
    }
    // Moves still reach the disk, as do removals and new folders; copying is the one operation
    // that fails.
    void moveItem(const fs::path& source, const fs::path& destination) const override {
        disk_->moveItem(source, destination);
    }
    void removeItem(const fs::path& path) const override { disk_->removeItem(path); }
    void setPermissions(fs::perms permissions, const fs::path& path) const override {
        disk_->setPermissions(permissions, path);
    }
    void trashItem(const fs::path& path) const override { disk_->trashItem(path); }
    fs::path temporaryDirectory() const override { return disk_->temporaryDirectory(); }

private:
    std::shared_ptr<const StoreFileSystem> disk_;
};

} // namespace

// The sentence gives the name from the manifest and, in brackets, the folder relative to the one
// imported, hence "y (group/y)". Up to five extensions are spelled out in these cases: with seven,
// a to e are listed and the other 7 - 5 = 2 become "and 2 more".
TEST(RaycastImportOutcome, AFolderHoldingSeveralExtensionsIsRefusedAndNamesThem) {
    const struct Case {
        std::vector<std::string> folders;
        std::string message;
    } cases[] = {
        {{"caffeinate", "countdowns", "travel-kit"},
         "This folder holds 3 extensions: caffeinate (caffeinate), countdowns (countdowns) and travel-kit "
         "(travel-kit); import them one at a time."},
        {{"a", "b", "c", "d", "e", "f", "g"},
         "This folder holds 7 extensions: a (a), b (b), c (c), d (d), e (e) and 2 more; import them one at a time."},
        {{"x", "group/y"}, "This folder holds 2 extensions: x (x) and y (group/y); import them one at a time."},
    };
    for (const auto& testCase : cases) {
        ImportServiceRig rig;
        const auto root = rig.base.temporary.path() / "several";
        for (const auto& folder : testCase.folders) {
            // The last component serves as the manifest's name, so "group/y" declares "y" and the
            // two parts of the message differ.
            const auto name = fs::path(folder).filename().string();
            writeFile(root / folder / "package.json", manifest(name, name, {"run"}));
            writeFile(root / folder / "src" / "run.ts", copyCommandSource);
        }

        EXPECT_EQ(failureOf([&] { (void)rig.service().importExtension(root.string(), CancellationToken()); }),
                  testCase.message);
        // A refusal must leave nothing behind, not even a staging folder.
        EXPECT_TRUE(importFolders(rig).empty()) << testCase.message;
    }
}

// Packages that are not extensions, or lie inside the extension's own folder, are not
// more extensions: the one extension is what the folder is imported as.
TEST(RaycastImportOutcome, AFolderHoldingOneExtensionAmongOtherPackagesImportsThatExtension) {
    ImportServiceRig rig;
    const auto root = rig.base.temporary.path() / "workspace";
    // A package with a name and version but no title or commands, so it is not an extension.
    writeFile(root / "tools" / "package.json", R"({"name":"build-tools","version":"1.0.0"})");
    // This manifest would pass as an extension anywhere else; lying in node_modules is what rules
    // it out.
    writeFile(root / "node_modules" / "left-pad" / "package.json", manifest("left-pad", "Left Pad", {"pad"}));
    writeFile(root / "extension" / "package.json", manifest("notes", "Notes", {"run"}));
    writeFile(root / "extension" / "src" / "run.ts", copyCommandSource);
    // Also a complete manifest, but inside the folder of the extension found above it, so it must
    // not turn the import into a refusal for holding two.
    writeFile(root / "extension" / "examples" / "demo" / "package.json", manifest("demo", "Demo", {"demo"}));

    const auto record = rig.service().importExtension(root.string(), CancellationToken());

    EXPECT_EQ(record.title, "Notes");
    EXPECT_EQ(importFolders(rig), std::vector<std::string>{"kestrovane-notes"});
}

// The record keeps every command; one whose source cannot be read says why it cannot run.
TEST(RaycastImportOutcome, ACommandWhoseSourceCannotBeReadIsImportedSayingWhy) {
    ImportServiceRig rig;
    const auto outside = rig.base.temporary.path() / "elsewhere" / "search.tsx";
    writeFile(outside, copyCommandSource);
    // Three commands are declared but one source is written: "search" gets a link below and "list"
    // gets nothing, which gives one case for each outcome.
    const auto folder = rig.package("notes", manifest("notes", "Notes", {"copy", "search", "list"}),
                                    {{"src/copy.ts", copyCommandSource}});
    // The target exists and is readable, so the reason given must be where the link leads and not
    // a missing file.
    fs::create_symlink(outside, folder / "src" / "search.tsx");

    const auto record = rig.service().importExtension(folder.string(), CancellationToken());

    const struct Expected {
        std::string command;
        std::optional<std::string> reason;
    } expected[] = {
        {"copy", std::nullopt},
        {"search", "Its source file src/search.tsx leads outside the extension's folder, so Kestrovane does not "
                   "read it."},
        {"list", "Its source file src/list.tsx, .ts, .jsx or .js is missing from the extension."},
    };
    // Stops the test on a different count, since the loop below indexes `expected` by the record's
    // own size. The order is checked as well: commands stay as the manifest lists them.
    ASSERT_EQ(record.commands.size(), std::size(expected));
    for (std::size_t index = 0; index < record.commands.size(); ++index) {
        EXPECT_EQ(record.commands[index].name, expected[index].command);
        EXPECT_EQ(RaycastCommandBlocks::reason(record.commands[index]), expected[index].reason)
            << expected[index].command;
    }
}

TEST(RaycastImportOutcome, ManifestsAndSourcesPastTheLimitsAreRefusedBeforeTheyAreRead) {
    // Exactly 1 MiB of spaces. Added after the closing brace it leaves the JSON valid, so size is
    // the sole ground for refusal, and the total passes the limit by just the length of the
    // manifest, which is why the message reads "1.0 MiB".
    const std::string padding(1'048'576, ' ');
    std::vector<std::string> manyCommands;
    // One more than the 500 allowed. The case writes no sources for these commands, so the message
    // must be about their number and not about missing files.
    for (int index = 0; index < 501; ++index) {
        manyCommands.push_back("c" + std::to_string(index));
    }
    const struct Case {
        std::string label;
        std::string manifest;
        std::map<std::string, std::string> files;
        // The message begins with a full path that is known only once the rig has made the
        // package, so the case keeps the relative file and the test joins the two. In the third
        // case that file is src/data/words.ts, which is no command's source: the limit also holds
        // for other source files.
        std::string message; // after the path of the file named
        std::string file;
    } cases[] = {
        {"a manifest over 1 MiB",
         manifest("big", "Big", {"run"}) + padding,
         {{"src/run.ts", copyCommandSource}},
         " is 1.0 MiB, and Kestrovane reads a package.json of at most 1 MiB: nothing was imported.",
         "package.json"},
        {"501 commands",
         manifest("many", "Many", manyCommands),
         {},
         " declares 501 commands, and Kestrovane imports at most 500 commands from one extension: nothing was "
         "imported.",
         "package.json"},
        {"a source file over 8 MiB",
         manifest("huge", "Huge", {"run"}),
         {{"src/run.ts", copyCommandSource}, {"src/data/words.ts", std::string(9 * 1'048'576, 'x')}},
         " is 9 MiB, and Kestrovane imports source files of at most 8 MiB: nothing was imported.",
         "src/data/words.ts"},
    };
    for (const auto& testCase : cases) {
        ImportServiceRig rig;
        const auto folder = rig.package(testCase.label, testCase.manifest, testCase.files);

        EXPECT_EQ(failureOf([&] { (void)rig.service().importExtension(folder.string(), CancellationToken()); }),
                  (folder / testCase.file).string() + testCase.message)
            << testCase.label;
        EXPECT_TRUE(importFolders(rig).empty()) << testCase.label;
    }
}

// The launcher reads every record at start: one past the limits is not loaded but
// listed as damaged with why, to reinstall or uninstall.
TEST(RaycastImportOutcome, ARecordPastTheLimitsIsListedAsDamagedInsteadOfLoaded) {
    // Built directly as a record, since the import itself would refuse 501 commands.
    StoreInstalledExtension manyCommands{.id = "many", .title = "Many", .packageName = "many", .description = "d"};
    for (int index = 0; index < 501; ++index) {
        manyCommands.commands.push_back({.name = "c" + std::to_string(index), .title = "C", .mode = "no-view"});
    }
    auto large = manyCommands;
    large.id = "large";
    // Brings the command count back under its limit, so that this record can be refused for its
    // size alone.
    large.commands.resize(1);
    // 8 MiB is 8,388,608 bytes, so the description alone is 11,392 bytes over, little enough for
    // the message to round to "8.0 MiB".
    large.description = std::string(8'400'000, 'x');
    const struct Case {
        StoreInstalledExtension record;
        std::string damage;
    } cases[] = {
        {manyCommands, "its record raycast-import.json lists 501 commands, more than the 500 an extension may have"},
        {large, "its record raycast-import.json is 8.0 MiB, more than the 8 MiB Kestrovane reads"},
    };
    for (const auto& testCase : cases) {
        ImportServiceRig rig;
        // Written straight into the imports root in a folder named after the id, as if an earlier
        // import had left it there.
        writeImportRecord(testCase.record, rig.importsRoot() / testCase.record.id);
        const auto service = rig.service();

        const auto summaries = service.loadImportedSummaries();

        ASSERT_EQ(summaries.size(), 1U) << testCase.record.id;
        EXPECT_EQ(summaries[0].damage, testCase.damage);
        // Asked for by id, the same record gives nothing: the damage is reported through the list
        // and no usable summary is made from it.
        EXPECT_EQ(service.loadImportedSummary(testCase.record.id), std::nullopt);
    }
}

// The first import runs on the working disk and must succeed, as it provides the record that the
// failed second import has to leave untouched.
TEST(RaycastImportOutcome, AnImportOntoAFullDiskSaysSoAndKeepsThePreviousImport) {
    ImportServiceRig rig;
    const auto folder =
        rig.package("notes", manifest("notes", "Notes", {"copy"}), {{"src/copy.ts", copyCommandSource}});
    (void)rig.service().importExtension(folder.string(), CancellationToken());
    const auto recordFile = rig.importsRoot() / "kestrovane-notes" / "raycast-import.json";
    const auto previous = readFile(recordFile);
    // The wrapper takes the old pointer before the assignment replaces it, so it forwards to the
    // real disk and not to itself. The service is requested again afterwards, so that it works
    // with the failing copies.
    rig.base.fileSystem = std::make_shared<FullDiskCopies>(rig.base.fileSystem);

    EXPECT_EQ(failureOf([&] { (void)rig.service().importExtension(folder.string(), CancellationToken()); }),
              "The disk that holds " + rig.base.directories.root.string() +
                  " is full, so nothing was imported: free some space, then import again.");
    EXPECT_EQ(readFile(recordFile), previous);
    // A single folder also means that the failed import left no staging folder beside the earlier
    // one.
    EXPECT_EQ(importFolders(rig), std::vector<std::string>{"kestrovane-notes"});
}
