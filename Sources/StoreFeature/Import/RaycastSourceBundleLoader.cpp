/*
 * Loads an extension's manifest and collects the source text a command depends on. Manifest
 * loading checks the size, parses, limits the number of commands, decodes, and then rejects empty
 * fields, turning failures into import errors that carry the path. Source collection is a
 * recursive walk from the entry file: a text is stored, its relative import specifiers are
 * extracted, resolved against the importing file's folder and visited in turn. A visited set and a
 * depth limit bound the walk, and files that cannot be used are passed over silently. The walk's
 * state belongs to a single call.
 */
#include "StoreFeature/Import/RaycastSourceBundleLoader.hpp"

#include "KestrovaneShared/Json/JsonDecoding.hpp"
#include "KestrovaneShared/Text/LossyUTF8.hpp"
#include "KestrovaneShared/Text/RegularExpression.hpp"
#include "StoreFeature/Import/ImportFileSupport.hpp"
#include "StoreFeature/Import/RaycastImportError.hpp"
#include "StoreFeature/Import/RaycastImportLimits.hpp"
#include "StoreFeature/StoreFileSystem.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <set>
#include <utility>

namespace kestrovane {
namespace {

namespace fs = std::filesystem;

// The order is the priority: where both a.tsx and a.js exist, "./a" means a.tsx.
constexpr std::array<std::string_view, 5> candidateExtensions{"tsx", "ts", "jsx", "js", "json"};

// One spelling per path, worked out from the text alone: "src/./a/../b.ts/" gives "src/b.ts".
// Symbolic links are not followed here, so a file reached under two link names has two keys. The
// size test keeps the root "/" from becoming empty.
std::string pathKey(const fs::path& path) {
    auto key = path.lexically_normal().string();
    while (key.size() > 1 && key.ends_with('/')) {
        key.pop_back();
    }
    return key;
}

// A file that is not valid UTF-8 is treated like one that cannot be read.
std::optional<std::string> readText(const fs::path& file) {
    auto text = readWholeFile(file);
    return text && isValidUTF8(*text) ? text : std::nullopt;
}

// The line and column (both from 1) of the character after the first `consumed`
// bytes, as a parser reports where it stopped.
std::pair<std::size_t, std::size_t> textPosition(std::string_view text, std::size_t consumed) {
    const auto before = text.substr(0, std::min(consumed == 0 ? 0 : consumed - 1, text.size()));
    const auto lastBreak = before.rfind('\n');
    const auto line = static_cast<std::size_t>(std::ranges::count(before, '\n')) + 1;
    const auto column = before.size() - (lastBreak == std::string_view::npos ? 0 : lastBreak + 1) + 1;
    return {line, column};
}

} // namespace

// What one walk shares across its recursion: the path keys already tried, and the texts in the
// order they were read.
struct RaycastSourceBundleLoader::Walk {
    std::set<std::string> visited;
    std::vector<std::string> texts;
};

RaycastSourceBundleLoader::RaycastSourceBundleLoader(std::shared_ptr<const StoreFileSystem> fileSystem)
    : fileSystem_(std::move(fileSystem)) {}

RaycastPackageManifest RaycastSourceBundleLoader::decodeManifest(std::string_view bytes, const std::string& path) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(bytes);
    } catch (const nlohmann::json::parse_error& error) {
        const auto [line, column] = textPosition(bytes, error.byte);
        throw RaycastImportError::invalidManifest(path, "It is not valid JSON (line " + std::to_string(line) +
                                                            ", column " + std::to_string(column) + ").");
    }
    if (!document.is_object()) {
        throw RaycastImportError::invalidManifest(path, "It is not a JSON object.");
    }
    // A "commands" that is missing or not an array passes this test and is left for the decoder to
    // report.
    if (const auto commands = document.find("commands");
        commands != document.end() && commands->is_array() && commands->size() > RaycastImportLimits::commands) {
        throw RaycastImportError::tooManyCommands(path, commands->size());
    }
    std::optional<RaycastPackageManifest> manifest;
    try {
        manifest = RaycastPackageManifest::decoded(document);
    } catch (const RaycastImportError&) {
        // Must stay ahead of the broader handlers, so that an import error keeps its own kind and
        // message.
        throw;
    } catch (const JsonDecodingError& error) {
        throw RaycastImportError::invalidManifest(path, error.what());
    } catch (const std::exception&) {
        throw RaycastImportError::invalidManifest(path);
    }
    // Decoding proves these keys are present, not that they hold text. The first empty one in this
    // order is reported; a value of spaces passes.
    for (const auto& [field, value] : {std::pair{"name", &manifest->name}, std::pair{"title", &manifest->title},
                                       std::pair{"description", &manifest->description}}) {
        if (value->empty()) {
            throw RaycastImportError::invalidManifest(path, "\"" + std::string(field) + "\" is empty.");
        }
    }
    if (manifest->commands.empty()) {
        throw RaycastImportError::invalidManifest(path, "\"commands\" lists no command.");
    }
    return std::move(*manifest);
}

