/*
 * Drives the GitHub checkout code end to end with real git against local bare repositories and a
 * small HTTP server on the loopback address, so that no outside network is needed. The fixture
 * points a resolver at both and passes every git command through a recorder, which lets a test
 * compare the exact commands as well as the files that arrive. Tests first set up the answers or
 * repository state, then call the resolver, then look at the checkout folder, the command log and
 * the request count. Whole repositories come through git, while subfolders come through the
 * contents interface first and fall back to sparse git when it refuses. A table of listings covers
 * what a download must accept or reject, and the last test inspects the git launch without running
 * it.
 */
#include "KestrovaneShared/Processes/ProcessExecutor.hpp"
#include "Platform/Network/CurlHTTPTransport.hpp"
#include "Platform/Processes/PosixProcessExecutor.hpp"
#include "PlatformTests/Store/TestGit.hpp"
#include "StoreFeature/Import/RaycastImportError.hpp"
#include "StoreFeatureTests/Import/ImportTestRig.hpp"
#include "Support/HTTP/LocalHTTPServer.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <map>
#include <mutex>

namespace kestrovane {
namespace {

namespace fs = std::filesystem;
using test::ImportTestRig;
using Arguments = std::vector<std::string>;

// The same manifest is used at the top, in the subfolder and in the served files, so tests tell
// the sources apart by the text of the "main" files instead.
constexpr std::string_view fooManifest =
    R"({"name": "foo", "title": "Foo", "description": "d", "commands": [{"name": "main", "title": "M",
        "description": "d", "mode": "view"}]})";

// Bare repositories under `root`, reached through "file://" + root as the web
// root: "owner/repo.git" holds an extension at the top and one in
// "extensions/foo", with other text on its "dev" branch.
struct Remote {
    // Builds the history in a working tree and publishes it to the bare repository: "main" first,
    // then "dev" branched from it. The two branches differ in the text of both source files, so a
    // checkout shows by its content which ref it came from.
    explicit Remote(const fs::path& root) : root(root) {
        const auto work = root / "work";
        test::writeFile(work / "package.json", fooManifest);
        test::writeFile(work / "src" / "main.tsx", "main");
        test::writeFile(work / "extensions" / "foo" / "package.json", fooManifest);
        test::writeFile(work / "extensions" / "foo" / "src" / "main.ts", "foo on main");
        test::writeFile(work / "extensions" / "bar" / "big.bin", "other extension");
        const auto bare = root / "owner" / "repo.git";
        test::commitAndPublish(work, bare, "first");
        test::runGit({"-C", work.string(), "checkout", "-q", "-b", "dev"});
        test::writeFile(work / "extensions" / "foo" / "src" / "main.ts", "foo on dev");
        test::writeFile(work / "src" / "main.tsx", "main on dev");
        // "-a" stages only files that git already tracks, which is enough here because both
        // changed files were part of the first commit.
        test::runGit({"-C", work.string(), "commit", "-q", "-am", "dev"});
        test::runGit({"-C", work.string(), "push", "-q", bare.string(), "dev"});
        test::runGit({"-C", work.string(), "checkout", "-q", "main"});
    }

    [[nodiscard]] std::string webRoot() const { return "file://" + root.string(); }

    fs::path root;
};

// GitHub's contents interface and raw files on 127.0.0.1: listings by path,
// files under "/raw/".
class ContentsServer {
public:
    // The status and body returned for one path, the same for each request until the test replaces
    // the entry.
    struct Answer {
        int status = 200;
        std::string body;
    };

