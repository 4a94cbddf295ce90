/*
 * Turns what a user typed into an import source, and an import source into a folder with a
 * package. resolveSource tries a local folder first, then a web address; a GitHub address is
 * parsed directly by githubSource, while a store page is fetched and searched for its GitHub link,
 * which goes through the same parser. prepareSource then returns a local folder as it is, or has
 * the repository checked out and finds the manifest with packageManifestURL.
 * ensureImportsDirectory sets up the folders and queues the recovery and the prune. Input that
 * leads nowhere ends in a RaycastImportError.
 */
#include "StoreFeature/Import/RaycastImportSourceResolver.hpp"

#include "KestrovaneShared/Addresses/URL.hpp"
#include "KestrovaneShared/Addresses/WebURL.hpp"
#include "KestrovaneShared/Files/PathResolver.hpp"
#include "KestrovaneShared/HTTP/HTTPDataError.hpp"
#include "KestrovaneShared/Text/LossyUTF8.hpp"
#include "KestrovaneShared/Text/RegularExpression.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "StoreFeature/Import/BlockingHTTPData.hpp"
#include "StoreFeature/Import/ImportFileSupport.hpp"
#include "StoreFeature/Import/RaycastImportError.hpp"
#include "StoreFeature/Import/RaycastImportInputNormalizer.hpp"
#include "StoreFeature/Import/RaycastImportLimits.hpp"
#include "StoreFeature/Import/RaycastImportRecovery.hpp"
#include "StoreFeature/StoreFileSystem.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <iterator>

namespace kestrovane {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t storePageLimit = 4'194'304;
constexpr std::chrono::seconds sourceRequestTimeout{60};
constexpr int manifestSearchDepth = 4;

// A transfer that never reached the server.
bool isUnreachable(const HTTPDataError& error) {
    using Kind = HTTPDataError::Kind;
    const auto kind = error.kind();
    return kind == Kind::cannotFindHost || kind == Kind::cannotConnectToHost || kind == Kind::timedOut ||
           kind == Kind::networkConnectionLost;
}

bool isDotSegment(std::string_view segment) {
    return segment == "." || segment == "..";
}

// Parts that git reads as options or that would step out of a folder are refused
// before they reach an argument list or a path.
bool isSafeSource(const GitHubRaycastImportSource& source) {
    // The repository can be empty here although a segment was given: ".git" loses its suffix in
    // githubSource and becomes "".
    if (isDotSegment(source.owner) || isDotSegment(source.repository) || source.repository.empty()) {
        return false;
    }
    if (source.ref && source.ref->starts_with('-')) {
        return false;
    }
    if (source.subpath) {
        if (source.subpath->starts_with('-')) {
            return false;
        }
        // Checked segment by segment, so "a/../b" is refused while a name that merely contains
        // dots, such as "a..b", passes.
        for (const auto segment : text::nonEmptyPieces(*source.subpath, '/')) {
            if (isDotSegment(segment)) {
                return false;
            }
        }
    }
    return true;
}

// Text written as a path on this computer rather than an address or a
// repository shorthand: absolute, from the home folder, or relative with "." or "..".
bool namesLocalPath(std::string_view text) {
    return text.starts_with('/') || text.starts_with('~') || text == "." || text == ".." || text.starts_with("./") ||
           text.starts_with("../");
}

GitHubRaycastImportSource githubSource(const URL& address, const std::string& input) {
    const auto segments = address.pathSegments();
    if (segments.size() < 2) {
        throw RaycastImportError::unsupportedURL(input);
    }
    GitHubRaycastImportSource source{.owner = segments[0], .repository = segments[1], .originalInput = input};
    if (source.repository.ends_with(".git")) {
        source.repository.resize(source.repository.size() - 4);
    }
    // For "/raycast/extensions/tree/main/extensions/foo" the six segments give the ref "main" and
    // the subpath "extensions/foo".
    if (segments.size() >= 5 && (segments[2] == "tree" || segments[2] == "blob")) {
        source.ref = segments[3];
        std::string subpath;
        for (std::size_t index = 4; index < segments.size(); ++index) {
            subpath += (index > 4 ? "/" : "") + segments[index];
        }
        source.subpath = std::move(subpath);
    }
    if (!isSafeSource(source)) {
        throw RaycastImportError::unsupportedURL(input);
    }
    return source;
}

// The packages not inside another's folder, shallowest first and then by path: a
// package below another one (an example, a vendored tool) is part of it.
std::vector<fs::path> outermostPackages(std::vector<fs::path> manifests) {
    // Depth counts path components. A containing folder is shallower than what it holds, so by the
    // time an inner manifest is reached, a package around it is already in the list: of
    // "ext/package.json" and "ext/examples/a/package.json" only the first stays.
    std::ranges::sort(manifests, [](const fs::path& left, const fs::path& right) {
        const auto depth = [](const fs::path& path) { return std::distance(path.begin(), path.end()); };
        return std::pair(depth(left), left.string()) < std::pair(depth(right), right.string());
    });
    std::vector<fs::path> outermost;
    for (const auto& manifest : manifests) {
        if (std::ranges::none_of(outermost, [&](const fs::path& outer) {
                return isLexicallyWithin(manifest.parent_path(), outer.parent_path());
            })) {
            outermost.push_back(manifest);
        }
    }
    return outermost;
}

// The title of the extension whose manifest `manifest` is: its "title", else its
// "name", else its folder's name; none for a package that declares no commands, which
// is no extension. A manifest too large to read counts as one, named by its folder.
std::optional<std::string> extensionTitle(const fs::path& manifest) {
    const auto folderName = manifest.parent_path().filename().string();
    const auto bytes = readWholeFile(manifest, RaycastImportLimits::manifestBytes);
    if (!bytes) {
        // An empty result can have more than one cause; the size singles out the oversized file,
        // and the others count as no extension.
        return regularFileSize(manifest) > RaycastImportLimits::manifestBytes ? std::optional(folderName)
                                                                              : std::nullopt;
    }
    // With exceptions off, malformed JSON becomes a discarded value, which is no object and so
    // ends in the return below.
    const auto object = nlohmann::json::parse(*bytes, nullptr, false);
    if (!object.is_object() || !object.contains("commands")) {
        return std::nullopt;
    }
    for (const auto* key : {"title", "name"}) {
        const auto value = object.find(key);
        // A blank or non-string title is passed over for the name. The value is returned
        // untrimmed.
        if (value != object.end() && value->is_string() && !text::trimmed(value->get<std::string>()).empty()) {
            return value->get<std::string>();
        }
    }
    return folderName;
}

} // namespace

