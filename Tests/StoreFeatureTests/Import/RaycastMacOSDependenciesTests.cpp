/*
 * Feeds short bundle texts to packagesUsedBy and compares the package names that come back. A
 * package counts when its code sits under a node_modules path or when the bundle requires it, with
 * or without a file path after the name. A longer name, the same name under another scope, and a
 * mention in ordinary text do not count.
 */
#include "StoreFeature/Import/RaycastMacOSDependencies.hpp"

#include <gtest/gtest.h>

namespace kestrovane {
namespace {

TEST(RaycastMacOSDependencies, NamesThePackagesABundleCarriesOrRequires) {
    const struct Case {
        const char* name;
        std::string bundle;
        std::vector<std::string> used;
    } cases[] = {
        {"an ES module inlined under its path",
         "// node_modules/run-applescript/index.js\nasync function runAppleScript(script) {}\n",
         {"run-applescript"}},
        {"a CommonJS module wrapped under its path",
         "var require_run = __commonJS({\n  \"node_modules/@jxa/run/index.js\"(exports) {}\n});",
         {"@jxa/run"}},
        {"below another package, in the list's order",
         "// node_modules/wake/node_modules/run-jxa/index.js\n// node_modules/.pnpm/applescript@1.0.0/node_modules/"
         "applescript/lib/applescript.js\n",
         {"applescript", "run-jxa"}},
        {"left out of the bundle",
         "const osa = require('osascript');\nconst run = require(\"run-jxa/index.js\");",
         {"osascript", "run-jxa"}},
        {"another package whose name holds one",
         "// node_modules/run-applescript-cli/index.js\n// node_modules/@acme/run-applescript/index.js",
         {}},
        {"the name in a text", "showHUD(\"run-applescript needs macOS\"); const p = \"node_modules-run-jxa/\";", {}},
    };
    // Whole vectors are compared, so order matters: in the third case run-jxa stands first in the
    // text, yet applescript is expected first.
    for (const auto& testCase : cases) {
        EXPECT_EQ(RaycastMacOSDependencies::packagesUsedBy(testCase.bundle), testCase.used) << testCase.name;
    }
}

} // namespace
} // namespace kestrovane
