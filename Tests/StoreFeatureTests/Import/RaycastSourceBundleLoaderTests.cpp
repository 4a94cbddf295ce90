/*
 * Checks the loader from manifest text to joined source text. The manifest tests pass JSON to
 * decodeManifest and look at the decoded fields, or at the kind and sentence of the
 * RaycastImportError it throws. The folder tests write a package to disk and call sourceBundle,
 * which starts at an entry file, follows relative imports and joins the file texts with newlines.
 * An entry that cannot be used gives the fallback text, while an import that cannot be followed
 * simply adds nothing.
 */
#include "StoreFeature/Import/RaycastImportError.hpp"
#include "StoreFeature/Import/RaycastSourceBundleLoader.hpp"
#include "Support/Store/DiskStoreFileSystem.hpp"
#include "Support/TemporaryDirectory.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>

namespace kestrovane {
namespace {

namespace fs = std::filesystem;

// Both arguments are pasted into the JSON as they stand, the first after the preference's type and
// the second after the command's mode. Each must therefore be empty or begin with a comma, or the
// manifest stops being valid JSON.
std::string manifestWith(const std::string& preference, const std::string& command = {}) {
    return R"({"name": "ext", "title": "Ext", "description": "Does things", "license": "MIT",
               "commands": [{"name": "main", "title": "Main", "description": "d", "mode": "view")" +
           command + R"(, "preferences": [{"name": "p", "type": "textfield")" + preference + "}]}]}";
}

struct DefaultCase {
    std::string preference;
    std::optional<std::string> defaultValue;
};

TEST(RaycastPackageManifest, DefaultValueIsReadLeniently) {
    // Scalars become text, and a whole number drops its fraction, so 30.0 reads as "30" while 2.25
    // stays "2.25". "default" wins over "defaultValue" when it is usable; null or an object falls
    // through to "defaultValue", and an array with nothing to fall back on leaves the value
    // absent.
    for (const auto& [preference, expected] : std::vector<DefaultCase>{
             {R"(, "default": true)", "true"},
             {R"(, "default": false)", "false"},
             {R"(, "default": 5)", "5"},
             {R"(, "default": 30.0)", "30"},
             {R"(, "default": -7)", "-7"},
             {R"(, "default": 0.5)", "0.5"},
             {R"(, "default": 2.25)", "2.25"},
             {R"(, "default": "a", "defaultValue": "b")", "a"},
             {R"(, "default": null, "defaultValue": "x")", "x"},
             {R"(, "default": ["a"])", std::nullopt},
             {R"(, "default": {"a": 1}, "defaultValue": 3)", "3"},
             {"", std::nullopt},
         }) {
        const auto manifest = RaycastSourceBundleLoader::decodeManifest(manifestWith(preference), "p.json");
        EXPECT_EQ(manifest.commands[0].preferences->at(0).defaultValue, expected) << preference;
    }
}

TEST(RaycastPackageManifest, OptionalFieldsStayAbsentAndArgumentsGiveNames) {
    const auto manifest = RaycastSourceBundleLoader::decodeManifest(
        R"({"name": "n", "title": "t", "description": "d", "dependencies": {"react": "^18"},
            "commands": [{"name": "a", "title": "A", "description": "x", "mode": "no-view"},
                         {"name": "b", "title": "B", "description": "x", "mode": "view", "arguments": []},
                         {"name": "c", "title": "C", "description": "x", "mode": "view", "keywords": ["k"],
                          "arguments": [{"name": "q", "type": "text", "required": true,
                                         "data": [{"title": "T", "value": "v"}]},
                                        {"name": "r", "type": "dropdown"}]}]})",
        "m");
    // The first command has none of the optional keys, and each must decode to nullopt and not to
    // an empty value.
    const auto& plain = manifest.commands[0];
    EXPECT_EQ(plain.subtitle, std::nullopt);
    EXPECT_EQ(plain.icon, std::nullopt);
    EXPECT_EQ(plain.keywords, std::nullopt);
    EXPECT_EQ(plain.preferences, std::nullopt);
    EXPECT_EQ(plain.arguments, std::nullopt);
    EXPECT_TRUE(plain.argumentNames().empty());
    // An empty "arguments" array stays present as an empty vector, unlike the missing key above.
    // argumentNames hides that difference and is empty for both.
    EXPECT_EQ(manifest.commands[1].arguments, std::vector<RaycastArgumentManifest>{});
    EXPECT_TRUE(manifest.commands[1].argumentNames().empty());
    EXPECT_EQ(manifest.commands[2].argumentNames(), (std::vector<std::string>{"q", "r"}));
    EXPECT_EQ(manifest.commands[2].arguments->at(0).data, (std::vector<RaycastArgumentOptionManifest>{{"T", "v"}}));
    EXPECT_EQ(manifest.dependencies, (std::map<std::string, std::string>{{"react", "^18"}}));
    EXPECT_EQ(manifest.preferences, std::nullopt);
}

// The sentence leads with the manifest's path and then names the field that is
// missing or wrong, and the command or preference that holds it.
TEST(RaycastSourceBundleLoader, InvalidManifestsNameTheirPathAndWhatIsWrong) {
    const std::string invalid = "package.json is not a valid Raycast extension manifest: /x/package.json: ";
    const struct Case {
        std::string manifest;
        std::string message;
    } cases[] = {
        {"{", invalid + "It is not valid JSON (line 1, column 2)."},
        {"{\n  \"name\": \"n\",\n  \"title\" \"t\"\n}", invalid + "It is not valid JSON (line 3, column 13)."},
        {"[]", invalid + "It is not a JSON object."},
        {manifestWith(R"(, "required": "true")"),
         invalid + R"(command "main": preference "p": The value of "required" is not true or false.)"},
        {R"({"name": "n", "title": "t", "description": "", "commands": [{"name": "a", "title": "A",
             "description": "x", "mode": "view"}]})",
         invalid + R"("description" is empty.)"},
        {R"({"name": "n", "title": "t", "description": "d", "commands": []})",
         invalid + R"("commands" lists no command.)"},
        {R"({"name": "n", "title": "t", "description": "d"})", invalid + R"("commands" is missing.)"},
        {R"({"title": "t", "description": "d", "commands": [{"name": "a", "title": "A", "description": "x",
             "mode": "view"}]})",
         invalid + R"("name" is missing.)"},
        {R"({"name": "n", "description": "d", "commands": [{"name": "a", "title": "A", "description": "x",
             "mode": "view"}]})",
         invalid + R"("title" is missing.)"},
        {R"({"name": "n", "title": "t", "description": "d", "commands": [{"name": "a", "title": "A",
             "description": "x"}]})",
         invalid + R"(command "a": "mode" is missing.)"},
        {R"({"name": "n", "title": "t", "description": "d", "commands": [{"name": "a", "title": "A",
             "mode": "view"}]})",
         invalid + R"(command "a": "description" is missing.)"},
        {R"({"name": "n", "title": "t", "description": "d", "commands": [{"name": "a", "title": "A",
             "description": "x", "mode": "view"}, {"title": "B", "description": "x", "mode": "view"}]})",
         invalid + R"(command 2: "name" is missing.)"},
        {R"({"name": "n", "title": "t", "description": "d", "dependencies": {"a": {"v": 1}},
             "commands": [{"name": "a", "title": "A", "description": "x", "mode": "view"}]})",
         invalid + R"(The value of "a" is not a text.)"},
        {manifestWith("", R"(, "keywords": [1])"),
         invalid + R"(command "main": The value of "keywords" is not a text.)"},
    };
    for (const auto& testCase : cases) {
        try {
            (void)RaycastSourceBundleLoader::decodeManifest(testCase.manifest, "/x/package.json");
            // Without this line a manifest that decodes without an exception would pass unnoticed,
            // since the expectations below run only in the handler.
            ADD_FAILURE() << "accepted " << testCase.manifest;
        } catch (const RaycastImportError& error) {
            EXPECT_EQ(error.kind(), RaycastImportError::Kind::invalidManifest);
            EXPECT_EQ(error.what(), testCase.message) << testCase.manifest;
        }
    }
}

