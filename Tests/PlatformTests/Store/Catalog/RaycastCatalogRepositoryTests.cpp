/*
 * Runs the catalogue repository against real git, with bare repositories on disk behind file URLs,
 * and checks what it clones, scans, caches and serves. The fixture wraps the git client so that
 * the arguments of each run land in a shared list. The clock, the worker pool and the main
 * executor are manual, so queued work moves only when settle() drains both queues. Tests then
 * compare the answer, the recorded git runs and the cache file under a temporary root. A second
 * fixture adds an upstream that a test can publish to, for refreshes by age and on request.
 */
#include "KestrovaneCommandKitTests/LauncherCommandLists.hpp"
#include "Platform/Processes/PosixProcessExecutor.hpp"
#include "Platform/Store/LiveStoreFileSystem.hpp"
#include "PlatformTests/Store/TestGit.hpp"
#include "StoreFeature/Catalog/RaycastCatalogRepository.hpp"
#include "StoreFeature/Catalog/RaycastStoreCatalogCache.hpp"
#include "StoreFeature/Catalog/RaycastStoreCatalogIndex.hpp"
#include "StoreFeature/Catalog/RaycastStoreError.hpp"
#include "Support/ManualExecutor.hpp"
#include "Support/TemporaryDirectory.hpp"
#include "Support/TestFiles.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kestrovane {
namespace {

namespace fs = std::filesystem;
using Arguments = std::vector<std::string>;

// A bare repository at `bare` made from the files `fill` writes into a work tree.
template <typename Fill> void makeBareRepository(const fs::path& work, const fs::path& bare, Fill&& fill) {
    fill(work);
    test::commitAndPublish(work, bare, "catalogue");
}

// Folders 47 and 48 hold manifests that the scan leaves out, so 50 folders give the 48 extensions
// that the tests expect.
constexpr int extensionFolders = 50;

// "Item <n>" extensions in folders "ext-<n>" beside other files; the last three
// are a manifest without "commands", one with a numeric "title", and one without
// "categories" and "keywords".
void writeCatalogue(const fs::path& work) {
    test::writeFile(work / "README.md", "extensions");
    for (int n = 0; n < extensionFolders; ++n) {
        const auto folder = work / "extensions" / fmt::format("ext-{}", n);
        // Doubled braces are fmt's way to write a single one, and {0} is the folder number: folder
        // 7 gets pkg-7, "Item 7", author a7 and keyword k7.
        std::string manifest = fmt::format(
            R"({{"name": "pkg-{0}", "title": "Item {0}", "description": "Number {0}", "author": "a{0}",
                "categories": ["Cat"], "keywords": ["k{0}"], "commands": [{{"name": "c", "title": "C"}}]}})",
            n);
        if (n == 47) {
            manifest = R"({"name": "p", "title": "No commands", "description": "d"})";
        } else if (n == 48) {
            manifest = R"({"name": "p", "title": 48, "description": "d", "commands": []})";
        } else if (n == 49) {
            // An empty "commands" array still makes an extension, unlike a manifest without that
            // key, so 49 stays in the catalogue with a command count of 0.
            manifest = R"({"name": "pkg-49", "title": "Item 49", "description": "d", "commands": []})";
        }
        test::writeFile(folder / "package.json", manifest);
        // A source file beside each manifest lets a test see that the sparse checkout leaves it
        // out.
        test::writeFile(folder / "src" / "index.tsx", "source");
    }
}

// The titles run in number order, so the catalogue must put "Item 2" before "Item 10"; a plain
// text sort would swap them and fail the comparison.
std::vector<std::string> expectedTitles() {
    std::vector<std::string> titles;
    for (int n = 0; n < extensionFolders; ++n) {
        if (n != 47 && n != 48) {
            titles.push_back(fmt::format("Item {}", n));
        }
    }
    return titles;
}