RaycastPackageManifest RaycastSourceBundleLoader::loadManifest(const fs::path& path) {
    // When the size cannot be determined, this check is skipped and the read decides, with the
    // same limit passed along.
    if (const auto size = regularFileSize(path); size && *size > RaycastImportLimits::manifestBytes) {
        throw RaycastImportError::manifestTooLarge(path.string(), *size);
    }
    const auto bytes = readWholeFile(path, RaycastImportLimits::manifestBytes);
    if (!bytes) {
        throw RaycastImportError::invalidManifest(path.string(), "It cannot be read.");
    }
    return decodeManifest(*bytes, path.string());
}

std::string RaycastSourceBundleLoader::sourceBundle(const fs::path& entry, const fs::path& root,
                                                    const std::string& fallback) const {
    Walk walk;
    visit(entry, 0, root, walk);
    if (walk.texts.empty()) {
        return fallback;
    }
    std::string bundle;
    for (std::size_t index = 0; index < walk.texts.size(); ++index) {
        bundle += (index > 0 ? "\n" : "") + walk.texts[index];
    }
    return bundle;
}

void RaycastSourceBundleLoader::visit(const fs::path& file, int depth, const fs::path& root, Walk& walk) const {
    // The entry file has depth 0, so files up to depth 27 are read. Testing this before marking
    // the file leaves it open to a shorter route later in the walk.
    if (depth > maximumDepth) {
        return;
    }
    // Marked before its imports are followed, which ends cycles: with a importing b and b
    // importing a, the second visit to a returns here.
    if (!walk.visited.insert(pathKey(file)).second) {
        return;
    }
    if (!isWithinFollowingLinks(file, root)) {
        return;
    }
    std::error_code error;
    const auto status = fs::status(file, error);
    // The limit is exclusive: 699,999 bytes are read, 700,000 are not. If `file_size` fails it
    // returns the largest value, so that file is skipped as well.
    if (error || !fs::exists(status) || (fs::is_regular_file(status) && fs::file_size(file, error) >= sizeLimit)) {
        return;
    }
    const auto text = readText(file);
    if (!text) {
        return;
    }
    // Stored before the recursion, so an importing file's text comes ahead of the texts it pulls
    // in.
    walk.texts.push_back(*text);
    const auto folder = fs::path(pathKey(file)).parent_path();
    for (const auto& specifier : importSpecifiers(*text)) {
        if (const auto resolved = resolveImport(specifier, folder, root)) {
            visit(*resolved, depth + 1, root, walk);
        }
    }
}

std::vector<std::string> RaycastSourceBundleLoader::importSpecifiers(std::string_view text) {
    // A plain text search, not a parse, so imports inside comments match too. The first pattern
    // takes import ... from "./a", import "./a" and export ... from "./a"; the second takes
    // require("./a").
    static const std::array<RegularExpression, 2> patterns{
        RegularExpression(R"((?:import|export)\s+(?:[^"']*?\s+from\s+)?["']([^"']+)["'])"),
        RegularExpression(R"(require\s*\(\s*["']([^"']+)["']\s*\))")};
    std::set<std::string> specifiers;
    for (const auto& pattern : patterns) {
        const auto matches = pattern.allMatches(text);
        if (matches.failed()) {
            continue; // a search past its time limit finds nothing
        }
        for (const auto& match : matches.value()) {
            // A leading dot marks a relative path: "./utils" and "../api" are kept, while "react"
            // names a package and is dropped.
            if (match.groups.size() > 1 && match.groups[1] && match.groups[1]->starts_with('.')) {
                specifiers.insert(*match.groups[1]);
            }
        }
    }
    return {specifiers.begin(), specifiers.end()};
}

std::optional<fs::path> RaycastSourceBundleLoader::resolveImport(std::string_view specifier, const fs::path& folder,
                                                                 const fs::path& root) const {
    const auto base = folder / fs::path(specifier);
    // For "./a" the tries are a itself, then a.tsx to a.json, then a/index.tsx to a/index.json.
    // The extension is appended to the string, not replaced, so "./view.model" finds
    // view.model.tsx.
    std::vector<fs::path> candidates{base};
    for (const auto extension : candidateExtensions) {
        candidates.push_back(base.string() + "." + std::string(extension));
    }
    for (const auto extension : candidateExtensions) {
        candidates.push_back(base / ("index." + std::string(extension)));
    }
    for (const auto& candidate : candidates) {
        const auto normal = fs::path(pathKey(candidate));
        // Refusing directories lets "./utils", when it is a folder, go on to its index file.
        if (isWithinFollowingLinks(normal, root) && fileSystem_->fileExists(normal) &&
            !fileSystem_->directoryExists(normal)) {
            return normal;
        }
    }
    return std::nullopt;
}

} // namespace kestrovane
