#include "StoreFeature/Import/RaycastMacOSDependencies.hpp"

#include <algorithm>

namespace kestrovane::RaycastMacOSDependencies {
namespace {

// Whether `bundle` holds `part` right after one of the characters in `before`.
bool holdsAfter(std::string_view bundle, const std::string& part, std::string_view before) {
    for (auto at = bundle.find(part); at != std::string_view::npos; at = bundle.find(part, at + 1)) {
        if (at > 0 && before.find(bundle[at - 1]) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

// esbuild names a module it bundles by its path, in a comment ("// node_modules/<package>/index.js")
// or as the key of its wrapper ("node_modules/<package>/index.js"(exports) ...), also below
// another package's "node_modules"; a module left out of the bundle is required by its name.
bool uses(std::string_view bundle, std::string_view package) {
    if (holdsAfter(bundle, "node_modules/" + std::string(package) + "/", " \"'/")) {
        return true;
    }
    for (const char quote : {'"', '\''}) {
        const auto call = "require(" + std::string(1, quote) + std::string(package);
        if (bundle.find(call + quote + ")") != std::string_view::npos ||
            bundle.find(call + "/") != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

} // namespace

std::vector<std::string> packagesUsedBy(std::string_view bundle) {
    std::vector<std::string> used;
    for (const auto package : packages) {
        if (uses(bundle, package)) {
            used.emplace_back(package);
        }
    }
    return used;
}

bool isHostExport(std::string_view name) {
    return std::ranges::find(hostExports, name) != hostExports.end();
}

} // namespace kestrovane::RaycastMacOSDependencies
