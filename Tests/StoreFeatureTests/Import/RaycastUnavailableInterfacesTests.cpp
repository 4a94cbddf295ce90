/*
 * Runs usedBy over small bundles and compares the names of the unavailable interfaces it finds. A
 * name counts only as a member of a variable bound to a require of @raycast/utils, whether the
 * binding is plain, renamed or wrapped in __toESM. The same name on another module, as a function
 * of the extension, or as the start of a longer member does not count.
 */
#include "StoreFeature/Import/RaycastUnavailableInterfaces.hpp"

#include <gtest/gtest.h>

namespace kestrovane {
namespace {

TEST(RaycastUnavailableInterfaces, NamesWhatABundleReadsOfTheHostsModulesThatIsUnavailable) {
    const struct Case {
        const char* name;
        std::string bundle;
        std::vector<std::string> used;
    } cases[] = {
        {"a call",
         "var import_utils = require(\"@raycast/utils\");\nawait (0, import_utils.runAppleScript)(\"x\");",
         {"runAppleScript"}},
        {"a default import and a renamed binding",
         "var import_utils2 = __toESM(require('@raycast/utils'));\nconst q = (0, import_utils2.useSQL)(path, query);\n"
         "(0, import_utils2.runAppleScript)(s);",
         {"runAppleScript", "useSQL"}},
        {"a sign-in token and a sign-in service",
         "var import_utils = require(\"@raycast/utils\");\nconst token = (0, import_utils.getAccessToken)();\n"
         "const github = import_utils.OAuthService.github({});",
         {"getAccessToken", "OAuthService"}},
        {"what the host provides",
         "var import_utils = require(\"@raycast/utils\");\n(0, import_utils.usePromise)(f);",
         {}},
        {"a longer name", "var import_utils = require(\"@raycast/utils\");\nimport_utils.useAIChat;", {}},
        {"the extension's own function of that name", "function runAppleScript(s) {}\nrunAppleScript(\"x\");", {}},
        {"another module's member", "var other = require(\"left-pad\");\nother.useSQL();", {}},
    };
    // The order is not that of first use: useSQL is read before runAppleScript in the second case
    // but expected after it. Nor is it byte order, which would put OAuthService before
    // getAccessToken.
    for (const auto& testCase : cases) {
        EXPECT_EQ(RaycastUnavailableInterfaces::usedBy(testCase.bundle), testCase.used) << testCase.name;
    }
}

} // namespace
} // namespace kestrovane