// The repositories every test clones: the catalogue, and one without extensions.
class Remotes {
public:
    static const Remotes& shared() {
        // Built on first use and kept for the whole process, so the repositories are made once.
        // Tests must only read them, because a commit here would change the counts in the tests
        // that run later.
        static const Remotes remotes;
        return remotes;
    }
    [[nodiscard]] std::string catalogue() const { return "file://" + (root_.path() / "catalogue.git").string(); }
    [[nodiscard]] std::string withoutExtensions() const { return "file://" + (root_.path() / "empty.git").string(); }

private:
    Remotes() {
        makeBareRepository(root_.path() / "catalogue", root_.path() / "catalogue.git", writeCatalogue);
        makeBareRepository(root_.path() / "empty", root_.path() / "empty.git",
                           [](const fs::path& work) { test::writeFile(work / "README.md", "nothing"); });
    }
    test::TemporaryDirectory root_;
};

// A depth of 1 with blob:none fetches one commit without its file contents, and --sparse checks
// out only the files at the top. No manifest is on disk until sparseRun() has followed.
Arguments cloneRun(const std::string& repository, const fs::path& clone) {
    return {"clone", "--depth", "1", "--filter=blob:none", "--sparse", repository, clone.string()};
}

// The pattern names single files, which needs --no-cone, as cone mode works with whole
// directories.
Arguments sparseRun(const fs::path& clone) {
    return {"-C", clone.string(), "sparse-checkout", "set", "--no-cone", "extensions/*/package.json"};
}

// Each call of repository() gives an object with no catalogue in memory yet, over the same store
// folder, clock and run list. A second call therefore acts like a restart of the program, while
// keeping one object tests what it remembers.
class RaycastCatalogRepositoryLoading : public ::testing::Test {
protected:
    // `protocols` are the ones git may speak, separated by colons.
    [[nodiscard]] RaycastCatalogRepository repository(std::string repositoryURL = Remotes::shared().catalogue(),
                                                      const std::string& protocols = "file") {
        auto live = RaycastImportProcessClient::live(liveProcessExecutor(), protocols, {}, "/usr/bin/git");
        return RaycastCatalogRepository(
            {.directories = directories_,
             .fileSystem = std::make_shared<LiveStoreFileSystem>(),
             .git = {.runGit =
                         [runs = runs_, live](const Arguments& arguments, const CancellationToken& token) {
                             // Recorded before git starts, so a run that fails is in the list as
                             // well.
                             runs->push_back(arguments);
                             live.runGit(arguments, token);
                         }},
             .clock = &clock_,
             .workers = &pool_,
             .mainExecutor = &executor_,
             .endpoints = {.repositoryURL = std::move(repositoryURL)}});
    }

    // Runs the load to its end; fails the test when it fails.
    RaycastCatalogRepository::Catalog load(const RaycastCatalogRepository& catalog) {
        auto result = loadResult(catalog);
        if (result.failed()) {
            ADD_FAILURE() << result.failure().message();
            // The failure is already reported, and the null lets the caller stop with its own
            // assertion before it reads the catalogue.
            return nullptr;
        }
        return result.value();
    }

    // The callback writes to a local by reference, which holds because settle() runs the queued
    // work before the function returns. With no answer at all, the expectation fails and a made-up
    // failure is returned, so the caller still gets a result to look at.
    AsyncResult<RaycastCatalogRepository::Catalog> loadResult(const RaycastCatalogRepository& catalog) {
        std::optional<AsyncResult<RaycastCatalogRepository::Catalog>> result;
        catalog.loadCatalog({}, [&](AsyncResult<RaycastCatalogRepository::Catalog> answer) { result = answer; });
        settle();
        EXPECT_TRUE(result.has_value());
        return result.value_or(AsyncFailure("no answer"));
    }

    StorePage page(const RaycastCatalogRepository& catalog, const std::string& query, int offset, int limit) {
        std::optional<AsyncResult<StorePage>> result;
        catalog.loadStorePage(query, offset, limit, {}, {},
                              [&](AsyncResult<StorePage> answer) { result = std::move(answer); });
        // This also finishes a refresh that the page request set off in the background. The answer
        // may thus be from before the refresh, while the next call already sees its outcome.
        settle();
        if (!result || result->failed()) {
            ADD_FAILURE() << (result ? result->failure().message() : "no answer");
            return {};
        }
        return result->value();
    }

