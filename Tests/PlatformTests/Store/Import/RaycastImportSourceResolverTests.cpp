/*
 * Checks how text typed or pasted as an import source becomes a GitHub or local source, and which
 * sentence the user reads when it does not. Table cases and folder tests run with a client that
 * refuses the network; store page tests point the resolver's store address at a local HTTP server
 * and use the live client. Each test builds its own rig, takes a resolver from it, and compares
 * either the resolved source or the text of the thrown error. The manifest search and the error
 * sentences are tested directly, without a resolver.
 */
#include "Platform/Network/CurlHTTPTransport.hpp"
#include "StoreFeature/Import/RaycastImportError.hpp"
#include "StoreFeatureTests/Import/ImportTestRig.hpp"
#include "Support/HTTP/LocalHTTPServer.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>

namespace kestrovane {
namespace {

using test::ImportTestRig;

// Any request fails the test: resolving these inputs needs no network.
HTTPDataClient refusingClient() {
    // ADD_FAILURE records the failure but does not stop the test, so the completion is still
    // called, with an error. Without that call a resolver waiting for the answer could wait for
    // good.
    return {.boundedData = [](const HTTPRequest& request, std::int64_t, const CancellationToken&,
                              HTTPDataClient::Completion completion) {
        ADD_FAILURE() << "unexpected request " << request.url;
        completion(HTTPDataError(HTTPDataError::Kind::other));
    }};
}

// The last part is the input the source remembers: the cases below expect the text as typed, with
// only the blanks around it removed.
GitHubRaycastImportSource github(std::string owner, std::string repository, std::optional<std::string> ref,
                                 std::optional<std::string> subpath, std::string input) {
    return {std::move(owner), std::move(repository), std::move(ref), std::move(subpath), std::move(input)};
}

// The alternative held by expected decides the outcome: a source means the input must resolve, a
// string means it must throw with exactly that sentence.
struct ResolveCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::string input;
    std::variant<GitHubRaycastImportSource, std::string> expected; // a source or the error's sentence
};

// Some near misses matter here. A tree address with a path gives ref "dev" and a subpath, but
// without a path it gives neither. "~/no-such" has the shape of owner/repo and must still read as
// a folder, with the tilde left as typed in the sentence. "%2E%2E" is ".." percent-encoded, so the
// parent cases only hold if the parts are checked after decoding.
const std::vector<ResolveCase> resolveCases = {
    {"Shorthand", "owner/repo", github("owner", "repo", {}, {}, "owner/repo")},
    {"ShorthandWithBlanks", " \n owner/repo \t", github("owner", "repo", {}, {}, "owner/repo")},
    {"TreeAddress", "https://github.com/owner/repo/tree/dev/extensions/foo",
     github("owner", "repo", "dev", "extensions/foo", "https://github.com/owner/repo/tree/dev/extensions/foo")},
    {"TreeWithoutPath", "https://github.com/owner/repo/tree/dev",
     github("owner", "repo", {}, {}, "https://github.com/owner/repo/tree/dev")},
    {"BlobAddress", "https://github.com/o/r/blob/v1/src/a.ts",
     github("o", "r", "v1", "src/a.ts", "https://github.com/o/r/blob/v1/src/a.ts")},
    {"GitSuffix", "https://github.com/o/repo.git", github("o", "repo", {}, {}, "https://github.com/o/repo.git")},
    {"QueryAndFragmentIgnored", "git://www.github.com/o/r?tab=1#readme",
     github("o", "r", {}, {}, "git://www.github.com/o/r?tab=1#readme")},
    {"SchemelessHost", "github.com/o/r/", github("o", "r", {}, {}, "github.com/o/r/")},
    {"RaycastShorthand", "raycast/extensions/foo",
     github("raycast", "extensions", "main", "extensions/foo", "raycast/extensions/foo")},
    {"Blank", "  \n", "Paste a Raycast Store URL, GitHub URL, owner/repo, or local extension folder."},
    {"UnsupportedTrimmed", "  what is this  ", "Unsupported Raycast import source: what is this"},
    {"OtherHost", "https://example.com/o/r", "Unsupported Raycast import source: https://example.com/o/r"},
    {"OneSegment", "https://github.com/owner", "Unsupported Raycast import source: https://github.com/owner"},
    {"MissingTildeFolder", "~/no-such/folder", "The folder ~/no-such/folder does not exist."},
    {"MissingTildeFolderLikeShorthand", "~/no-such", "The folder ~/no-such does not exist."},
    {"MissingAbsoluteFolder", " /no/such/extension ", "The folder /no/such/extension does not exist."},
    {"MissingRelativeFolder", "../no-such-extension", "The folder ../no-such-extension does not exist."},
    {"StoreOneSegment", "https://www.raycast.com/author",
     "Raycast Store URLs must look like https://www.raycast.com/<author>/<extension>: https://www.raycast.com/author"},
    // Parts git would read as an option, or that step out of the checkout.
    {"RefLikeOption", "https://github.com/o/r/tree/--upload-pack=x/src",
     "Unsupported Raycast import source: https://github.com/o/r/tree/--upload-pack=x/src"},
    {"SubfolderLikeOption", "https://github.com/o/r/tree/main/-x",
     "Unsupported Raycast import source: https://github.com/o/r/tree/main/-x"},
    {"SubfolderParent", "https://github.com/o/r/tree/main/a/%2E%2E/b",
     "Unsupported Raycast import source: https://github.com/o/r/tree/main/a/%2E%2E/b"},
    {"RepositoryParent", "https://github.com/o/%2E%2E",
     "Unsupported Raycast import source: https://github.com/o/%2E%2E"},
};

// Needs no shared state; it exists so that TEST_P can hand each ResolveCase to the test.
class RaycastImportResolveTest : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(RaycastImportResolveTest, ResolvesOrFailsWithItsSentence) {
    ImportTestRig rig;
    const auto resolver = rig.resolver(refusingClient());
    const auto& testCase = GetParam();
    try {
        const auto source = resolver.resolveSource(testCase.input, {});
        // The held type is asserted before std::get, which would throw std::bad_variant_access on
        // the wrong one. Resolving an input whose case expects a sentence ends the test here.
        ASSERT_TRUE(std::holds_alternative<GitHubRaycastImportSource>(testCase.expected)) << "resolved";
        EXPECT_EQ(std::get<GitHubRaycastImportSource>(source), std::get<GitHubRaycastImportSource>(testCase.expected));
    } catch (const RaycastImportError& error) {
        // The opposite mismatch: an error where a source was expected stops here and prints the
        // sentence. Other exception types are not caught and fail the test through GoogleTest.
        ASSERT_TRUE(std::holds_alternative<std::string>(testCase.expected)) << error.what();
        EXPECT_EQ(error.what(), std::get<std::string>(testCase.expected));
    }
}

// The lambda replaces GoogleTest's index with the case's name, so a failure reads .../Blank rather
// than .../9.
INSTANTIATE_TEST_SUITE_P(Inputs, RaycastImportResolveTest, ::testing::ValuesIn(resolveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RaycastImportSourceResolver, LocalFoldersResolveAndPrepareInPlace) {
    ImportTestRig rig;
    const auto resolver = rig.resolver(refusingClient());
    const auto folder = rig.temporary.path() / "my-ext";
    std::filesystem::create_directories(folder);

    // The blanks around the path and the slash at its end must both go: std::filesystem::path
    // counts "my-ext/" and "my-ext" as different, so a slash left over would fail the comparison.
    const auto source = resolver.resolveSource(" " + folder.string() + "/ ", {});
    ASSERT_EQ(source, RaycastImportSource(LocalRaycastImportSource{folder}));
    // A local folder is used where it stands: the prepared folder is the same path, described by
    // its full text and named after its last part, "my-ext".
    EXPECT_EQ(resolver.prepareSource(source, {}), (PreparedRaycastImportSource{folder, folder.string(), "my-ext"}));
}

TEST(RaycastImportSourceResolver, EnsuringTheImportsFolderMakesBothFoldersAndQueuesAPrune) {
    ImportTestRig rig;
    rig.resolver(refusingClient()).ensureImportsDirectory();
    EXPECT_TRUE(std::filesystem::is_directory(rig.directories.root / "raycast-imports"));
    EXPECT_TRUE(std::filesystem::is_directory(rig.directories.root / "raycast-source-cache"));
    // The folders exist once the call returns, while the prune is still waiting in the rig's pool.
    // It runs at runAll, while the rig and its folders are alive.
    EXPECT_EQ(rig.pool.pendingCount(), 1U);
    rig.pool.runAll();
}

TEST(RaycastImportSourceResolver, GitHubDescriptionIsTheTreeAddress) {
    EXPECT_EQ(
        RaycastImportSourceResolver::githubDescription(github("raycast", "extensions", "main", "extensions/foo", "")),
        "https://github.com/raycast/extensions/tree/main/extensions/foo");
    // With neither ref nor subpath the address ends at the repository, with no "/tree/" part. The
    // input is empty in both checks, so the address has to come from the other parts.
    EXPECT_EQ(RaycastImportSourceResolver::githubDescription(github("o", "r", {}, {}, "")), "https://github.com/o/r");
}

TEST(RaycastImportSourceResolver, ErrorSentencesKeepEmptyPayloads) {
    // An empty payload leaves the sentence ending in its blank; nothing is trimmed or replaced.
    // EXPECT_STREQ compares the characters, where EXPECT_EQ on two C strings would compare
    // pointers.
    EXPECT_STREQ(RaycastImportError::missingPackageJSON("").what(), "Could not find package.json in ");
    EXPECT_STREQ(RaycastImportError::invalidManifest("").what(),
                 "package.json is not a valid Raycast extension manifest: ");
    EXPECT_STREQ(RaycastImportError::githubAPI("").what(), "GitHub API error while importing Raycast extension: ");
    EXPECT_STREQ(RaycastImportTransactionError::rollbackFailed("acme-notes", "/tmp/x", "Permission denied").what(),
                 "Raycast import acme-notes could not be restored automatically. The previous import remains at "
                 "/tmp/x: Permission denied");
}

TEST(RaycastImportSourceResolver, ManifestIsFoundUpToFourLevelsDown) {
    ImportTestRig rig;
    const auto root = rig.temporary.path() / "pkg";
    test::writeFile(root / "a" / "b" / "c" / "package.json", "{}");
    // The root counts as the first level, so root, a, b and c make four and this manifest is just
    // within reach.
    EXPECT_EQ(packageManifestURL(root, *rig.fileSystem), root / "a" / "b" / "c" / "package.json");
    test::writeFile(root / "package.json", "{}");
    // The deeper manifest is still there, so this shows that the one nearest the root wins.
    EXPECT_EQ(packageManifestURL(root, *rig.fileSystem), root / "package.json");

    const auto deep = rig.temporary.path() / "deep";
    // One folder further than above: d is the fifth level. The manifest in .hidden is only one
    // folder down, so the search must also pass over hidden folders for the error to appear.
    test::writeFile(deep / "a" / "b" / "c" / "d" / "package.json", "{}");
    test::writeFile(deep / ".hidden" / "package.json", "{}");
    try {
        (void)packageManifestURL(deep, *rig.fileSystem);
        FAIL() << "found a manifest five levels down";
    } catch (const RaycastImportError& error) {
        EXPECT_EQ(error.what(), "Could not find package.json in " + deep.string());
    }
}

// Store pages on 127.0.0.1, each path answering as its name says.
class StorePageServer {
public:
    // The handlers capture this to count requests, so the object must stay where it was built; the
    // atomic member already rules out copying and moving.
    StorePageServer()
        : server_([this](httplib::Server& server) {
              // Imitates a link inside JSON: slashes written as "\/", quotes escaped and "&" as an
              // entity. The expected ref is abc123 and the subpath extensions/ext, so the query
              // after the path must be cut off.
              server.Get("/escaped/ext", [this](const httplib::Request&, httplib::Response& response) {
                  ++requests_;
                  response.set_content(
                      R"({"x":"<a href=\"https:\/\/github.com\/raycast\/extensions\/tree\/abc123\/extensions\/ext?a=1&amp;b=2\">"})",
                      "text/html");
              });
              // Holds two tree links. The first must win, giving ref dev, and the slash after
              // "other" must be dropped.
              server.Get("/plain/ext", [this](const httplib::Request&, httplib::Response& response) {
                  ++requests_;
                  response.set_content("<a href='https://github.com/raycast/extensions/tree/dev/extensions/"
                                       "other/'>x</a> https://github.com/raycast/extensions/tree/late/extensions/no",
                                       "text/html");
              });
              // Names the repository but has no tree link, so the resolver falls back to main and
              // builds extensions/my-ext from the store address.
              server.Get("/nolink/my-ext", [this](const httplib::Request&, httplib::Response& response) {
                  ++requests_;
                  response.set_content("<p>https://github.com/raycast/extensions</p>", "text/html");
              });
              server.Get("/gone/ext", [this](const httplib::Request&, httplib::Response& response) {
                  ++requests_;
                  response.status = 404;
                  response.set_content("<p>Not found</p>", "text/html");
              });
              // 4 * 1024 * 1024 is 4,194,304, so this body is one byte over 4 MiB.
              server.Get("/big/ext", [this](const httplib::Request&, httplib::Response& response) {
                  ++requests_;
                  response.set_content(std::string(4'194'305, 'x'), "text/html");
              });
          }) {}