RaycastImportSourceResolver::RaycastImportSourceResolver(Collaborators collaborators)
    : collaborators_(std::move(collaborators)) {}

void RaycastImportSourceResolver::ensureImportsDirectory() const {
    // Returns without waiting for the queued jobs. The recovery gets copies of the path and the
    // shared pointers, so it does not use this resolver object.
    const auto importsFolder = collaborators_.cache.importsFolder();
    try {
        collaborators_.fileSystem->createDirectory(importsFolder);
    } catch (const std::exception&) {
    }
    // An import interrupted between its two renames may have left its folder under a hidden name.
    collaborators_.cache.pruneQueue().submit(
        [importsFolder, fileSystem = collaborators_.fileSystem, importLock = collaborators_.cache.importLock()] {
            try {
                (void)recoverInterruptedImportsWhenIdle(importsFolder, *fileSystem, *importLock);
            } catch (const std::exception&) {
            }
        });
    collaborators_.cache.ensureRootDirectory();
    // Queued after the recovery on the same serial queue, so an import that gets its name back is
    // visible to the prune, which skips hidden folders, and can protect its cache entry.
    collaborators_.cache.schedulePrune(std::nullopt);
}

std::optional<LocalRaycastImportSource> RaycastImportSourceResolver::localSource(std::string_view text) const {
    std::error_code error;
    auto folder = fs::absolute(PathResolver::expandingTilde(text), error);
    // The last component must not be empty, since prepareSource uses it as the fallback
    // identifier; "/" has no relative part and is left as it is.
    if (folder.filename().empty() && folder.has_relative_path()) {
        folder = folder.parent_path(); // "~/ext/" names the folder "ext"
    }
    if (error || !collaborators_.fileSystem->directoryExists(folder)) {
        return std::nullopt;
    }
    return LocalRaycastImportSource{folder};
}