    // The handlers run while a request is served, possibly on another thread than the test, so
    // they take the mutex before touching the maps or the last-seen values.
    ContentsServer()
        : server_([this](httplib::Server& server) {
              // Owner and repository are matched but ignored:
              // "/repos/owner/repo/contents/extensions/foo" is looked up as "extensions/foo", and
              // the same listing answers for a repository of another name.
              server.Get(R"(/repos/([^/]+)/([^/]+)/contents/(.*))",
                         [this](const httplib::Request& request, httplib::Response& response) {
                             // Counted before the lookup, so requests that end in 404 are
                             // included. The counter is atomic because requests() reads it without
                             // the mutex.
                             ++requests_;
                             std::lock_guard lock(mutex_);
                             lastRef_ = request.get_param_value("ref");
                             lastAccept_ = request.get_header_value("Accept");
                             answer(listings_, request.matches[3].str(), response);
                         });
              server.Get(R"(/raw/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
                  ++requests_;
                  std::lock_guard lock(mutex_);
                  if (request.matches[1].str() == "redirect") {
                      response.set_redirect("http://localhost:" + std::to_string(port()) + "/raw/file");
                      return;
                  }
                  answer(files_, request.matches[1].str(), response);
              });
          }) {}

    void list(const std::string& path, nlohmann::json items, int status = 200) {
        std::lock_guard lock(mutex_);
        listings_[path] = {status, items.dump()};
    }
    // Takes the body as it is, for answers that list() could not produce because it always writes
    // out a JSON value.
    void listRaw(const std::string& path, std::string body, int status) {
        std::lock_guard lock(mutex_);
        listings_[path] = {status, std::move(body)};
    }
    void serve(const std::string& path, std::string body, int status = 200) {
        std::lock_guard lock(mutex_);
        files_[path] = {status, std::move(body)};
    }
    // Only describes a file in a listing. Its content must be registered separately with serve()
    // under the same path, or the download address answers 404.
    [[nodiscard]] nlohmann::json file(const std::string& path) const {
        return {{"path", path}, {"type", "file"}, {"download_url", rawURL(path)}};
    }
    [[nodiscard]] std::string rawURL(const std::string& path) const { return server_.url("/raw/" + path); }
    [[nodiscard]] std::string rawRoot() const { return server_.url("/raw"); }
    [[nodiscard]] std::string origin() const { return server_.origin(); }
    [[nodiscard]] int requests() const { return requests_; }
    [[nodiscard]] std::string lastRef() const {
        std::lock_guard lock(mutex_);
        return lastRef_;
    }
    [[nodiscard]] std::string lastAccept() const {
        std::lock_guard lock(mutex_);
        return lastAccept_;
    }

private:
    // Looks the path up exactly as requested. A path that was never registered gives 404, which
    // the missing-folder test relies on instead of registering anything. Callers hold the mutex,
    // since the map is read here without locking.
    static void answer(const std::map<std::string, Answer>& answers, const std::string& path,
                       httplib::Response& response) {
        const auto found = answers.find(path);
        if (found == answers.end()) {
            response.status = 404;
            response.set_content(R"({"message": "Not Found"})", "application/json");
            return;
        }
        response.status = found->second.status;
        response.set_content(found->second.body, "application/json");
    }
    [[nodiscard]] int port() const { return std::stoi(origin().substr(origin().rfind(':') + 1)); }

    mutable std::mutex mutex_;
    std::map<std::string, Answer> listings_;
    std::map<std::string, Answer> files_;
    std::string lastRef_;
    std::string lastAccept_;
    std::atomic<int> requests_{0};
    // Declared last so that it is constructed after the state its handlers use and destroyed
    // before it. Moving it up would let a handler reach members that do not exist yet or any more.
    test::LocalHTTPServer server_;
};

// Logs every git argument list, then runs real git the way the live client does.
struct RecordingGit {
    // Shared rather than held by value, because client() hands out a function that outlives the
    // call. Each client made from this object appends to the one list the test reads.
    std::shared_ptr<std::vector<Arguments>> runs = std::make_shared<std::vector<Arguments>>();

    [[nodiscard]] RaycastImportProcessClient client() const {
        // "file" is the scheme of the test's web root; the live client is told which scheme git
        // may speak.
        auto live = RaycastImportProcessClient::live(liveProcessExecutor(), "file");
        return {.runGit = [runs = runs, live](const Arguments& arguments, const CancellationToken& token) {
            // Logged before git runs, so a command that fails is still in the list.
            runs->push_back(arguments);
            live.runGit(arguments, token);
        }};
    }
};