TEST(RaycastSourceBundleLoader, ImportSpecifiersAreRelativeUniqueAndSorted) {
    // The scan works on the text and not on parsed code, so the import inside a comment is found
    // too. Package names such as react and @scope/pkg are dropped, and "./b", imported twice,
    // appears once. The order is by bytes: "../lib/t" comes before "./a" because a dot sorts
    // before a slash.
    EXPECT_EQ(RaycastSourceBundleLoader::importSpecifiers(R"(
        import React from 'react';
        import { b } from "./b";
        import './a';
        import "./b";
        export { x } from './x'
        import type {
          T } from "../lib/t";
        function f() { return require( './config' ); }
        const p = require("@scope/pkg");
        // import z from './commented'
    )"),
              (std::vector<std::string>{"../lib/t", "./a", "./b", "./commented", "./config", "./x"}));
}

// Gives each test a package folder one level below its own temporary directory. That leaves room
// beside the package for files that lie outside the root but still vanish with the directory.
class BundleFolder : public ::testing::Test {
protected:
    fs::path file(const std::string& relative, const std::string& contents) {
        const auto path = root() / relative;
        test::writeFile(path, contents);
        return path;
    }
    [[nodiscard]] fs::path root() const { return temporary_.path() / "pkg"; }
    [[nodiscard]] std::string bundle(const std::string& entry) const {
        return loader_.sourceBundle(root() / entry, root(), "FALLBACK");
    }

