/*
 * Exercises how extension manifests are decoded, found on disk and given file signatures. Most
 * disk tests fill a data root under a temporary directory, call load() to turn it into extension
 * roots and then manifests, and compare ids, package folders and signatures. The decoding test
 * works on strings alone, and the test for naming an executable passes a hand-built manifest
 * straight to executableSignature. Each disk test makes its own data root, so no files carry over
 * from one to the next.
 */
#include "StoreFeature/NativeExtensions/ExtensionDiscovery.hpp"
#include "Support/ScopedEnvironment.hpp"
#include "Support/Store/DiskStoreFileSystem.hpp"
#include "Support/TemporaryDirectory.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace kestrovane;
using namespace kestrovane::test;
namespace fs = std::filesystem;

namespace {

// The base fields already form a usable manifest. Extra fields are joined after a comma, and an
// empty string adds no comma either, because a trailing comma would make the JSON invalid.
std::string manifestJson(const std::string& fields) {
    return R"({"schemaVersion": 1, "id": "demo", "name": "Demo", "version": "1.0", "executable": "./run")" +
           (fields.empty() ? std::string() : ", " + fields) + "}";
}

void writeExecutable(const fs::path& path) {
    // The content is 10 bytes, nine characters and a newline, and the fileSize check in the
    // signature test depends on that length.
    writeFile(path, "#!/bin/sh\n");
    fs::permissions(path, fs::perms::owner_all);
}

// Members are initialised in declaration order, so folder must stay ahead of root, and root ahead
// of extensions. The two paths are only composed here; a test that needs the folder on disk has to
// write something into it.
struct DataRoot {
    TemporaryDirectory folder;
    fs::path root = folder.path() / ".kestrovane";
    fs::path extensions = root / "extensions";
    DiskStoreFileSystem fileSystem;

    // Reads the disk again on each call and caches nothing, so a test can change files between two
    // calls and compare the results.
    std::vector<ExtensionManifest> load() const {
        return ExtensionDiscovery::loadManifests(ExtensionDiscovery::extensionRoots(root, fileSystem), fileSystem);
    }
};

} // namespace

TEST(ExtensionManifestDecoding, KeepsOnlyUsableManifests) {
    struct Case {
        const char* name;
        std::string json;
        bool usable;
    };
    // An empty version is accepted but a missing one is not, while id, name and executable must be
    // non-empty. The check is for emptiness and not for blankness, so an id of one space passes.
    // Unknown keys are ignored, and null arguments count as absent.
    const std::vector<Case> cases{
        {"complete", manifestJson(R"("arguments": ["-v", "8080"])"), true},
        {"empty version", R"({"schemaVersion": 1, "id": "a", "name": "A", "version": "", "executable": "x"})", true},
        {"single-space id", R"({"schemaVersion": 1, "id": " ", "name": "A", "version": "1", "executable": "x"})", true},
        {"unknown keys and a packageURL", manifestJson(R"("packageURL": "/elsewhere", "extra": [1])"), true},
        {"null arguments", manifestJson(R"("arguments": null)"), true},
        {"schema 2", R"({"schemaVersion": 2, "id": "a", "name": "A", "version": "1", "executable": "x"})", false},
        {"schema 0", R"({"schemaVersion": 0, "id": "a", "name": "A", "version": "1", "executable": "x"})", false},
        {"schema as text", R"({"schemaVersion": "1", "id": "a", "name": "A", "version": "1", "executable": "x"})",
         false},
        {"empty id", R"({"schemaVersion": 1, "id": "", "name": "A", "version": "1", "executable": "x"})", false},
        {"empty name", R"({"schemaVersion": 1, "id": "a", "name": "", "version": "1", "executable": "x"})", false},
        {"empty executable", R"({"schemaVersion": 1, "id": "a", "name": "A", "version": "1", "executable": ""})",
         false},
        {"missing version", R"({"schemaVersion": 1, "id": "a", "name": "A", "executable": "x"})", false},
        {"number among arguments", manifestJson(R"("arguments": ["a", 2])"), false},
        {"not JSON", "{schemaVersion: 1", false},
        {"a list", "[]", false},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(decodeExtensionManifest(testCase.json).has_value(), testCase.usable) << testCase.name;
    }
    const auto manifest = decodeExtensionManifest(manifestJson(R"("arguments": ["-v", "8080"], "packageURL": "/x")"));
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->arguments, (std::vector<std::string>{"-v", "8080"}));
    // A packageURL written in the JSON is dropped; the folder is filled in when the manifest is
    // loaded from disk.
    EXPECT_FALSE(manifest->packageURL);
}

TEST(ExtensionDiscovery, FindsNoExtensionsWithoutAnExtensionsFolder) {
    DataRoot data;
    EXPECT_TRUE(data.load().empty());
    // The path now exists but is a regular file, so a scan that checked for existence alone would
    // go wrong here.
    writeFile(data.extensions, "a file, not a folder");
    EXPECT_TRUE(data.load().empty());
}