class GitHubCheckout : public ::testing::Test {
protected:
    // Builds a new resolver on each call, but all of them share the fixture's directories, clock,
    // server and git log. Without an argument the limits are the defaults; the download table
    // passes smaller ones.
    [[nodiscard]] RaycastImportSourceResolver resolver(GitHubContentsLimits limits = {}) {
        return rig_.resolver(liveHTTPDataClient(), git_.client(),
                             {.githubWeb = remote_.webRoot(),
                              .githubContents = contents_.origin(),
                              .githubRawContent = contents_.rawRoot()},
                             limits);
    }
    [[nodiscard]] std::string repositoryURL() const { return remote_.webRoot() + "/owner/repo.git"; }
    // Where a checkout is fetched before it replaces the cache entry.
    [[nodiscard]] std::string incoming(const std::string& entry) const {
        // For the entry "owner-repo-default-root" the folder is
        // ".owner-repo-default-root.incoming", a sibling of the final entry. Tests use it both as
        // the expected clone target and to check that nothing is left behind.
        return (rig_.directories.root / "raycast-source-cache" / ("." + entry + ".incoming")).string();
    }
    // A commit on the remote's "main" that changes the extension at the top.
    void commitUpstream(const std::string& text) const {
        const auto work = remote_.root / "work";
        test::runGit({"-C", work.string(), "checkout", "-q", "main"});
        test::writeFile(work / "src" / "main.tsx", text);
        test::commitAndPublish(work, remote_.root / "owner" / "repo.git", "upstream");
    }
    [[nodiscard]] static GitHubRaycastImportSource source(std::optional<std::string> ref,
                                                          std::optional<std::string> subpath) {
        return {"owner", "repo", std::move(ref), std::move(subpath), "input"};
    }
    // Mixes entries that must be followed with ones that must be passed over. The manifest is
    // fetched and "src" leads to a second listing, while the symlink, the submodule and the file
    // with a null download address must not stop the checkout.
    void serveFooListing() {
        contents_.list(
            "extensions/foo",
            nlohmann::json::array(
                {contents_.file("extensions/foo/package.json"),
                 {{"path", "extensions/foo/src"}, {"type", "dir"}},
                 {{"path", "extensions/foo/link"}, {"type", "symlink"}, {"download_url", contents_.rawURL("x")}},
                 {{"path", "extensions/foo/module"}, {"type", "submodule"}},
                 {{"path", "extensions/foo/none"}, {"type", "file"}, {"download_url", nullptr}}}));
        contents_.list("extensions/foo/src", nlohmann::json::array({contents_.file("extensions/foo/src/main.ts")}));
        contents_.serve("extensions/foo/package.json", std::string(fooManifest));
        contents_.serve("extensions/foo/src/main.ts", "foo from contents");
    }

    // Must come before the remote, whose initialiser takes its path from this rig's temporary
    // folder.
    ImportTestRig rig_;
    Remote remote_{rig_.temporary.path() / "remote"};
    ContentsServer contents_;
    RecordingGit git_;
};

// With neither ref nor subfolder a single clone suffices. The entry name fills the gaps with
// "default" for the ref and "root" for the folder.
TEST_F(GitHubCheckout, WholeRepositoryIsOneShallowClone) {
    const auto checkout = resolver().checkoutDirectory(source({}, {}), {});
    EXPECT_EQ(*git_.runs, (std::vector<Arguments>{{"clone", "--depth", "1", "--filter=blob:none", repositoryURL(),
                                                   incoming("owner-repo-default-root")}}));
    EXPECT_EQ(test::readFile(checkout / "src" / "main.tsx"), "main");
    // The cached copy holds plain files only; the repository data is dropped, and the incoming
    // folder is gone once its content has taken the entry's place.
    EXPECT_FALSE(fs::exists(checkout / ".git"));
    EXPECT_FALSE(fs::exists(incoming("owner-repo-default-root")));
    EXPECT_EQ(checkout, rig_.directories.root / "raycast-source-cache" / "owner-repo-default-root");
}