    test::TemporaryDirectory temporary_;
    RaycastSourceBundleLoader loader_{std::make_shared<test::DiskStoreFileSystem>()};
};

TEST_F(BundleFolder, WalksImportsDepthFirstOnceEach) {
    file("src/index.tsx", "import a from './a'\nimport b from './b'");
    file("src/a.ts", "A import './c'; import './b'");
    file("src/c.js", "C import './a'");
    file("src/b.ts", "B");
    // The imports of a file are followed in sorted order, not in the order written: a.ts names
    // './c' first, yet B comes before C. By the time index.tsx reaches './b' it has already been
    // added, and the import of './a' in c.js closes a cycle that ends there for the same reason.
    EXPECT_EQ(bundle("src/index.tsx"), "import a from './a'\nimport b from './b'\nA import './c'; import './b'\nB\n"
                                       "C import './a'");
}

TEST_F(BundleFolder, ResolvesCandidatesInOrder) {
    file("src/utils.tsx", "");
    file("src/utils.ts", "");
    file("src/data.json", "");
    file("src/components/index.ts", "");
    file("src/components/index.js", "");
    const auto from = root() / "src";
    // Two files fit "./utils", and .tsx is tried before .ts. A specifier that already names an
    // existing file is taken as it is, and a folder stands for its index file, with index.ts
    // before index.js.
    EXPECT_EQ(loader_.resolveImport("./utils", from, root()), root() / "src/utils.tsx");
    EXPECT_EQ(loader_.resolveImport("./data.json", from, root()), root() / "src/data.json");
    EXPECT_EQ(loader_.resolveImport("./components", from, root()), root() / "src/components/index.ts");
    EXPECT_EQ(loader_.resolveImport("./missing", from, root()), std::nullopt);
}

TEST_F(BundleFolder, NeverLeavesThePackageRoot) {
    test::writeFile(temporary_.path() / "outside.ts", "SECRET");
    // The sibling's path begins with the same characters as the package root, so comparing paths
    // as plain strings would wrongly count it as inside. The check has to work on whole path
    // components.
    test::writeFile(temporary_.path() / "pkg-sibling" / "x.ts", "SECRET");
    std::error_code ignored;
    // The folder must exist before the link is made, because creating a symbolic link does not
    // create its parent.
    fs::create_directories(root() / "src");
    // The error is ignored because some systems refuse to create links. The import then finds no
    // file, and the expected text is the same.
    fs::create_symlink(temporary_.path() / "outside.ts", root() / "src" / "linked.ts", ignored);
    file("src/index.ts", "import '../../outside'; import '../../pkg-sibling/x'; import './linked'");
    EXPECT_EQ(bundle("src/index.ts"), "import '../../outside'; import '../../pkg-sibling/x'; import './linked'");
    // The root also binds the entry itself, which here gives the fallback and not the file's text.
    EXPECT_EQ(loader_.sourceBundle(temporary_.path() / "outside.ts", root(), "FALLBACK"), "FALLBACK");
}

TEST_F(BundleFolder, StopsBelowDepthTwentySeven) {
    // Builds a chain in which each file imports the next. With f0 at depth 0, f27 is the last file
    // read: its text names f28, but the text of f28, which would begin "28 import", must be
    // missing. Thirty files are written so that the chain ends at the limit and not for lack of
    // files.
    for (int index = 0; index < 30; ++index) {
        file("src/f" + std::to_string(index) + ".ts",
             std::to_string(index) + " import './f" + std::to_string(index + 1) + "'");
    }
    const auto result = bundle("src/f0.ts");
    EXPECT_NE(result.find("27 import './f28'"), std::string::npos);
    EXPECT_EQ(result.find("28 import"), std::string::npos);
}

TEST_F(BundleFolder, SkipsLargeAndNonUTF8FilesForTheFallback) {
    // The two sizes pin the limit from both sides: 700,000 bytes is already too large and 699,999
    // still passes.
    file("src/big.ts", std::string(700'000, 'x'));
    file("src/almost.ts", std::string(699'999, 'x'));
    // The byte E9 opens a three-byte sequence in UTF-8, and with nothing after it the file is not
    // valid UTF-8.
    file("src/latin1.ts", "caf\xe9");
    EXPECT_EQ(bundle("src/big.ts"), "FALLBACK");
    EXPECT_EQ(bundle("src/almost.ts").size(), 699'999U);
    EXPECT_EQ(bundle("src/latin1.ts"), "FALLBACK");
    EXPECT_EQ(bundle("src/none.ts"), "FALLBACK");
}

} // namespace
} // namespace kestrovane