RaycastImportSource RaycastImportSourceResolver::resolveSource(std::string_view input,
                                                               const CancellationToken& token) const {
    const auto trimmed = text::trimmed(input);
    if (trimmed.empty()) {
        throw RaycastImportError::emptyInput();
    }
    // An existing folder wins over every other reading, so "owner/name" means the local folder
    // when one of that name exists under the working directory, and is tried as a shorthand only
    // otherwise.
    if (auto local = localSource(trimmed)) {
        return *local;
    }
    // Reached only when no such folder exists. Without this check a mistyped path would go on to
    // be tried as an address instead of being reported as a missing folder.
    if (namesLocalPath(trimmed)) {
        throw RaycastImportError::missingFolder(trimmed);
    }
    std::optional<std::string> addressText;
    // An explicit scheme is taken as typed; the schemeless form is tried before the shorthand, so
    // text that the first accepts does not reach the second.
    if (trimmed.find("://") != std::string::npos) {
        addressText = trimmed;
    } else if (auto schemeless = RaycastImportInputNormalizer::schemelessWebURL(trimmed)) {
        addressText = std::move(schemeless);
    } else {
        addressText = RaycastImportInputNormalizer::shorthandURL(trimmed);
    }
    const auto address = addressText ? URL::parsed(*addressText) : std::nullopt;
    const auto host = address ? address->host() : std::nullopt;
    if (!host) {
        throw RaycastImportError::unsupportedURL(trimmed);
    }
    if (raycast_hosts::isSite(*host, raycast_hosts::github)) {
        return githubSource(*address, trimmed);
    }
    if (raycast_hosts::isSite(*host, raycast_hosts::store)) {
        return storePageSource(*address, trimmed, token);
    }
    throw RaycastImportError::unsupportedURL(trimmed);
}

GitHubRaycastImportSource RaycastImportSourceResolver::storePageSource(const URL& address, const std::string& input,
                                                                       const CancellationToken& token) const {
    const auto segments = address.pathSegments();
    if (segments.size() < 2) {
        throw RaycastImportError::invalidStoreURL(input);
    }
    // The page is read from the store's own web root, whatever scheme was typed.
    auto page = collaborators_.endpoints.storeWeb + address.components().percentEncodedPath;
    if (const auto& query = address.components().percentEncodedQuery) {
        page += "?" + *query;
    }
    const auto response = [&] {
        try {
            return fetchBlocking(collaborators_.httpClient, {.url = page, .timeout = sourceRequestTimeout},
                                 storePageLimit, token);
        } catch (const HTTPDataError& error) {
            if (isUnreachable(error)) {
                // The error names the host of the page that was actually requested, which comes
                // from the configured endpoint and not from the input.
                const auto pageAddress = URL::parsed(page);
                throw RaycastImportError::unreachableHost(pageAddress ? pageAddress->host().value_or(page)
                                                                      : std::string(raycast_hosts::store));
            }
            throw;
        }
    }();
    if (response.response.statusCode == 404) {
        throw RaycastImportError::noExtension(input);
    }
    // Page data may carry the link in escaped form, with "\/" for each slash; undoing the escapes
    // lets the pattern below match it.
    const auto body = text::replacingAll(
        text::replacingAll(lossyUTF8({reinterpret_cast<const char*>(response.body.data()), response.body.size()}),
                           "\\/", "/"),
        "&amp;", "&");
    // Static, so the pattern is built once. The excluded characters end the link at the quote,
    // space, angle bracket or backslash that follows it in the page.
    static const RegularExpression treeLink(
        R"(https://github\.com/raycast/extensions/tree/[^"' <>\s\\]+/extensions/[^"' <>\s\\]+)");
    const auto match = treeLink.firstMatch(body);
    if (!match.failed() && match.value()) {
        const auto& found = *match.value();
        const auto link =
            trimmingCharacters(std::string_view(body).substr(found.begin, found.end - found.begin), "/\\");
        if (const auto url = URL::parsed(link)) {
            // A link ending in "tree/abc/extensions/foo" gives the ref "abc" and the subpath
            // "extensions/foo"; the typed input goes along for later errors.
            return githubSource(*url, input);
        }
    }
    // With no link found, the second segment is taken as the folder name on "main": "/ray/foo"
    // leads to "extensions/foo". Encoding keeps the name one path segment.
    const auto fallback = URL::parsed(std::string(raycast_hosts::githubWebRoot) +
                                      "/raycast/extensions/tree/main/extensions/" + percentEncoded(segments[1]));
    return githubSource(*fallback, input);
}