// A named ref takes three steps: clone without writing files, fetch just that ref at depth 1, then
// check out FETCH_HEAD, which git sets to what the fetch brought. Checking out before the fetch
// would have nothing to refer to.
TEST_F(GitHubCheckout, RefIsFetchedAndCheckedOut) {
    const auto checkout = resolver().checkoutDirectory(source("dev", {}), {});
    const auto path = incoming("owner-repo-dev-root");
    EXPECT_EQ(*git_.runs,
              (std::vector<Arguments>{{"clone", "--filter=blob:none", "--no-checkout", repositoryURL(), path},
                                      {"-C", path, "fetch", "--depth", "1", "origin", "dev"},
                                      {"-C", path, "checkout", "FETCH_HEAD"}}));
    EXPECT_EQ(test::readFile(checkout / "src" / "main.tsx"), "main on dev");
    EXPECT_FALSE(fs::exists(checkout / ".git"));
}

TEST_F(GitHubCheckout, SubfolderComesThroughTheContentsInterfaceAnewForEveryCheckout) {
    serveFooListing();
    // The "this->" is needed because the new variable already hides the method of the same name
    // inside its own initialiser.
    const auto resolver = this->resolver();
    const auto checkout = resolver.checkoutDirectory(source("main", "extensions/foo"), {});
    EXPECT_TRUE(git_.runs->empty());
    EXPECT_EQ(contents_.lastRef(), "main");
    EXPECT_EQ(contents_.lastAccept(), "application/vnd.github+json");
    EXPECT_EQ(test::readFile(checkout / "extensions/foo/src/main.ts"), "foo from contents");
    EXPECT_FALSE(fs::exists(checkout / "extensions/foo/link"));
    EXPECT_FALSE(fs::exists(checkout / "extensions/foo/none"));

    const auto requests = contents_.requests();
    contents_.serve("extensions/foo/src/main.ts", "foo as it is upstream now");
    rig_.clock.advance(std::chrono::hours(1));
    EXPECT_EQ(resolver.checkoutDirectory(source("main", "extensions/foo"), {}), checkout);
    EXPECT_TRUE(git_.runs->empty());
    // The second checkout must repeat every request instead of trusting the cached files: if the
    // first pass took 4, the total must now be 8.
    EXPECT_EQ(contents_.requests(), 2 * requests);
    EXPECT_EQ(test::readFile(checkout / "extensions/foo/src/main.ts"), "foo as it is upstream now");
    // The folder's write time must equal the rig's clock, which was moved an hour ahead, so the
    // stamp comes from that clock and is renewed on each checkout.
    EXPECT_EQ(std::chrono::file_clock::to_sys(fs::last_write_time(checkout)), rig_.clock.wallNow());

    const auto prepared = resolver.prepareSource(source("main", "extensions/foo"), {});
    EXPECT_EQ(prepared.packageRoot, checkout / "extensions/foo");
    EXPECT_EQ(prepared.sourceDescription, "https://github.com/owner/repo/tree/main/extensions/foo");
    EXPECT_EQ(prepared.fallbackIdentifier, "repo");
    EXPECT_EQ(prepared.manifestPath, checkout / "extensions/foo/package.json");
}

struct SparseCase {
    const char* name;
    std::optional<std::string> ref;
    std::string expectedText;
};

class SparseFallback : public GitHubCheckout, public ::testing::WithParamInterface<SparseCase> {};

// A 403 from the contents interface makes the resolver turn to git, unlike a 404, which ends the
// import. The whole command list is compared, so the order of the steps is part of the contract.
TEST_P(SparseFallback, RunsWhenTheContentsInterfaceRefuses) {
    contents_.list("extensions/foo", {{"message", "API rate limit exceeded"}}, 403);
    const auto& testCase = GetParam();
    const auto checkout = resolver().checkoutDirectory(source(testCase.ref, "extensions/foo"), {});
    const auto path = incoming(RaycastImportSourceCache::entryName(source(testCase.ref, "extensions/foo")));
    std::vector<Arguments> expected{
        {"clone", "--filter=blob:none", "--sparse", "--no-checkout", repositoryURL(), path}};
    if (testCase.ref) {
        expected.push_back({"-C", path, "fetch", "--depth", "1", "origin", *testCase.ref});
        // The folder is chosen before the checkout, as the clone wrote no files yet. Checking out
        // first would write files according to the old selection.
        expected.push_back({"-C", path, "sparse-checkout", "set", "extensions/foo"});
        expected.push_back({"-C", path, "checkout", "FETCH_HEAD"});
    } else {
        expected.push_back({"-C", path, "sparse-checkout", "set", "extensions/foo"});
        // Without a ref nothing was fetched separately, so there is no FETCH_HEAD to name and the
        // clone's own default branch is checked out.
        expected.push_back({"-C", path, "checkout"});
    }
    EXPECT_EQ(*git_.runs, expected);
    EXPECT_EQ(test::readFile(checkout / "extensions/foo/src/main.ts"), testCase.expectedText);
    EXPECT_FALSE(fs::exists(checkout / "extensions/bar"));
    EXPECT_FALSE(fs::exists(checkout / ".git"));
}

