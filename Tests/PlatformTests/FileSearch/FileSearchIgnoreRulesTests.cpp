// The ignore rules applied to what the live finders really find: the walk, the locate
// database and both joined, over a real tree.
#include "FileSearchFeature/FileSearchIgnoreFilePatternCache.hpp"
#include "FileSearchFeature/FileSearchService.hpp"
#include "Platform/FileSearch/PlocateFileFinder.hpp"
#include "Platform/FileSearch/WalkingFileFinder.hpp"
#include "Platform/LocalSources/LiveFileFinder.hpp"

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "Support/ManualExecutor.hpp"
#include "Support/TemporaryDirectory.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

using namespace kestrovane;
namespace fs = std::filesystem;
using kestrovane::test::writeFile;

TEST(FileSearchIgnoreRulesTests, IgnoredFoldersStayOutWhicheverFinderFindsThem) {
    kestrovane::test::TemporaryDirectory directory;
    const auto home = directory.path() / "home";
    // Three sources of rules are covered: this .gitignore, the .ignore file one folder further
    // down, and the "logs/" pattern in the preferences. Each hides at least one file whose name
    // matches the query.
    writeFile(home / "project/.gitignore", "build/\n");
    writeFile(home / "project/src/.ignore", "out/\n");
    writeFile(home / "project/report.txt");
    writeFile(home / "project/src/out/report-x.txt");
    writeFile(home / "notes/logs/report-y.txt");
    // More than a search takes from a finder, all of it below an ignored folder.
    for (int index = 0; index < 100; ++index) {
        writeFile(home / "project/build" / ("a" + std::to_string(index)) / "report.txt");
    }
    // Built after the whole tree is written, so the database and the walk know the same files.
    const auto database = directory.path() / "plocate.db";
    const auto command = "updatedb -l 0 -U '" + home.string() + "' -o '" + database.string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);

    FakeClock clock;
    // Holds a factory, not a finder, so each finder is made only when its turn comes.
    struct Case {
        const char* finder;
        std::function<std::shared_ptr<const FileFinder>()> make;
    };
    const std::vector<Case> cases = {
        {"walk", [&] { return std::make_shared<WalkingFileFinder>(clock, std::chrono::seconds(10)); }},
        {"locate database", [&] { return PlocateFileFinder::make(database.string()); }},
        {"both", [&] { return std::make_shared<LiveFileFinder>(clock, database.string()); }},
    };
    // Outlives every service made in the loop, which reads it through a reference. The "~" has to
    // stand for the home given to the policy, because the expected path lies in the temporary
    // tree.
    FileSearchPreferences preferences{true, {"~"}, {"logs/"}, false, true};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.finder);
        // Each case gets a new pattern cache, so no finder profits from rules read for the one
        // before.
        const FileSearchService service(
            {[&preferences] { return preferences; }, [](const FileSearchPreferences&) {}},
            FileSearchPipeline(entry.make(), FileSearchIgnorePolicy(
                                                 home.string(), std::make_shared<FileSearchIgnoreFilePatternCache>())),
            {});
        std::vector<std::string> found;
        // The limit is 8 while 100 ignored files match. If those used up the places, the one
        // wanted report could be lost.
        for (const auto& match : service.search("report", 8, {})) {
            found.push_back(match.path);
        }
        EXPECT_EQ(found, (std::vector<std::string>{(home / "project/report.txt").string()}));
    }
}