PreparedRaycastImportSource RaycastImportSourceResolver::prepareSource(const RaycastImportSource& source,
                                                                       const CancellationToken& token) const {
    if (const auto* local = std::get_if<LocalRaycastImportSource>(&source)) {
        // manifestPath stays empty for a local folder, as no search is made here.
        return {.packageRoot = local->folder,
                .sourceDescription = local->folder.string(),
                .fallbackIdentifier = local->folder.filename().string()};
    }
    const auto& github = std::get<GitHubRaycastImportSource>(source);
    const auto checkout = checkoutDirectory(github, token);
    // packageRoot stays this folder even when the manifest is found in a folder below it.
    const auto packageRoot = github.subpath ? checkout / *github.subpath : checkout;
    std::filesystem::path manifestPath;
    try {
        manifestPath = packageManifestURL(packageRoot, *collaborators_.fileSystem);
    } catch (const RaycastImportError& error) {
        if (error.kind() != RaycastImportError::Kind::missingPackageJSON) {
            throw;
        }
        // The cache folder means nothing to the user; the address they gave does.
        throw RaycastImportError::noExtension(github.originalInput);
    }
    return {.packageRoot = packageRoot,
            .sourceDescription = githubDescription(github),
            .fallbackIdentifier = github.repository,
            .manifestPath = std::move(manifestPath)};
}

std::string RaycastImportSourceResolver::githubDescription(const GitHubRaycastImportSource& source) {
    auto description = std::string(raycast_hosts::githubWebRoot) + "/" + source.owner + "/" + source.repository;
    // githubSource sets the ref and the subpath together or not at all, so its subpaths follow the
    // ref, as in "/tree/main/extensions/foo".
    if (source.ref) {
        description += "/tree/" + *source.ref;
    }
    if (source.subpath) {
        description += "/" + *source.subpath;
    }
    return description;
}

fs::path packageManifestURL(const fs::path& folder, const StoreFileSystem& fileSystem) {
    const auto direct = folder / "package.json";
    // A manifest at the top is returned without a look at its content or at deeper ones; the
    // search below serves only folders without one.
    if (fileSystem.fileExists(direct)) {
        return direct;
    }
    std::vector<fs::path> manifests;
    for (const auto& item :
         fileSystem.enumerateItems(folder, {.skipsHiddenFiles = true}, manifestSearchDepth, {"node_modules"})) {
        if (item.filename() == "package.json") {
            manifests.push_back(item);
        }
    }
    if (manifests.empty()) {
        throw RaycastImportError::missingPackageJSON(folder.string());
    }
    std::vector<fs::path> extensions;
    std::vector<RaycastImportError::FoundExtension> found;
    for (const auto& manifest : outermostPackages(manifests)) {
        if (auto title = extensionTitle(manifest)) {
            extensions.push_back(manifest);
            found.push_back(
                {.title = std::move(*title), .folder = manifest.parent_path().lexically_relative(folder).string()});
        }
    }
    // The choice between several extensions is left to the user: the error lists each title with
    // its folder relative to the searched one.
    if (extensions.size() > 1) {
        throw RaycastImportError::severalExtensions(folder.string(), found);
    }
    // Without an extension among them, the first package is read and says what it lacks.
    return extensions.empty() ? manifests.front() : extensions.front();
}

} // namespace kestrovane