    // Work in one queue can add work to the other, so one pass over each is not enough; the loop
    // ends when both are empty at the same time.
    void settle() {
        while (pool_.pendingCount() > 0 || executor_.pendingCount() > 0) {
            pool_.runAll();
            executor_.runUntilIdle();
        }
    }

    [[nodiscard]] fs::path storeFolder() const { return directories_.root / "raycast-store"; }
    [[nodiscard]] fs::path clone() const { return storeFolder() / "extensions"; }
    [[nodiscard]] fs::path cacheFile() const { return storeFolder() / "catalog-cache.json"; }
    [[nodiscard]] RaycastStoreCatalogCache cache() const {
        return RaycastStoreCatalogCache::decoded(test::readFile(cacheFile()).value_or(""));
    }

    test::TemporaryDirectory temporary_;
    KestrovaneDirectories directories_{temporary_.path() / ".kestrovane"};
    // The git function of each repository holds a copy of this pointer. Tests clear the list
    // rather than replace it, since a new list would leave repositories made earlier writing to
    // the old one.
    std::shared_ptr<std::vector<Arguments>> runs_ = std::make_shared<std::vector<Arguments>>();
    FakeClock clock_;
    // Members are initialised in the order they are declared, so the clock has to stand before the
    // executor that takes it, just as temporary_ stands before directories_.
    ManualExecutor executor_{clock_};
    ManualWorkerPool pool_;
};

TEST_F(RaycastCatalogRepositoryLoading, FirstUseClonesScansAndWritesTheCacheInTitleOrder) {
    const auto catalog = repository();
    // The limit of 100 is above the 48 extensions, so one page holds the whole catalogue and its
    // order can be compared in full.
    const auto first = page(catalog, "", 0, 100);
    EXPECT_EQ(first.totalCount, 48);
    EXPECT_EQ(test::commandTitles(first.commands), expectedTitles());
    EXPECT_EQ(*runs_, (std::vector<Arguments>{cloneRun(Remotes::shared().catalogue(), clone()), sparseRun(clone())}));
    EXPECT_FALSE(fs::exists(clone() / "extensions" / "ext-1" / "src"));

    const auto written = cache();
    EXPECT_EQ(written.version, 1);
    // The cache keeps its date in whole seconds, so the clock's time is cut down to seconds before
    // the two are compared.
    EXPECT_EQ(written.generatedAt, std::chrono::time_point_cast<std::chrono::seconds>(clock_.wallNow()));
    ASSERT_EQ(written.extensions.size(), 48U);
    const auto withoutLists =
        std::ranges::find(written.extensions, std::string("ext-49"), &RaycastStoreExtension::slug);
    ASSERT_NE(withoutLists, written.extensions.end());
    EXPECT_TRUE(withoutLists->categories.empty());
    EXPECT_TRUE(withoutLists->keywords.empty());
    EXPECT_EQ(withoutLists->commandCount, 0);

    // The total counts all matches and not just the page: 11 by title and 3 by keyword make 14, of
    // which the limit lets 3 through.
    const auto second = page(catalog, "item 1", 0, 3);
    // Item 1 and Item 10 … Item 19 by title, then the keywords k21, k31 and k41.
    EXPECT_EQ(second.totalCount, 14);
    EXPECT_EQ(test::commandTitles(second.commands), (std::vector<std::string>{"Item 1", "Item 10", "Item 11"}));
}

TEST_F(RaycastCatalogRepositoryLoading, ASecondLoadIsServedFromMemory) {
    const auto catalog = repository();
    const auto first = load(catalog);
    // Same size and date, other bytes: reading the file again would find garbage.
    struct stat before {};
    ASSERT_EQ(::stat(cacheFile().c_str(), &before), 0);
    const std::string garbage(static_cast<std::size_t>(before.st_size), 'x');
    test::writeFile(cacheFile(), garbage);
    const timespec times[2] = {before.st_atim, before.st_mtim};
    // Writing the garbage changed the file's times, so the old ones are put back, to the
    // nanosecond. A check of size and date alone would now take the file for unchanged.
    ASSERT_EQ(::utimensat(AT_FDCWD, cacheFile().c_str(), times, 0), 0);

    const auto second = load(catalog);
    // A catalogue is handed out as a pointer, so equality here means the very same object and not
    // merely equal contents.
    EXPECT_EQ(second, first);
    EXPECT_EQ(runs_->size(), 2U);
    EXPECT_EQ(test::readFile(cacheFile()), garbage);
}

