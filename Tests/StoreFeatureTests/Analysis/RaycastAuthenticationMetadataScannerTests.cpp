/*
 * Writes small source trees to a temporary folder and checks which sign-in details the scanner
 * reads from them. Each case lists its files and the expected metadata, and a shared test body
 * builds the installed extension around them. The extension's own title and icon serve as
 * fallbacks when the sources name no provider or usable icon.
 */
#include "StoreFeature/Analysis/RaycastAuthenticationMetadataScanner.hpp"
#include "Support/Store/DiskStoreFileSystem.hpp"
#include "Support/TemporaryDirectory.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>

#include <map>

namespace kestrovane {
namespace {

using Files = std::map<std::string, std::string>;

struct AuthenticationScanCase {
    const char* name;
    Files files;
    RaycastAuthenticationMetadata expected; // paths relative to the import's folder
};

const std::vector<AuthenticationScanCase> authenticationScanCases = {
    {"DependenciesOnly",
     {{"node_modules/lib/index.js", "OAuthService.github({ authorizeUrl: 'https://a.example/auth' })"}},
     {.providerName = "Imported", .providerIconPath = "icon.png"}},
    {"CapitalExtensionIsRead",
     {{"src/Auth.TSX", "const client = OAuthService.linear({ clientId: 'abc' })"}},
     {.hasOAuth = true, .providerName = "Linear", .providerIconPath = "icon.png"}},
    {"ProviderNamePropertyWins",
     {{"src/a.ts", "new OAuth.PKCEClient({ providerName: 'Acme', providerIcon: 'acme.png' }); OAuthService.b()"},
      {"assets/acme.png", ""}},
     {.hasOAuth = true, .providerName = "Acme", .providerIconPath = "assets/acme.png"}},
    {"MissingProviderIconFallsBack",
     {{"src/a.ts", "withAccessToken({ providerIcon: 'none.png' })"}},
     {.hasOAuth = true, .providerName = "Imported", .providerIconPath = "icon.png"}},
    {"AddressCompletedFromConstantsInAnyFile",
     {{"src/a.ts", "const client = { authorizeUrl: 'https://a.example/auth?x=1', clientId: CLIENT, scope };"},
      {"src/config.ts", "export const CLIENT = 'id-1';\nexport const scope = 'read write';"}},
     {.providerName = "Imported",
      .providerIconPath = "icon.png",
      .authorizationURL = "https://a.example/auth?x=1&response_type=code&client_id=id-1&scope=read%20write"}},
    {"ExistingResponseTypeKept",
     {{"src/a.ts", "authorizeUrl: \"https://a.example/auth?response_type=token\", clientId: UNKNOWN"}},
     {.providerName = "Imported",
      .providerIconPath = "icon.png",
      .authorizationURL = "https://a.example/auth?response_type=token"}},
    {"StoreRedirectHost",
     {{"src/a.ts", "authorizeUrl: 'https://oauth.raycast.com/v1/authorize'"}},
     {.providerName = "Imported", .providerIconPath = "icon.png"}},
    {"StoreRedirectPathOnOtherHost",
     {{"src/a.ts", "authorizeUrl: 'https://proxy.example/?to=RAYCAST.com/redirect'"}},
     {.providerName = "Imported", .providerIconPath = "icon.png"}},
};

class RaycastAuthenticationMetadataScannerTests : public ::testing::TestWithParam<AuthenticationScanCase> {};

TEST_P(RaycastAuthenticationMetadataScannerTests, ReadsTheImportsSources) {
    const test::TemporaryDirectory folder;
    for (const auto& [path, contents] : GetParam().files) {
        test::writeFile(folder.path() / path, contents);
    }
    const auto root = folder.path();
    StoreInstalledExtension summary;
    summary.title = "Imported";
    summary.sourceDirectory = root.string();
    // No case writes icon.png, so the fallback path is reported without the file having to exist.
    summary.iconPath = (root / "icon.png").string();
    const RaycastAuthenticationMetadataScanner scanner{summary, std::make_shared<const test::DiskStoreFileSystem>()};

    auto expected = GetParam().expected;
    // The folder is different on each run, so the relative icon path is completed only here.
    if (expected.providerIconPath) {
        expected.providerIconPath = (root / *expected.providerIconPath).string();
    }
    EXPECT_EQ(scanner.scan(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RaycastAuthenticationMetadataScannerTests, ::testing::ValuesIn(authenticationScanCases),
                         [](const auto& info) { return std::string{info.param.name}; });

} // namespace
} // namespace kestrovane
