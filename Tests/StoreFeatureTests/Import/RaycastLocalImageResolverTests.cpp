/*
 * Pins down how icon names become paths of existing files and how a package's images are gathered
 * under "assetPath:" keys. Each test builds an ImageRig, a small home and package on the real
 * disk, and asks its resolver. The file names are chosen to clash, so the results show which place
 * wins and what is ignored.
 */
#include "StoreFeature/Import/RaycastLocalImageResolver.hpp"
#include "Support/ScopedEnvironment.hpp"
#include "Support/Store/DiskStoreFileSystem.hpp"
#include "Support/TemporaryDirectory.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace kestrovane;
using namespace kestrovane::test;
namespace fs = std::filesystem;

namespace {

// home/{pictures/me.png}, package/{assets/{icon.png, a/logo.png, b/logo.png, LOGO.PNG, readme.md, .hidden.png},
// icon.png, top.png}
struct ImageRig {
    TemporaryDirectory temporary;
    fs::path home = temporary.path() / "home";
    fs::path package = temporary.path() / "package";
    RaycastLocalImageResolver resolver{std::make_shared<DiskStoreFileSystem>()};

    ImageRig() {
        // A file really called "https:" lies in the assets folder, so refusing that icon name
        // cannot be put down to a missing file.
        for (const auto* file : {"assets/icon.png", "assets/a/logo.png", "assets/b/logo.png", "assets/LOGO.PNG",
                                 "assets/readme.md", "assets/.hidden.png", "icon.png", "top.png", "assets/https:"}) {
            writeFile(package / file, "x");
        }
        writeFile(home / "pictures" / "me.png", "x");
    }
};

} // namespace

TEST(RaycastLocalImageResolver, ResolvesLocalIconNamesToExistingFiles) {
    ImageRig rig;
    // "~" is expanded from HOME, so it must point at the rig's home until the loop ends.
    const ScopedEnvironment environment("HOME", rig.home.string());
    const auto package = rig.package.string();
    // "icon.png" exists in both places and assets wins; "top.png" is trimmed and found in the
    // package's root. "~/top.png" looks in home only, so the package's file of that name does not
    // help.
    const struct Case {
        std::optional<std::string> icon;
        std::optional<std::string> resolved;
    } cases[] = {
        {std::nullopt, std::nullopt},
        {" \n", std::nullopt},
        {"icon.png", package + "/assets/icon.png"},
        {"  top.png \n", package + "/top.png"},
        {"a/logo.png", package + "/assets/a/logo.png"},
        {"~/pictures/me.png", rig.home.string() + "/pictures/me.png"},
        {"~/top.png", std::nullopt},
        {rig.home.string() + "/pictures/me.png", rig.home.string() + "/pictures/me.png"},
        {"https://example.com/icon.png", std::nullopt},
        {"https:", std::nullopt},
        {"missing.png", std::nullopt},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(rig.resolver.resolveImagePath(testCase.icon, rig.package), testCase.resolved)
            << testCase.icon.value_or("(none)");
    }
}

TEST(RaycastLocalImageResolver, ExistingPathChecksAndAnswersTheUntrimmedText) {
    ImageRig rig;
    const auto icon = (rig.package / "icon.png").string();
    EXPECT_EQ(rig.resolver.existingPath(icon), icon);
    // A folder counts as existing too; this check does not ask for an image.
    EXPECT_EQ(rig.resolver.existingPath(rig.package.string()), rig.package.string());
    EXPECT_EQ(rig.resolver.existingPath(" " + icon), std::nullopt);
    EXPECT_EQ(rig.resolver.existingPath(" "), std::nullopt);
    EXPECT_EQ(rig.resolver.existingPath(std::nullopt), std::nullopt);
}

TEST(RaycastLocalImageResolver, AssetKeysNameImagesByRelativePathAndFirstBareName) {
    ImageRig rig;
    // An entry from before the call, which must survive: collecting adds to the map and does not
    // clear it.
    RaycastLocalImageResolver::AssetPaths paths{{"assetPath:kept", "/before"}};
    rig.resolver.collectAssetPaths(rig.package.string(), paths);
    const auto assets = (rig.package / "assets").string();
    ASSERT_TRUE(paths.contains("assetPath:logo.png"));
    // Two folders hold a logo.png and their order on disk is not fixed, so either may own the bare
    // name. Both keep their relative keys.
    const auto firstLogo = paths.at("assetPath:logo.png");
    EXPECT_TRUE(firstLogo == assets + "/a/logo.png" || firstLogo == assets + "/b/logo.png");
    // Missing on purpose are the readme, the hidden image and the images outside the assets
    // folder. Names keep their case, so LOGO.PNG does not collide with logo.png.
    EXPECT_EQ(paths, (RaycastLocalImageResolver::AssetPaths{{"assetPath:kept", "/before"},
                                                            {"assetPath:icon.png", assets + "/icon.png"},
                                                            {"assetPath:a/logo.png", assets + "/a/logo.png"},
                                                            {"assetPath:b/logo.png", assets + "/b/logo.png"},
                                                            {"assetPath:logo.png", firstLogo},
                                                            {"assetPath:LOGO.PNG", assets + "/LOGO.PNG"}}));

    // This folder holds an image but no assets folder of its own, so nothing is collected; a blank
    // path gives nothing either.
    RaycastLocalImageResolver::AssetPaths none;
    rig.resolver.collectAssetPaths((rig.package / "assets" / "a").string(), none);
    rig.resolver.collectAssetPaths(" ", none);
    EXPECT_TRUE(none.empty());
}