TEST_F(RaycastCatalogRepositoryLoading, UnusableCacheFilesAreRebuiltFromTheCloneWithoutGit) {
    (void)load(repository());
    const auto usable = test::readFile(cacheFile()).value();
    // Each text fails for one reason. The version 2 text is well formed and lists an extension, so
    // only its version can rule it out; the next has the right version but an empty list; the last
    // is a good cache cut off halfway.
    const std::vector<std::optional<std::string>> unusable = {
        std::nullopt, // deleted
        R"({"version": 2, "generatedAt": "2026-01-01T00:00:00Z", "extensions": [{"slug": "x", "packageName": "x",
            "title": "X", "description": "", "categories": [], "keywords": [], "commandCount": 1}]})",
        R"({"version": 1, "generatedAt": "2026-01-01T00:00:00Z", "extensions": []})",
        usable.substr(0, usable.size() / 2),
    };
    for (const auto& text : unusable) {
        if (text) {
            test::writeFile(cacheFile(), *text);
        } else {
            fs::remove(cacheFile());
        }
        // A new repository for each round, since one that had loaded before could answer from
        // memory and never look at the file.
        const auto catalog = load(repository());
        ASSERT_NE(catalog, nullptr);
        EXPECT_EQ(catalog->extensions.size(), 48U) << text.value_or("(deleted)");
        EXPECT_EQ(cache().extensions, catalog->extensions);
    }
    // The two runs are the clone and the sparse checkout of the first load; the four rebuilds
    // added none.
    EXPECT_EQ(runs_->size(), 2U);
}

TEST_F(RaycastCatalogRepositoryLoading, AUsableCacheFileIsReadWithoutTheClone) {
    RaycastStoreExtension only{.slug = "only", .packageName = "only", .title = "Only", .description = "d"};
    // None of the remotes has an extension called "only", so finding it in the answer shows that
    // it came from this file.
    test::writeFile(cacheFile(), RaycastStoreCatalogCache{.extensions = {only}}.encoded());
    const auto catalog = load(repository());
    ASSERT_NE(catalog, nullptr);
    EXPECT_EQ(catalog->extensions, std::vector<RaycastStoreExtension>{only});
    EXPECT_TRUE(runs_->empty());
    EXPECT_FALSE(fs::exists(clone()));
}

TEST_F(RaycastCatalogRepositoryLoading, PreparesWhateverTheStoreFolderHolds) {
    const auto catalogue = Remotes::shared().catalogue();
    // prepare puts something at the path of the clone, and runs is the exact list of git runs that
    // the load should then need.
    struct Case {
        std::string name;
        std::function<void(const fs::path& clone)> prepare;
        std::vector<Arguments> runs;
    };
    const auto storeClone = clone();
    // What is there decides how much git has to do. A clone with a .git folder first gets the
    // sparse checkout alone, and only if that brings no manifest is it cloned anew, which makes
    // three runs in the second case. Without a .git folder the load goes straight to a new clone,
    // even where a manifest lies in the folder.
    const std::vector<Case> cases = {
        {"a clone that checked out no manifest",
         [&](const fs::path& at) {
             test::runGit({"clone", "-q", "--sparse", catalogue, at.string()});
         },
         {sparseRun(storeClone)}},
        {"a clone of a repository without extensions",
         [&](const fs::path& at) {
             test::runGit({"clone", "-q", Remotes::shared().withoutExtensions(), at.string()});
         },
         {sparseRun(storeClone), cloneRun(catalogue, storeClone), sparseRun(storeClone)}},
        {"a file named extensions",
         [](const fs::path& at) { test::writeFile(at, "stray"); },
         {cloneRun(catalogue, storeClone), sparseRun(storeClone)}},
        {"a folder without .git",
         [](const fs::path& at) { test::writeFile(at / "extensions" / "x" / "package.json", "{}"); },
         {cloneRun(catalogue, storeClone), sparseRun(storeClone)}},
    };
    for (const auto& c : cases) {
        // The whole store folder goes, not just the clone, because the cache file written by the
        // case before would answer the load without any git run.
        fs::remove_all(storeFolder());
        fs::create_directories(storeFolder());
        c.prepare(storeClone);
        runs_->clear();
        const auto catalog = load(repository());
        ASSERT_NE(catalog, nullptr) << c.name;
        EXPECT_EQ(catalog->extensions.size(), 48U) << c.name;
        EXPECT_EQ(*runs_, c.runs) << c.name;
        EXPECT_TRUE(fs::is_directory(storeClone / ".git")) << c.name;
    }
}