INSTANTIATE_TEST_SUITE_P(Refs, SparseFallback,
                         ::testing::Values(SparseCase{"WithRef", "dev", "foo on dev"},
                                           SparseCase{"WithoutRef", std::nullopt, "foo on main"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The 500 sends the resolver on to git, which finds no "missing.git" under the web root. The
// message must quote the source's last field, the text as entered, and not git's own error.
TEST_F(GitHubCheckout, ARepositoryGitCannotFindIsNoExtensionWhenBothFail) {
    contents_.list("extensions/foo", {{"message", "no"}}, 500);
    try {
        (void)resolver().checkoutDirectory({"owner", "missing", "dev", "extensions/foo", "owner/missing"}, {});
        FAIL() << "checked out a missing repository";
    } catch (const RaycastImportError& error) {
        EXPECT_STREQ(error.what(), "No extension at owner/missing.");
    }
}

// Nothing is registered for "extensions/gone", so the server answers 404. That counts as a
// definite answer, and the empty git log shows that no fallback was tried.
TEST_F(GitHubCheckout, AFolderTheContentsInterfaceDoesNotKnowIsNoExtensionWithoutGit) {
    const auto resolver = this->resolver();
    try {
        (void)resolver.checkoutDirectory(source("main", "extensions/gone"), {});
        FAIL() << "checked out a missing folder";
    } catch (const RaycastImportError& error) {
        EXPECT_EQ(error.kind(), RaycastImportError::Kind::noExtension);
    }
    EXPECT_TRUE(git_.runs->empty());
}

TEST_F(GitHubCheckout, ACheckoutCatchesUpWithUpstreamAndAFailedOneKeepsTheCachedCopy) {
    const auto resolver = this->resolver();
    const auto checkout = resolver.checkoutDirectory(source({}, {}), {});
    commitUpstream("main, a day later");
    EXPECT_EQ(resolver.checkoutDirectory(source({}, {}), {}), checkout);
    EXPECT_EQ(test::readFile(checkout / "src" / "main.tsx"), "main, a day later");

    // Moving the bare repository makes the next clone fail. The entry must keep the text of the
    // last successful checkout, which holds only if the old copy is replaced after the fetch has
    // succeeded.
    fs::rename(remote_.root / "owner" / "repo.git", remote_.root / "owner" / "moved.git");
    EXPECT_THROW((void)resolver.checkoutDirectory(source({}, {}), {}), RaycastImportError);
    EXPECT_EQ(test::readFile(checkout / "src" / "main.tsx"), "main, a day later");
    EXPECT_FALSE(fs::exists(incoming("owner-repo-default-root")));
}

// "owner/repo" and "Owner/Repo" map to the same cache folder, so an existing folder alone does not
// show that its files belong to the requested source.
TEST_F(GitHubCheckout, EntriesNamedAlikeAreRefetchedForAnotherSource) {
    const auto resolver = this->resolver();
    const auto first = resolver.checkoutDirectory(source({}, {}), {});
    test::runGit({"clone", "-q", "--bare", (remote_.root / "owner" / "repo.git").string(),
                  (remote_.root / "Owner" / "Repo.git").string()});
    // Cleared so that the count below covers only the second checkout, which should take one
    // clone.
    git_.runs->clear();
    const auto second = resolver.checkoutDirectory({"Owner", "Repo", std::nullopt, std::nullopt, "x"}, {});
    EXPECT_EQ(first, second);
    EXPECT_EQ(git_.runs->size(), 1U) << "reused another source's files";
}

TEST_F(GitHubCheckout, IncompleteEntryIsFetchedAgain) {
    const auto resolver = this->resolver();
    const auto checkout = resolver.checkoutDirectory(source({}, {}), {});
    // Damages the cached entry by hand. The next checkout must bring the file back with one clone
    // rather than return the folder because it exists.
    fs::remove(checkout / "src" / "main.tsx");
    git_.runs->clear();
    (void)resolver.checkoutDirectory(source({}, {}), {});
    EXPECT_EQ(git_.runs->size(), 1U);
    EXPECT_TRUE(fs::exists(checkout / "src" / "main.tsx"));
}

struct ContentsCase {
    const char* name;
    // Prepares the server for a download of "extensions/foo".
    std::function<void(ContentsServer&)> serve;
    // Files expected in the checkout afterwards; none means the download fails.
    std::optional<std::map<std::string, std::string>> files;
    GitHubContentsLimits limits{};
};

// Each row pairs a server set-up with its expected outcome. Rows that expect failure often still
// serve the file's content, so that a refusal does not merely come from a missing answer.
const std::vector<ContentsCase> contentsCases = {
    {"SingleObjectAnswer",
     [](ContentsServer& server) {
         // A path that names a file is answered with one object instead of an array, and the file
         // is then written at that very path.
         server.list("extensions/foo", server.file("extensions/foo"));
         server.serve("extensions/foo", "one file");
     },
     std::map<std::string, std::string>{{"extensions/foo", "one file"}}},
    {"ErrorStatus",
     [](ContentsServer& server) {
         server.list("extensions/foo", {{"message", "limit"}}, 403);
     },
     std::nullopt},
    {"OversizedListing",
     [](ContentsServer& server) { server.listRaw("extensions/foo", std::string(4'194'305, ' '), 200); }, std::nullopt},
    {"NotAListing", [](ContentsServer& server) { server.listRaw("extensions/foo", R"({"path": 1})", 200); },
     std::nullopt},
    {"ParentSegment",
     [](ContentsServer& server) {
         // The path starts with the requested folder, so comparing prefixes alone would let it
         // through; its ".." segments lead out again.
         server.list("extensions/foo", nlohmann::json::array({server.file("extensions/foo/../../escaped")}));
         server.serve("extensions/foo/../../escaped", "x");
     },
     std::nullopt},
    {"AbsolutePath",
     [](ContentsServer& server) {
         // Joining a folder with an absolute path in std::filesystem drops the folder, so this
         // entry would be written to "/tmp/escaped" if it were accepted.
         server.list("extensions/foo", nlohmann::json::array({server.file("/tmp/escaped")}));
     },
     std::nullopt},
    {"OutsideTheRequestedFolder",
     [](ContentsServer& server) {
         server.list("extensions/foo", nlohmann::json::array({server.file("extensions/bar/x")}));
         server.serve("extensions/bar/x", "x");
     },
     std::nullopt},
    {"FolderListingItself",
     [](ContentsServer& server) {
         // Following this entry would request the same listing again without end, so a folder must
         // lie strictly below the one being listed.
         server.list("extensions/foo", nlohmann::json::array({{{"path", "extensions/foo"}, {"type", "dir"}}}));
     },
     std::nullopt},
    {"ForeignDownloadAddress",
     [](ContentsServer& server) {
         server.list("extensions/foo", nlohmann::json::array({{{"path", "extensions/foo/a"},
                                                               {"type", "file"},
                                                               {"download_url", "http://127.0.0.1:9/raw/a"}}}));
     },
     std::nullopt},
    {"RedirectAwayFromRawRoot",
     [](ContentsServer& server) {
         // The address in the listing is under the raw root and passes as such. Only the
         // redirect's target lies elsewhere, so the check must also cover where a request ends up.
         server.list("extensions/foo", nlohmann::json::array({{{"path", "extensions/foo/a"},
                                                               {"type", "file"},
                                                               {"download_url", server.rawURL("redirect")}}}));
         server.serve("file", "x");
     },
     std::nullopt},
    {"FileWithErrorStatus",
     [](ContentsServer& server) {
         server.list("extensions/foo", nlohmann::json::array({server.file("extensions/foo/a")}));
         // The error page has a body like any file; without a look at the status it would be
         // stored as the extension's source.
         server.serve("extensions/foo/a", "<html>Server Error</html>", 500);
     },
     std::nullopt},
    {"TooManyFiles",
     [](ContentsServer& server) {
         server.list("extensions/foo",
                     nlohmann::json::array({server.file("extensions/foo/a"), server.file("extensions/foo/b")}));
         server.serve("extensions/foo/a", "a");
         server.serve("extensions/foo/b", "b");
     },
     std::nullopt,
     {.maximumFiles = 1}},
    {"TooManyBytes",
     [](ContentsServer& server) {
         // Each file of 4 bytes fits the limit of 6 by itself, but together they make 8, so the
         // limit must be applied to the running total.
         server.list("extensions/foo",
                     nlohmann::json::array({server.file("extensions/foo/a"), server.file("extensions/foo/b")}));
         server.serve("extensions/foo/a", "aaaa");
         server.serve("extensions/foo/b", "bbbb");
     },
     std::nullopt,
     {.maximumTotalBytes = 6}},
};

class ContentsDownload : public GitHubCheckout, public ::testing::WithParamInterface<ContentsCase> {};

TEST_P(ContentsDownload, WritesOnlyWhatTheListingMayName) {
    const auto& testCase = GetParam();
    testCase.serve(contents_);
    const auto checkout = rig_.temporary.path() / "cache" / "checkout";
    fs::create_directories(checkout);
    const auto download = [&] {
        // Calls the download step directly, since checkoutDirectory() could answer a refusal with
        // a git checkout and so hide the failure under test.
        resolver(testCase.limits).downloadContents(source({}, {}), "extensions/foo", checkout, {});
    };
    if (!testCase.files) {
        EXPECT_ANY_THROW(download());
        EXPECT_FALSE(fs::exists(rig_.temporary.path() / "escaped"));
        EXPECT_FALSE(fs::exists(checkout / "extensions/bar"));
        return;
    }
    download();
    for (const auto& [path, contents] : *testCase.files) {
        EXPECT_EQ(test::readFile(checkout / path), contents) << path;
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, ContentsDownload, ::testing::ValuesIn(contentsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GitHubCheckout, ErrorStatusCarriesTheAnswer) {
    contents_.list("extensions/foo", {{"message", "API rate limit exceeded"}}, 403);
    try {
        (void)resolver().contentsItems(source({}, {}), "extensions/foo", {});
        FAIL() << "listed a refused folder";
    } catch (const RaycastImportError& error) {
        // The server's body is quoted word for word. It has no space after the colon because
        // dump() without an indent writes compact JSON.
        EXPECT_STREQ(error.what(),
                     R"(GitHub API error while importing Raycast extension: {"message":"API rate limit exceeded"})");
    }
}

// Examines the prepared launch only; no process is started.
TEST(RaycastImportProcessClient, GitNeverPromptsAndSpeaksOnlyTheWebRootsScheme) {
    const auto launch = RaycastImportProcessClient::gitLaunch({"clone", "x"}, "https", {});
    EXPECT_EQ(launch.executable, "/usr/bin/env");
    // "env" takes NAME=value settings before the program name, so the position of "git" divides
    // the environment from git's own arguments.
    const auto git = std::find(launch.arguments.begin(), launch.arguments.end(), "git");
    ASSERT_NE(git, launch.arguments.end());
    const Arguments settings(launch.arguments.begin(), git);
    for (const auto* expected : {"GIT_TERMINAL_PROMPT=0", "GIT_ASKPASS=", "GIT_ALLOW_PROTOCOL=https",
                                 "GIT_CONFIG_KEY_0=credential.helper", "GIT_CONFIG_VALUE_0="}) {
        // Checks presence only, so further settings or another order are allowed, whereas the
        // arguments after "git" must match exactly.
        EXPECT_NE(std::find(settings.begin(), settings.end(), expected), settings.end()) << expected;
    }
    EXPECT_EQ(Arguments(git + 1, launch.arguments.end()), (Arguments{"clone", "x"}));
    EXPECT_EQ(launch.timeLimit, std::chrono::minutes(5));
    EXPECT_TRUE(launch.outputLimit.has_value());
}

} // namespace
} // namespace kestrovane
