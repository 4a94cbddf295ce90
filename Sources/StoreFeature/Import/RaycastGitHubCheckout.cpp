// The GitHub checkout of RaycastImportSourceResolver: a sub-folder through the
// contents interface (git's sparse clone as the fallback), a whole repository
// through a shallow partial clone, fetched anew by every import.
#include "KestrovaneShared/Addresses/URL.hpp"
#include "KestrovaneShared/Addresses/WebURL.hpp"
#include "KestrovaneShared/Files/AtomicFile.hpp"
#include "KestrovaneShared/HTTP/HTTPDataError.hpp"
#include "KestrovaneShared/Text/LossyUTF8.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "StoreFeature/Import/BlockingHTTPData.hpp"
#include "StoreFeature/Import/ImportFileSupport.hpp"
#include "StoreFeature/Import/RaycastImportError.hpp"
#include "StoreFeature/Import/RaycastImportSourceResolver.hpp"
#include "StoreFeature/Import/RaycastToolFailure.hpp"
#include "StoreFeature/StoreFileSystem.hpp"

namespace kestrovane {
namespace {

namespace fs = std::filesystem;

// In bytes, 4 MiB for one folder listing and 64 MiB for one file. The timeout below applies to
// each request, not to the whole checkout.
constexpr std::int64_t listingLimit = 4'194'304;
constexpr std::int64_t fileLimit = 67'108'864;
constexpr std::chrono::seconds checkoutRequestTimeout{60};

// Whether `address` starts with the root `base` (scheme, host and port, then a
// path below the base's).
bool startsWithRoot(const std::string& address, const std::string& base) {
    // The closing slash keeps a longer sibling name from matching: with the base "x/raw", the
    // address "x/raw/f" passes but "x/raw2/f" does not.
    const auto root = base.ends_with('/') ? base : base + "/";
    return address.starts_with(root);
}

} // namespace

// One instance is shared by reference through the whole recursion, so its limits hold for the
// checkout and not for each folder. `items` counts folders as well as files; `bytes` counts only
// bodies that arrived with a successful status.
struct RaycastImportSourceResolver::DownloadBudget {
    std::size_t items = 0;
    std::int64_t bytes = 0;
};

std::string RaycastImportSourceResolver::repositoryAddress(const GitHubRaycastImportSource& source) const {
    return collaborators_.endpoints.githubWeb + "/" + percentEncoded(source.owner) + "/" +
           percentEncoded(source.repository) + ".git";
}

fs::path RaycastImportSourceResolver::checkoutDirectory(const GitHubRaycastImportSource& source,
                                                        const CancellationToken& token) const {
    const auto& cache = collaborators_.cache;
    const auto& fileSystem = *collaborators_.fileSystem;
    cache.ensureRootDirectory();
    const auto checkout = cache.entryFolder(source);
    // The copy the last import read stays until the current one is complete, so
    // that a failed or offline fetch changes nothing.
    const auto incoming = cache.incomingFolder(source);
    // An interrupted import can leave this folder behind. Git refuses to clone into a folder that
    // is not empty, and old files would mix with downloaded ones.
    if (fileSystem.fileExists(incoming)) {
        fileSystem.removeItem(incoming);
    }
    try {
        fetch(source, incoming, token);
    } catch (...) {
        try {
            if (fileSystem.fileExists(incoming)) {
                fileSystem.removeItem(incoming);
            }
        } catch (const std::exception&) { // NOLINT(bugprone-empty-catch): the fetch's own error is the one to report
        }
        throw;
    }
    // Done before the move, so the cache entry appears without git's own data.
    cache.removeGitMetadata(incoming);
    // A folder cannot be renamed onto one that has content, so the old copy goes first, and only
    // now that its successor is complete.
    if (fileSystem.fileExists(checkout)) {
        fileSystem.removeItem(checkout);
    }
    fileSystem.moveItem(incoming, checkout);
    cache.markUsed(checkout);
    return checkout;
}

void RaycastImportSourceResolver::fetch(const GitHubRaycastImportSource& source, const fs::path& folder,
                                        const CancellationToken& token) const {
    const auto& fileSystem = *collaborators_.fileSystem;
    try {
        // The outer `try` spans the clone as well as the sparse fallback, so a "not found" from
        // git becomes the same "no extension" error on both routes.
        if (!source.subpath) {
            cloneRepository(source, folder, token);
            return;
        }
        // Needed for the download only; git creates its target itself.
        fileSystem.createDirectory(folder);
        try {
            downloadContents(source, *source.subpath, folder, token);
        } catch (const std::exception& error) {
            // Git is tried where the contents interface failed, not where it said there is nothing.
            const auto* importError = dynamic_cast<const RaycastImportError*>(&error);
            // After a cancellation a second attempt would be unwanted work, and a "no extension"
            // answer is final, so neither leads to git.
            if (token.isCancelled() || (importError && importError->kind() == RaycastImportError::Kind::noExtension)) {
                throw;
            }
            // Removes what the download had already written, since the clone needs a new or empty
            // target.
            fileSystem.removeItem(folder);
            sparseCheckout(source, *source.subpath, folder, token);
        }
    } catch (const RaycastToolError& error) {
        if (error.kind() == RaycastToolError::Kind::notFound) {
            throw RaycastImportError::noExtension(source.originalInput);
        }
        throw;
    }
}

std::vector<GitHubContentsItem> RaycastImportSourceResolver::contentsItems(const GitHubRaycastImportSource& source,
                                                                           const std::string& path,
                                                                           const CancellationToken& token) const {
    auto components = URL::parsed(collaborators_.endpoints.githubContents)->components();
    // Appended to the endpoint's own path, so a base with a path prefix keeps it. Owner "o",
    // repository "r" and path "ext" add "/repos/o/r/contents/ext".
    components.percentEncodedPath += "/repos/" + percentEncoded(source.owner) + "/" +
                                     percentEncoded(source.repository) + "/contents/" + percentEncodedPath(path);
    // Without a ref the query is left out, and GitHub answers for the default branch.
    if (source.ref) {
        components.setQueryItems(std::vector<URLQueryItem>{{"ref", *source.ref}});
    }
    const auto address = components.url();
    if (!address) {
        throw RaycastImportError::githubAPI("no address for " + path);
    }
    const auto response = fetchBlocking(collaborators_.httpClient,
                                        {.url = address->absoluteString(),
                                         .headers = {{"Accept", "application/vnd.github+json"}},
                                         .timeout = checkoutRequestTimeout},
                                        listingLimit, token);
    const std::string_view body(reinterpret_cast<const char*>(response.body.data()), response.body.size());
    // Tested before the general failure because the caller treats it differently: this error ends
    // the checkout, while the one below leads to the git fallback.
    if (response.response.statusCode == 404) {
        throw RaycastImportError::noExtension(source.originalInput);
    }
    if (!isSuccessfulStatus(response.response.statusCode)) {
        // The body usually holds GitHub's explanation, so it becomes the message, but only as
        // valid text; otherwise the status code stands in.
        if (isValidUTF8(body)) {
            throw RaycastImportError::githubAPI(std::string(body));
        }
        throw RaycastImportError::githubAPI("HTTP " + std::to_string(response.response.statusCode));
    }
    return decodeGitHubContents(body);
}

void RaycastImportSourceResolver::downloadContents(const GitHubRaycastImportSource& source, const std::string& path,
                                                   const fs::path& checkout, const CancellationToken& token) const {
    // A fresh budget for each checkout; the recursion calls the other overload directly so as not
    // to reset it.
    DownloadBudget budget;
    downloadContents(source, path, checkout, budget, token);
}

void RaycastImportSourceResolver::downloadContents(const GitHubRaycastImportSource& source, const std::string& path,
                                                   const fs::path& checkout, DownloadBudget& budget,
                                                   const CancellationToken& token) const {
    // Counts the names in the path, ignoring empty ones: "extensions/foo" and "extensions/foo/"
    // both give 2.
    const auto requestedDepth = text::nonEmptyPieces(path, '/').size();
    for (const auto& item : contentsItems(source, path, token)) {
        // Symbolic links and submodules are left out, and they do not count against the item
        // limit.
        if (item.type != "dir" && item.type != "file") {
            continue;
        }
        // The listing is outside data, so its paths are checked before use. The depth test makes
        // the recursion end: below "extensions/foo" (depth 2) a folder "extensions/foo/bar" (3) is
        // entered, but one listed as "extensions/foo" itself (2) is refused, as it would be listed
        // again and again. The last test keeps the local target inside the checkout.
        if (!isContainedContentsPath(item.path, path) ||
            (item.type == "dir" && text::nonEmptyPieces(item.path, '/').size() <= requestedDepth) ||
            !isLexicallyWithin(checkout / item.path, checkout)) {
            throw RaycastImportError::githubAPI("the listing of " + path + " names " + item.path +
                                                ", which lies outside it");
        }
        // Counted before the comparison, so with a limit of 100 the hundredth item passes and the
        // next one throws, before it is fetched or entered.
        if (++budget.items > collaborators_.contentsLimits.maximumFiles) {
            throw RaycastImportError::githubAPI("the listing of " + path + " holds too many files");
        }
        if (item.type == "dir") {
            downloadContents(source, item.path, checkout, budget, token);
        } else if (item.downloadURL) {
            // A file listed without a download address is skipped silently, though it has been
            // counted.
            downloadFile(item, checkout, budget, token);
        }
    }
}

void RaycastImportSourceResolver::downloadFile(const GitHubContentsItem& item, const fs::path& checkout,
                                               DownloadBudget& budget, const CancellationToken& token) const {
    const auto& rawRoot = collaborators_.endpoints.githubRawContent;
    const auto address = URL::parsed(*item.downloadURL);
    // The parsed form is compared, not the listed text, because the parsed form is what gets
    // requested below.
    if (!address || !startsWithRoot(address->absoluteString(), rawRoot)) {
        throw RaycastImportError::githubAPI("the file " + item.path + " is not served from " + rawRoot);
    }
    // Keeps the item's full path in the repository, so "extensions/foo/package.json" lands under
    // "extensions/foo" in the checkout. A sparse git checkout has the same layout, so callers need
    // not know which route was taken.
    const auto destination = checkout / item.path;
    collaborators_.fileSystem->createDirectory(destination.parent_path());
    // The limit is the smaller of the limit for one file and what the checkout has left: with a
    // total of 100,000,000 bytes and 60,000,000 spent, this file may have 40,000,000.
    const auto response =
        fetchBlocking(collaborators_.httpClient, {.url = address->absoluteString(), .timeout = checkoutRequestTimeout},
                      std::min(fileLimit, collaborators_.contentsLimits.maximumTotalBytes - budget.bytes), token);
    // The address was checked before the request, but a redirect can end elsewhere, so the final
    // address is checked again before anything is written.
    if (!startsWithRoot(response.response.url, rawRoot)) {
        throw RaycastImportError::githubAPI("the file " + item.path + " was redirected away from " + rawRoot);
    }
    if (!isSuccessfulStatus(response.response.statusCode)) {
        throw RaycastImportError::githubAPI("HTTP " + std::to_string(response.response.statusCode) + " for " +
                                            item.path);
    }
    budget.bytes += static_cast<std::int64_t>(response.body.size());
    // The length is passed along with the pointer, so binary files containing zero bytes are
    // written whole.
    writeFileAtomically(destination, {reinterpret_cast<const char*>(response.body.data()), response.body.size()});
}

void RaycastImportSourceResolver::sparseCheckout(const GitHubRaycastImportSource& source, const std::string& subpath,
                                                 const fs::path& checkout, const CancellationToken& token) const {
    const auto& runGit = collaborators_.processClient.runGit;
    const auto repository = repositoryAddress(source);
    const auto folder = checkout.string();
    // Fetches commits and folder trees but no file contents, and writes no files yet, so that the
    // sub-folder can be chosen before contents are downloaded.
    runGit({"clone", "--filter=blob:none", "--sparse", "--no-checkout", repository, folder}, token);
    if (source.ref) {
        runGit({"-C", folder, "fetch", "--depth", "1", "origin", *source.ref}, token);
        // Must come before the checkout, which would otherwise not be limited to the wanted
        // sub-folder.
        runGit({"-C", folder, "sparse-checkout", "set", subpath}, token);
        // Fetching a ref by name creates no local branch here, so the fetched commit is reached
        // through FETCH_HEAD.
        runGit({"-C", folder, "checkout", "FETCH_HEAD"}, token);
    } else {
        runGit({"-C", folder, "sparse-checkout", "set", subpath}, token);
        // With no name given, this fills the working folder from HEAD, which the clone set to the
        // default branch.
        runGit({"-C", folder, "checkout"}, token);
    }
}

void RaycastImportSourceResolver::cloneRepository(const GitHubRaycastImportSource& source, const fs::path& checkout,
                                                  const CancellationToken& token) const {
    const auto& runGit = collaborators_.processClient.runGit;
    const auto repository = repositoryAddress(source);
    const auto folder = checkout.string();
    if (!source.ref) {
        // The default branch needs no separate fetch, so this one command also writes the files.
        runGit({"clone", "--depth", "1", "--filter=blob:none", repository, folder}, token);
        return;
    }
    // Nothing is checked out yet, because the clone's HEAD is the default branch and not the
    // wanted ref; its files would be downloaded only to be replaced.
    runGit({"clone", "--filter=blob:none", "--no-checkout", repository, folder}, token);
    runGit({"-C", folder, "fetch", "--depth", "1", "origin", *source.ref}, token);
    // File contents left out by the filter are fetched here, as git needs them to write the files.
    runGit({"-C", folder, "checkout", "FETCH_HEAD"}, token);
}

} // namespace kestrovane