TEST_F(RaycastCatalogRepositoryLoading, FailuresEndTheLoadAndLeaveNoCache) {
    struct Case {
        std::string repositoryURL;
        std::string message;
    };
    // An empty message means that the text is not compared: the second failure comes from git
    // itself, so only the fact that the load failed is checked.
    const std::vector<Case> cases = {
        {Remotes::shared().withoutExtensions(),
         "Raycast Store cache did not contain any extension manifests at " + clone().string()},
        {"file:///nonexistent/repository.git", ""},
    };
    for (const auto& c : cases) {
        fs::remove_all(storeFolder());
        const auto result = loadResult(repository(c.repositoryURL));
        ASSERT_TRUE(result.failed()) << c.repositoryURL;
        if (!c.message.empty()) {
            EXPECT_EQ(result.failure().message(), c.message);
            // The failure carries an exception pointer, and rethrowing it is the way to see its
            // type. An error of another type is not caught by the inner handler, so it gets out
            // and fails EXPECT_NO_THROW.
            EXPECT_NO_THROW(
                try { std::rethrow_exception(result.failure().error()); } catch (const RaycastStoreError& error) {
                    EXPECT_EQ(error.kind(), RaycastStoreError::Kind::emptyCatalog);
                });
        }
        EXPECT_FALSE(fs::exists(cacheFile())) << c.repositoryURL;
    }
}

TEST_F(RaycastCatalogRepositoryLoading, ConcurrentColdLoadsShareOneRefresh) {
    const auto catalog = repository();
    std::vector<RaycastCatalogRepository::Catalog> answers;
    for (int i = 0; i < 2; ++i) {
        // Both loads are asked for before settle() runs any job, so the second arrives while the
        // first is still unanswered.
        catalog.loadCatalog({}, [&](AsyncResult<RaycastCatalogRepository::Catalog> answer) {
            // An ASSERT in a lambda leaves only the lambda, so the size check after settle() is
            // what ends the test when an answer failed.
            ASSERT_FALSE(answer.failed()) << answer.failure().message();
            answers.push_back(answer.value());
        });
    }
    settle();
    ASSERT_EQ(answers.size(), 2U);
    EXPECT_EQ(answers[0], answers[1]); // the very same catalogue: one scan, not two
    // A clone has "clone" as its first argument while the sparse checkout starts with "-C", so the
    // projection to the first argument counts clones only.
    EXPECT_EQ(std::ranges::count(*runs_, std::string("clone"), [](const Arguments& run) { return run.front(); }), 1);
}

TEST_F(RaycastCatalogRepositoryLoading, ACancelledLoadDropsItsAnswerButNotTheSharedRefresh) {
    const auto catalog = repository();
    CancellationToken cancelled;
    bool cancelledAnswered = false;
    std::optional<AsyncResult<RaycastCatalogRepository::Catalog>> answer;
    // The load to be cancelled is asked for first and cancelled before any job has run, so the
    // other load must get its answer from work that the cancelled one may have started.
    catalog.loadCatalog(cancelled, [&](auto) { cancelledAnswered = true; });
    catalog.loadCatalog({}, [&](AsyncResult<RaycastCatalogRepository::Catalog> result) { answer = result; });
    cancelled.cancel();
    settle();
    EXPECT_FALSE(cancelledAnswered);
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->failed());
}

