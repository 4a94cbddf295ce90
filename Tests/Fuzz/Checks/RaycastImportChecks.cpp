/*
 * Passes one text to five readers used when importing an extension and checks that nothing they
 * accept points outside the intended place. Addresses have to name a supported host, listed items
 * have to stay in the requested folder and import specifiers in the package. The last check
 * compares the reason for holding a bundle back with the two lists it is built from. The five run
 * one after the other and are independent; only the specifier check keeps something between runs,
 * its package folder and loader.
 */
#include "FuzzChecks.hpp"

#include "KestrovaneShared/Addresses/URL.hpp"
#include "Platform/Store/LiveStoreFileSystem.hpp"
#include "StoreFeature/Import/GitHubContentsItem.hpp"
#include "StoreFeature/Import/RaycastCommandBlocks.hpp"
#include "StoreFeature/Import/RaycastImportError.hpp"
#include "StoreFeature/Import/RaycastImportHosts.hpp"
#include "StoreFeature/Import/RaycastImportInputNormalizer.hpp"
#include "StoreFeature/Import/RaycastMacOSDependencies.hpp"
#include "StoreFeature/Import/RaycastSourceBundleLoader.hpp"
#include "StoreFeature/Import/RaycastUnavailableInterfaces.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

namespace kestrovane::fuzz {
namespace {

namespace fs = std::filesystem;

// Works on the text of the paths alone and follows no symbolic links. Normalising first turns
// "/checkout/extensions/foo/../bar" into "/checkout/extensions/bar", which is not under
// "/checkout/extensions/foo". The added slash rules out a sibling such as "foo2", and the root
// itself as well.
bool isUnder(const fs::path& path, const fs::path& root) {
    const auto inside = path.lexically_normal().string();
    return inside.starts_with(root.lexically_normal().string() + "/");
}

void checkNormalizer(std::string_view input) {
    // Candidates that begin with "/fuzz" stand for existing folders.
    std::set<std::string> folders;
    const auto result = RaycastImportInputNormalizer::normalize(input, [&](const std::string& candidate) {
        if (!candidate.starts_with("/fuzz")) {
            return false;
        }
        // Each candidate confirmed as a folder is remembered, so that a result which is one of
        // them can be told from an address below.
        folders.insert(candidate);
        return true;
    });
    // Rejected input and accepted folders need no further check; whatever else comes back has to
    // be an address.
    if (!result || folders.contains(*result)) {
        return;
    }
    const auto address = URL::parsed(*result);
    require(address.has_value(), "a canonical input that is no folder is an address");
    const auto host = address->host();
    require(host && raycast_hosts::isSupported(*host), "a canonical address names a supported host");
}

void checkPackageManifest(std::string_view input) {
    try {
        // Decoding either gives a complete manifest or throws a RaycastImportError of one kind. An
        // exception of another type is not caught here.
        const auto manifest = RaycastSourceBundleLoader::decodeManifest(input, "package.json");
        require(!manifest.name.empty() && !manifest.title.empty() && !manifest.description.empty() &&
                    !manifest.commands.empty(),
                "a decoded manifest has its essentials");
    } catch (const RaycastImportError& error) {
        require(error.kind() == RaycastImportError::Kind::invalidManifest, "a bad manifest is an invalid manifest");
    }
}

void checkContentsListing(std::string_view input) {
    std::vector<GitHubContentsItem> items;
    try {
        items = decodeGitHubContents(input);
    } catch (const std::exception&) {
        return; // not a listing: the download fails over to git
    }
    const fs::path checkout = "/checkout";
    for (const auto& item : items) {
        if (isContainedContentsPath(item.path, "extensions/foo")) {
            // The second test admits the requested folder itself, which isUnder does not count as
            // inside. An absolute item path replaces the checkout when joined to it, so "/etc/x"
            // fails both tests.
            require(isUnder(checkout / item.path, checkout / "extensions/foo") ||
                        fs::path(item.path).lexically_normal() == "extensions/foo",
                    "an accepted item stays inside the requested folder");
        }
    }
}

void checkSpecifiers(std::string_view input) {
    // Built on the first call and kept for the later ones. The file "outside.ts" lies beside the
    // package on purpose: from "src", the specifier "../../outside" leads to a file that exists,
    // so a resolver that left the package would have something to find.
    static const auto root = [] {
        const fs::path made = fs::path(scratchFolder()) / "raycast-package";
        fs::create_directories(made / "src" / "lib");
        std::ofstream(made / "src" / "lib" / "index.ts") << "x";
        std::ofstream(made / "src" / "a.ts") << "x";
        std::ofstream(fs::path(scratchFolder()) / "outside.ts") << "x";
        return made;
    }();
    static const RaycastSourceBundleLoader loader(std::make_shared<LiveStoreFileSystem>());
    for (const auto& specifier : RaycastSourceBundleLoader::importSpecifiers(input)) {
        require(specifier.starts_with('.'), "only relative specifiers are followed");
        // A specifier that resolves to nothing is accepted; only a resolved path has to lie in the
        // package.
        if (const auto resolved = loader.resolveImport(specifier, root / "src", root)) {
            require(isUnder(*resolved, root), "no specifier resolves outside the package");
        }
    }
}

void checkBundle(std::string_view input) {
    const auto interfaces = RaycastUnavailableInterfaces::usedBy(input);
    const auto packages = RaycastMacOSDependencies::packagesUsedBy(input);
    for (const auto& package : packages) {
        require(std::ranges::find(RaycastMacOSDependencies::packages, package) !=
                    RaycastMacOSDependencies::packages.end(),
                "only listed packages are named");
    }
    // This holds in both directions: a reason without any finding fails, and so does a finding
    // without a reason.
    require(RaycastCommandBlocks::bundleReason(interfaces, packages).has_value() ==
                (!interfaces.empty() || !packages.empty()),
            "a bundle is held back exactly when it uses what cannot work here");
}

} // namespace

// One text through the five readers of an import's outside input: what the
// user typed, a manifest, a contents listing, a source file and a command's bundle.
void checkRaycastImportSources(Input input) {
    const auto whole = text(input);
    checkNormalizer(whole);
    checkPackageManifest(whole);
    checkContentsListing(whole);
    checkSpecifiers(whole);
    checkBundle(whole);
}

} // namespace kestrovane::fuzz
