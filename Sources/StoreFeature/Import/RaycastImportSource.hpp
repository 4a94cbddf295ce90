#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace kestrovane {

// A GitHub repository, and where in it the extension lives.
struct GitHubRaycastImportSource {
    std::string owner;
    // Without a trailing ".git".
    std::string repository;
    // Branch, tag or commit; none means the default branch.
    std::optional<std::string> ref{};
    // Folder inside the repository, segments joined with "/"; none means its root.
    std::optional<std::string> subpath{};
    // The trimmed input the source was resolved from.
    std::string originalInput;

    bool operator==(const GitHubRaycastImportSource&) const = default;
};

struct LocalRaycastImportSource {
    std::filesystem::path folder;

    bool operator==(const LocalRaycastImportSource&) const = default;
};

using RaycastImportSource = std::variant<LocalRaycastImportSource, GitHubRaycastImportSource>;

// An import source made available as a folder holding the extension's package.
struct PreparedRaycastImportSource {
    std::filesystem::path packageRoot;
    // A local folder's path, or the GitHub address of the source.
    std::string sourceDescription;
    // The extension's name when its manifest gives none usable.
    std::string fallbackIdentifier;
    // The package manifest when preparing the source already found it.
    std::optional<std::filesystem::path> manifestPath{};

    bool operator==(const PreparedRaycastImportSource&) const = default;
};

} // namespace kestrovane