TEST(RaycastCatalogGit, RunsTheSystemGitWithoutPrompts) {
    const auto launch = RaycastImportProcessClient::gitLaunch({"clone", "x"}, "https", {}, "/usr/bin/git");
    EXPECT_EQ(launch.executable, "/usr/bin/env");
    const auto program = std::ranges::find(launch.arguments, std::string("/usr/bin/git"));
    ASSERT_NE(program, launch.arguments.end());
    // The env program reads NAME=value arguments up to the name of the program to run. What stands
    // before git is thus its environment, and what follows is git's own command line.
    const Arguments settings(launch.arguments.begin(), program);
    for (const auto* expected : {"GIT_TERMINAL_PROMPT=0", "GIT_ASKPASS=", "GIT_ALLOW_PROTOCOL=https"}) {
        EXPECT_NE(std::ranges::find(settings, std::string(expected)), settings.end()) << expected;
    }
    EXPECT_EQ(Arguments(program + 1, launch.arguments.end()), (Arguments{"clone", "x"}));
}

} // namespace
} // namespace kestrovane

namespace kestrovane {
namespace {

// A catalogue of its own that a test may publish to, and that the clone fetches from.
class RaycastCatalogRepositoryUpdating : public RaycastCatalogRepositoryLoading {
protected:
    // The base fixture's members are built before SetUp runs, so temporary_ already has its path
    // when work() and bare() use it.
    void SetUp() override { makeBareRepository(work(), bare(), writeCatalogue); }

    [[nodiscard]] fs::path work() const { return temporary_.path() / "upstream"; }
    [[nodiscard]] fs::path bare() const { return temporary_.path() / "upstream.git"; }
    [[nodiscard]] std::string upstream() const { return "file://" + bare().string(); }

    // Changes the upstream only; the clone in the store folder learns of the new extension when it
    // next fetches.
    void publishExtension(const std::string& slug, const std::string& title) const {
        test::writeFile(
            work() / "extensions" / slug / "package.json",
            fmt::format(R"({{"name": "{0}", "title": "{1}", "description": "d", "commands": []}})", slug, title));
        test::commitAndPublish(work(), bare(), "publish");
    }

