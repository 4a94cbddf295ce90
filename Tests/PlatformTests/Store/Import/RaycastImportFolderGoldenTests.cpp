#include "StoreFeatureTests/Import/ImportFolderTree.hpp"
#include "StoreFeatureTests/Import/ImportGolden.hpp"
#include "SystemJavaScriptBuild.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kestrovane;
using namespace kestrovane::test;
namespace fs = std::filesystem;

namespace {

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// The import folder as one reviewable text: each path, then its text, or its size
// when it holds bytes that are not text. The rig's temporary folder reads "<temporary>".
std::string describeFolder(const fs::path& root, const fs::path& temporary) {
    std::string description;
    for (auto [path, bytes] : folderTree(root)) {
        description += "=== " + path + "\n";
        const bool isText = std::none_of(bytes.begin(), bytes.end(), [](char byte) {
            const auto value = static_cast<unsigned char>(byte);
            return value < 0x20 && byte != '\n' && byte != '\t';
        });
        if (!isText) {
            description += "(" + std::to_string(bytes.size()) + " bytes)\n";
            continue;
        }
        replaceAll(bytes, temporary.string(), "<temporary>");
        description += bytes;
        if (!bytes.empty() && bytes.back() != '\n') {
            description += "\n";
        }
    }
    return description;
}

} // namespace

// A local extension with a no-view copy command, a static list, a static form and
// a JavaScript list with a relative import and an asset, imported offline: the
// whole import folder (records, preferences, report, scaffold, bundles, host) is
// what the golden file shows.
TEST(RaycastImportFolderGolden, ALocalExtensionImportsIntoTheExpectedFolder) {
    if (!fs::exists("/usr/bin/esbuild")) {
        GTEST_SKIP() << "esbuild is not installed (scripts/install-deps installs it)";
    }
    ImportServiceRig rig;
    const auto npmRecord = rig.base.temporary.path() / "npm-record";
    buildWithSystemEsbuild(rig, npmRecord);
    const auto source = rig.copiedPackage(fs::path(KESTROVANE_FIXTURES_DIR) / "store" / "import-sample");

    const auto imported = rig.service().importExtension(source.string(), CancellationToken());

    EXPECT_FALSE(fs::exists(npmRecord)) << "npm ran for a package that needs only the host's API";
    expectMatchesGolden(describeFolder(rig.importsRoot() / imported.id, rig.base.temporary.path()),
                        "import-sample-folder.golden.txt");
}