    [[nodiscard]] std::string origin() const { return server_.origin(); }
    [[nodiscard]] int requests() const { return requests_; }

private:
    // Atomic because handlers run on the server's side while the test waits in the resolver.
    // Declared before the server, so it is ready before the first request and is destroyed after
    // the server.
    std::atomic<int> requests_{0};
    test::LocalHTTPServer server_;
};

TEST(RaycastImportSourceResolver, StorePagesGiveTheirTreeLinkOrTheMainBranch) {
    StorePageServer server;
    ImportTestRig rig;
    // Only the store's address is replaced: the inputs still name raycast.com, while the pages
    // come from the local server.
    const auto resolver = rig.resolver(liveHTTPDataClient(), {}, {.storeWeb = server.origin()});
    struct Case {
        std::string input;
        std::optional<std::string> ref;
        std::optional<std::string> subpath;
    };
    for (const auto& [input, ref, subpath] : std::vector<Case>{
             {"https://www.raycast.com/escaped/ext", "abc123", "extensions/ext"},
             {"raycast.com/plain/ext", "dev", "extensions/other"},
             {"https://raycast.com/nolink/my-ext", "main", "extensions/my-ext"},
         }) {
        const auto source = resolver.resolveSource(input, {});
        EXPECT_EQ(source, RaycastImportSource(github("raycast", "extensions", ref, subpath, input))) << input;
    }
    // One request for each of the three inputs: no page was fetched twice, and no answer was given
    // without asking the store.
    EXPECT_EQ(server.requests(), 3);
}