    [[nodiscard]] std::string update(const RaycastCatalogRepository& catalog, bool expectFailure = false) {
        std::optional<AsyncResult<std::string>> answer;
        catalog.update({}, [&](AsyncResult<std::string> result) { answer = std::move(result); });
        settle();
        // The && keeps the optional from being read when no answer came. The text returned below
        // is the message of the success or of the failure, so both kinds can be compared the same
        // way.
        EXPECT_TRUE(answer.has_value() && answer->failed() == expectFailure);
        return !answer ? "" : answer->failed() ? answer->failure().message() : answer->value();
    }
};

// Resetting to what was fetched needs no shared history, which a fetch of depth 1 does not promise
// and a merge would want.
std::vector<Arguments> updateRuns(const fs::path& clone) {
    return {{"-C", clone.string(), "fetch", "--depth", "1", "origin", "HEAD"},
            {"-C", clone.string(), "reset", "--hard", "FETCH_HEAD"}};
}

} // namespace

TEST_F(RaycastCatalogRepositoryUpdating, ACatalogueOlderThanADayShowsWhileItIsUpdated) {
    const auto catalog = repository(upstream());
    EXPECT_EQ(page(catalog, "", 0, 100).totalCount, 48);
    publishExtension("comet", "Comet");
    clock_.advance(std::chrono::hours(23));
    runs_->clear();
    EXPECT_EQ(page(catalog, "comet", 0, 10).totalCount, 0);
    EXPECT_TRUE(runs_->empty()) << "a catalogue of the same day is not fetched again";

    // 23 and 2 hours make 25, just past the day after which a page request sets off an update.
    clock_.advance(std::chrono::hours(2));
    const auto whileUpdating = page(catalog, "comet", 0, 10);
    EXPECT_EQ(whileUpdating.totalCount, 0) << "the page did not wait for the update";
    EXPECT_EQ(whileUpdating.notice, std::nullopt);
    EXPECT_EQ(*runs_, updateRuns(clone()));
    // The update ended inside the settle() of the page before, so this is the first page that can
    // show the new extension.
    EXPECT_EQ(test::commandTitles(page(catalog, "comet", 0, 10).commands), std::vector<std::string>{"Comet"});
    EXPECT_EQ(cache().generatedAt, std::chrono::time_point_cast<std::chrono::seconds>(clock_.wallNow()));
    EXPECT_FALSE(fs::exists(clone() / "extensions" / "comet" / "src")) << "only manifests are checked out";
}

TEST_F(RaycastCatalogRepositoryUpdating, OfflineTheCatalogueAtHandStaysAndThePagesSaySo) {
    (void)page(repository(upstream()), "", 0, 1);
    // Taken before the clock moves, because the notice has to name the day the catalogue was
    // fetched and not the day the update failed.
    const auto readAt = clock_.wallNow();
    // Points the clone at a local port where no server is expected, so the fetch fails without
    // needing a network.
    test::runGit({"-C", clone().string(), "remote", "set-url", "origin", "http://127.0.0.1:1/extensions.git"});
    // Git must be allowed to speak http here; otherwise it would refuse the URL itself and never
    // try to reach the host that the notice names. The new object starts from the cache file that
    // the first page left.
    const auto catalog = repository(upstream(), "file:http");
    clock_.advance(std::chrono::hours(25));
    (void)page(catalog, "", 0, 1);

    const auto notice =
        "Could not reach 127.0.0.1; showing the catalogue from " + RaycastCatalogRepository::localDate(readAt) + ".";
    const auto offline = page(catalog, "", 0, 100);
    EXPECT_EQ(offline.totalCount, 48);
    EXPECT_EQ(offline.notice, notice);
    runs_->clear();
    // Ten minutes after the failure the catalogue is still more than a day old, so its age alone
    // would call for an update; the recent failure holds it back.
    clock_.advance(std::chrono::minutes(10));
    (void)page(catalog, "", 0, 1);
    EXPECT_TRUE(runs_->empty()) << "a failed update is not tried again at once";
    EXPECT_EQ(update(catalog, true), notice) << "the refresh action tries at once";
    EXPECT_EQ(cache().extensions.size(), 48U);
}

TEST_F(RaycastCatalogRepositoryUpdating, TheRefreshActionFetchesNowAndTellsTheCount) {
    const auto catalog = repository(upstream());
    (void)page(catalog, "", 0, 1);
    publishExtension("comet", "Comet");
    runs_->clear();
    // The clock has not moved since the first load, so age gives no reason to fetch; the action
    // does so anyway and counts 48 plus the new one.
    EXPECT_EQ(update(catalog), "The store catalogue is up to date: 49 extensions.");
    EXPECT_EQ(*runs_, updateRuns(clone()));
    EXPECT_EQ(page(catalog, "comet", 0, 10).totalCount, 1);
}

TEST_F(RaycastCatalogRepositoryUpdating, TheRefreshActionDuringALoadFromTheCloneFetchesAfterIt) {
    (void)page(repository(upstream()), "", 0, 1);
    // Without the cache file the load has to scan the clone, which still holds 48 extensions
    // although upstream now has 49.
    fs::remove(cacheFile());
    publishExtension("comet", "Comet");
    const auto catalog = repository(upstream()); // no catalogue at hand: the load reads the clone
    runs_->clear();
    std::optional<AsyncResult<RaycastCatalogRepository::Catalog>> loaded;
    std::optional<AsyncResult<std::string>> updated;
    // The load's job starts reading the clone before the update's job asks for upstream.
    catalog.loadCatalog({}, [&](AsyncResult<RaycastCatalogRepository::Catalog> answer) { loaded = answer; });
    catalog.update({}, [&](AsyncResult<std::string> answer) { updated = std::move(answer); });
    settle();
    ASSERT_TRUE(loaded && !loaded->failed());
    EXPECT_EQ(loaded->value()->extensions.size(), 48U) << "the load is served from the clone at hand";
    ASSERT_TRUE(updated && !updated->failed());
    EXPECT_EQ(updated->value(), "The store catalogue is up to date: 49 extensions.");
    // Only the update ran git; the load found its manifests in the clone and added no run.
    EXPECT_EQ(*runs_, updateRuns(clone()));
}

} // namespace kestrovane
