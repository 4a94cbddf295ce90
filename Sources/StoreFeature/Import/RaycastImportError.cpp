#include "StoreFeature/Import/RaycastImportError.hpp"

#include "StoreFeature/Import/RaycastImportHosts.hpp"

#include <utility>

namespace kestrovane {

RaycastImportError::RaycastImportError(Kind kind, std::string payload, std::string message)
    : kind_(kind), payload_(std::move(payload)), message_(std::move(message)) {}

RaycastImportError RaycastImportError::unsupportedURL(std::string input) {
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

// The bad manifest kinds share the one kind: each names what is wrong with it.
RaycastImportError RaycastImportError::manifestNotJSON(std::string path, std::size_t line, std::size_t column) {
    auto message = "package.json is not valid JSON (line " + std::to_string(line) + ", column " +
                   std::to_string(column) + "): " + path;
    return {Kind::invalidManifest, std::move(path), std::move(message)};
}

RaycastImportError RaycastImportError::manifestWithoutField(std::string path, const std::string& field) {
    auto message = "package.json has no \"" + field + "\": " + path;
    return {Kind::invalidManifest, std::move(path), std::move(message)};
}

RaycastImportError RaycastImportError::manifestWithoutCommands(std::string path) {
    auto message = "package.json declares no commands, so there is nothing to import: " + path;
    return {Kind::invalidManifest, std::move(path), std::move(message)};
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
