/*
 * Builds the failures an import reports, each with a kind, a payload and a finished sentence for
 * what(). The factories are the way in, since the constructors are private: a factory composes its
 * sentence while its argument is still intact, then moves that argument into the payload. Callers
 * can therefore branch on kind() and payload() without parsing the sentence. The failed rollback
 * is a type of its own, because it has three texts to carry instead of one payload.
 */
#include "StoreFeature/Import/RaycastImportError.hpp"

#include "KestrovaneShared/Text/Text.hpp"
#include "StoreFeature/Import/RaycastImportHosts.hpp"
#include "StoreFeature/Import/RaycastImportLimits.hpp"

#include <string_view>
#include <utility>

namespace kestrovane {
namespace {

// "<path> is 9 MiB, and Kestrovane <takes> of at most 8 MiB: nothing was imported."
std::string oversizedFileSentence(const std::string& path, std::uintmax_t size, std::string_view takes,
                                  std::uintmax_t limit) {
    // Both figures go through sizeText, so size and limit are worded by the same rules, though
    // each picks its own unit. `takes` has to read on after the product name and before "of at
    // most", as "imports source files" does.
    return path + " is " + RaycastImportLimits::sizeText(size) + ", and Kestrovane " + std::string(takes) +
           " of at most " + RaycastImportLimits::sizeText(limit) + ": nothing was imported.";
}

} // namespace

// Takes both strings by value and moves them in, so a factory that moves its locals here hands
// them over without copying the text.
RaycastImportError::RaycastImportError(Kind kind, std::string payload, std::string message)
    : kind_(kind), payload_(std::move(payload)), message_(std::move(message)) {}

RaycastImportError RaycastImportError::unsupportedURL(std::string input) {
    // Has to stand before the return: the return moves `input` into the payload, and a sentence
    // composed after that would read a moved-from string. The other factories that move an
    // argument keep the same order.
    auto message = "Unsupported Raycast import source: " + input;
    return {Kind::unsupportedURL, std::move(input), std::move(message)};
}

RaycastImportError RaycastImportError::invalidStoreURL(std::string input) {
    auto message = "Raycast Store URLs must look like https://www." + std::string(raycast_hosts::store) +
                   "/<author>/<extension>: " + input;
    return {Kind::invalidStoreURL, std::move(input), std::move(message)};
}

RaycastImportError RaycastImportError::missingPackageJSON(std::string folder) {
    auto message = "Could not find package.json in " + folder;
    return {Kind::missingPackageJSON, std::move(folder), std::move(message)};
}

RaycastImportError RaycastImportError::invalidManifest(std::string path) {
    auto message = "package.json is not a valid Raycast extension manifest: " + path;
    return {Kind::invalidManifest, std::move(path), std::move(message)};
}

// Gives the same kind and payload as the overload without `problem`; only the sentence differs. No
// full stop is added, because `problem` brings its own.
RaycastImportError RaycastImportError::invalidManifest(std::string path, const std::string& problem) {
    auto message = "package.json is not a valid Raycast extension manifest: " + path + ": " + problem;
    return {Kind::invalidManifest, std::move(path), std::move(message)};
}

RaycastImportError RaycastImportError::severalExtensions(std::string folder,
                                                         const std::vector<FoundExtension>& extensions) {
    // Caps how many extensions are named one by one, so that a folder with very many still gives a
    // readable sentence.
    constexpr std::size_t namedAtMost = 5;
    std::vector<std::string> named;
    for (const auto& extension : extensions) {
        // Shortens the list only when at least two would be left over, so it never ends in "1
        // more". Six extensions are all named, since 6 is not above 5 + 1; seven give five names
        // and "2 more".
        if (named.size() == namedAtMost && extensions.size() > namedAtMost + 1) {
            named.push_back(std::to_string(extensions.size() - namedAtMost) + " more");
            break;
        }
        named.push_back(extension.title + " (" + extension.folder + ")");
    }
    // Counts the whole list, not `named`, which may be cut short and may end in the "more" entry.
    auto message = "This folder holds " + std::to_string(extensions.size()) +
                   " extensions: " + text::listedWithAnd(named) + "; import them one at a time.";
    return {Kind::severalExtensions, std::move(folder), std::move(message)};
}

// Shares Kind::overLimit with tooManyCommands and sourceFileTooLarge. The kind alone does not tell
// which limit was passed, and the measured size or count survives only in the sentence.
RaycastImportError RaycastImportError::manifestTooLarge(std::string path, std::uintmax_t size) {
    auto message = oversizedFileSentence(path, size, "reads a package.json", RaycastImportLimits::manifestBytes);
    return {Kind::overLimit, std::move(path), std::move(message)};
}

RaycastImportError RaycastImportError::tooManyCommands(std::string path, std::size_t count) {
    auto message = path + " declares " + std::to_string(count) + " commands, and Kestrovane imports at most " +
                   std::to_string(RaycastImportLimits::commands) +
                   " commands from one extension: nothing was imported.";
    return {Kind::overLimit, std::move(path), std::move(message)};
}

RaycastImportError RaycastImportError::sourceFileTooLarge(std::string path, std::uintmax_t size) {
    auto message = oversizedFileSentence(path, size, "imports source files", RaycastImportLimits::sourceFileBytes);
    return {Kind::overLimit, std::move(path), std::move(message)};
}

RaycastImportError RaycastImportError::diskFull(std::string folder) {
    // One branch is a literal and the other a std::string, so the conditional converts both to
    // std::string and `message` can be moved below. An empty folder selects the sentence that
    // names no place, and the payload is then empty too.
    auto message = folder.empty() ? "The disk is full, so nothing was imported: free some space, then import again."
                                  : "The disk that holds " + folder +
                                        " is full, so nothing was imported: free some space, then import again.";
    return {Kind::diskFull, std::move(folder), std::move(message)};
}

RaycastImportError RaycastImportError::missingFolder(std::string path) {
    auto message = "The folder " + path + " does not exist.";
    return {Kind::missingFolder, std::move(path), std::move(message)};
}

RaycastImportError RaycastImportError::githubAPI(std::string answer) {
    auto message = "GitHub API error while importing Raycast extension: " + answer;
    return {Kind::githubAPI, std::move(answer), std::move(message)};
}

RaycastImportError RaycastImportError::unsafeBuildFolder(std::string folder) {
    auto message = "The build folder " + folder +
                   " is not a private folder of yours: it must be a folder you own that other users cannot open. "
                   "Remove it, then retry the import.";
    return {Kind::unsafeBuildFolder, std::move(folder), std::move(message)};
}

RaycastImportError RaycastImportError::importInProgress() {
    // There is no text to carry, so the payload is empty and only the kind identifies the case.
    return {
        Kind::importInProgress, {}, "Another extension is being imported. Wait for it to finish before trying again."};
}

RaycastImportError RaycastImportError::noExtension(std::string address) {
    auto message = "No extension at " + address + ".";
    return {Kind::noExtension, std::move(address), std::move(message)};
}

RaycastImportError RaycastImportError::unreachableHost(std::string host) {
    auto message = "Could not reach " + host + ".";
    return {Kind::unreachableHost, std::move(host), std::move(message)};
}

RaycastImportError RaycastImportError::emptyInput() {
    return {Kind::emptyInput, {}, "Paste a Raycast Store URL, GitHub URL, owner/repo, or local extension folder."};
}

// The message is built from the members, not the parameters, which have been moved from by then.
// This relies on message_ being declared last in the class, since members are initialised in
// declaration order, whatever the order written here.
RaycastImportTransactionError::RaycastImportTransactionError(std::string importID, std::string backupPath,
                                                             std::string underlying)
    : importID_(std::move(importID)), backupPath_(std::move(backupPath)), underlying_(std::move(underlying)),
      message_("Raycast import " + importID_ + " could not be restored automatically. The previous import remains at " +
               backupPath_ + ": " + underlying_) {}

RaycastImportTransactionError
RaycastImportTransactionError::rollbackFailed(std::string importID, std::string backupPath, std::string underlying) {
    return {std::move(importID), std::move(backupPath), std::move(underlying)};
}

} // namespace kestrovane