TEST(RaycastImportSourceResolver, AStorePageThatIsNotThereOrCannotBeReachedSaysSo) {
    StorePageServer server;
    ImportTestRig rig;
    const struct Case {
        std::string input;
        std::string storeWeb;
        std::string message;
    } cases[] = {
        {"https://www.raycast.com/gone/ext", server.origin(), "No extension at https://www.raycast.com/gone/ext."},
        {"https://www.raycast.com/any/ext", "http://127.0.0.1:1", "Could not reach 127.0.0.1."},
    };
    for (const auto& testCase : cases) {
        try {
            (void)rig.resolver(liveHTTPDataClient(), {}, {.storeWeb = testCase.storeWeb})
                .resolveSource(testCase.input, {});
            // ADD_FAILURE lets the loop go on to the next case, where FAIL would leave the test.
            ADD_FAILURE() << "resolved " << testCase.input;
        } catch (const RaycastImportError& error) {
            EXPECT_EQ(error.what(), testCase.message);
        }
    }
}

TEST(RaycastImportSourceResolver, OversizedStorePageFailsWithTheClientsError) {
    StorePageServer server;
    ImportTestRig rig;
    const auto resolver = rig.resolver(liveHTTPDataClient(), {}, {.storeWeb = server.origin()});
    try {
        (void)resolver.resolveSource("https://www.raycast.com/big/ext", {});
        FAIL() << "resolved an oversized page";
    } catch (const HTTPDataError& error) {
        // The client's own error must come through unchanged. Wrapped in a RaycastImportError it
        // would miss this handler and fail the test.
        EXPECT_EQ(error.kind(), HTTPDataError::Kind::dataLengthExceedsMaximum);
    }
}

} // namespace
} // namespace kestrovane