TEST(ExtensionDiscovery, ScansOneLevelAndSkipsHiddenAndUnusableFolders) {
    DataRoot data;
    writeFile(data.extensions / "one/extension.json", manifestJson(""));
    writeFile(data.extensions / ".hidden/extension.json",
              R"({"schemaVersion": 1, "id": "hidden", "name": "H", "version": "", "executable": "x"})");
    writeFile(data.extensions / "deeper/inner/extension.json",
              R"({"schemaVersion": 1, "id": "deep", "name": "D", "version": "", "executable": "x"})");
    writeFile(data.extensions / "broken/extension.json", "not json");
    writeFile(data.extensions / "empty/readme.txt", "no manifest");
    // A manifest lying directly in the extensions folder counts too, with that folder itself as
    // its package folder.
    writeFile(data.extensions / "extension.json",
              R"({"schemaVersion": 1, "id": "root", "name": "R", "version": "", "executable": "x"})");

    const auto manifests = data.load();
    // Of the six files written, two give a manifest: the root one comes first, then the one in
    // "one". The hidden folder, the manifest two levels down, the broken JSON and the folder
    // without a manifest are passed over without an error.
    ASSERT_EQ(manifests.size(), 2U);
    EXPECT_EQ(manifests[0].id, "root");
    EXPECT_EQ(manifests[0].packageURL, data.extensions);
    EXPECT_EQ(manifests[1].id, "demo");
    EXPECT_EQ(manifests[1].packageURL, data.extensions / "one");
}

TEST(ExtensionDiscovery, SignsTheExecutableWhereverItIsNamed) {
    TemporaryDirectory home;
    TemporaryDirectory tools;
    const ScopedEnvironment homeVariable("HOME", home.path().string());
    // PATH begins with two empty entries, so the lookup of a bare name has to get past them before
    // it reaches the tools folder.
    const ScopedEnvironment pathVariable("PATH", "::" + tools.path().string());
    DataRoot data;
    const auto folder = data.extensions / "demo";
    writeExecutable(folder / "bin/run");
    writeExecutable(home.path() / "tool");
    writeExecutable(tools.path() / "kestrovane-test-tool");
    // Sits on PATH but has no execute permission, which shows that finding a file of the right
    // name is not enough.
    writeFile(tools.path() / "kestrovane-not-executable", "data");

    struct Case {
        std::string executable;
        std::optional<fs::path> signedPath;
    };
    // A relative name with a slash is resolved against the package folder, "~/" against HOME, and
    // a bare name through PATH; an absolute path is taken as it is.
    const std::vector<Case> cases{
        {"bin/run", folder / "bin/run"},
        {"./bin/../bin/run", folder / "bin/run"},
        {"~/tool", home.path() / "tool"},
        {(folder / "bin/run").string(), folder / "bin/run"},
        {"kestrovane-test-tool", tools.path() / "kestrovane-test-tool"},
        {"kestrovane-not-executable", std::nullopt},
        {"kestrovane-nowhere-to-be-found", std::nullopt},
        {"bin/missing", std::nullopt},
    };
    for (const auto& testCase : cases) {
        ExtensionManifest manifest{.executable = testCase.executable, .packageURL = folder};
        const auto signature = ExtensionDiscovery::executableSignature(manifest, data.fileSystem);
        // Must stop the test on a mismatch, because signedPath is dereferenced below whenever a
        // signature exists.
        ASSERT_EQ(signature.has_value(), testCase.signedPath.has_value()) << testCase.executable;
        if (signature) {
            EXPECT_EQ(signature->path, testCase.signedPath->lexically_normal().string()) << testCase.executable;
            EXPECT_EQ(signature->fileSize, 10);
            EXPECT_TRUE(signature->modifiedAt);
        }
    }
}

TEST(ExtensionDiscovery, SignsOnlyArgumentsThatNameRegularFiles) {
    DataRoot data;
    const auto folder = data.extensions / "demo";
    // The first three arguments name nothing in the package folder and so get no signature;
    // data.txt does.
    writeFile(folder / "extension.json", manifestJson(R"("arguments": ["-v", "--port", "8080", "data.txt"])"));
    writeExecutable(folder / "run");

    writeFile(folder / "data.txt", "data");
    auto manifests = data.load();
    ASSERT_EQ(manifests.size(), 1U);
    ASSERT_EQ(manifests[0].argumentSignatures.size(), 1U);
    EXPECT_EQ(manifests[0].argumentSignatures[0].path, (folder / "data.txt").string());
    EXPECT_TRUE(manifests[0].executableSignature);

    fs::remove(folder / "data.txt");
    // The name still exists but is now a directory, so its signature goes away while the manifest
    // itself still loads.
    fs::create_directory(folder / "data.txt");
    manifests = data.load();
    ASSERT_EQ(manifests.size(), 1U);
    EXPECT_TRUE(manifests[0].argumentSignatures.empty());
}

TEST(ExtensionDiscovery, ATouchedExecutableMakesTheManifestUnequal) {
    DataRoot data;
    writeFile(data.extensions / "demo/extension.json", manifestJson(""));
    writeExecutable(data.extensions / "demo/run");
    const auto before = data.load();
    EXPECT_EQ(data.load(), before);

    // Size and content stay the same and only the modification time moves. Five seconds is enough
    // to show even where a file system stores coarse times.
    const auto touched = fs::last_write_time(data.extensions / "demo/run") + std::chrono::seconds(5);
    fs::last_write_time(data.extensions / "demo/run", touched);
    EXPECT_NE(data.load(), before);
}

// The expectation is chosen when the test is compiled, so it fits only a library built in the same
// mode.
TEST(ExtensionDiscovery, ScansTheSourceTreeOnlyInDevelopmentBuilds) {
#ifdef NDEBUG
    EXPECT_FALSE(ExtensionDiscovery::developmentExtensionsFolder());
#else
    ASSERT_TRUE(ExtensionDiscovery::developmentExtensionsFolder());
    EXPECT_EQ(ExtensionDiscovery::developmentExtensionsFolder()->filename(), "Extensions");
#endif
}
