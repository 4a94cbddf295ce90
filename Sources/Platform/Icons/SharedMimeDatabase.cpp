/*
 * Parses the text files of the MIME folders into memory, then answers from memory which type a
 * file name has and which icon names suit a type. Folder order matters to both lookups: the first
 * icon entry read for a type stays, and the first of equally ranked patterns wins. The lookups are
 * separate steps, and the caller passes the type from the first to the second.
 */
#include "Platform/Icons/SharedMimeDatabase.hpp"

#include "KestrovaneShared/Text/NumberText.hpp"

#include <fnmatch.h>

#include <algorithm>
#include <fstream>
#include <tuple>

namespace kestrovane {

namespace {

constexpr const char* unknownType = "application/octet-stream";

// Lines of `path` split at ":"; comments and blank lines skipped.
std::vector<std::vector<std::string>> fields(const std::string& path) {
    // A file that cannot be opened gives no lines, because the first getline already fails.
    std::vector<std::vector<std::string>> lines;
    std::ifstream stream(path);
    std::string line;
    while (std::getline(stream, line)) {
        if (line.empty() || line.front() == '#') {
            continue;
        }
        std::vector<std::string> parts;
        std::size_t start = 0;
        while (true) {
            const auto colon = line.find(':', start);
            // At the last part colon is npos, and npos - start covers whatever is left, so substr
            // takes the rest: "50:text/plain:*.txt" gives three parts.
            parts.push_back(line.substr(start, colon - start));
            if (colon == std::string::npos) {
                break;
            }
            start = colon + 1;
        }
        lines.push_back(std::move(parts));
    }
    return lines;
}

void readTypeMap(const std::string& path, std::map<std::string, std::string>& into) {
    for (const auto& line : fields(path)) {
        if (line.size() == 2 && !line[1].empty()) {
            into.emplace(line[0], line[1]); // a more important folder, read earlier, wins
        }
    }
}

} // namespace

SharedMimeDatabase SharedMimeDatabase::load(const std::vector<std::string>& mimeDirectories) {
    SharedMimeDatabase database;
    std::map<std::string, std::uint32_t> typeIndexes;
    for (const auto& directory : mimeDirectories) {
        for (const auto& line : fields(directory + "/globs2")) {
            // weight:type:pattern[:flags]; a line without a type or a pattern names nothing
            if (line.size() < 3 || line[1].empty() || line[2].empty()) {
                continue;
            }
            const auto weight = parseInteger(line[0]);
            const bool caseSensitive = line.size() > 3 && line[3].find("cs") != std::string::npos;
            if (weight) {
                // The index offered is the place a new type would take. For a known type emplace
                // keeps the old index and the vector must not grow, or indexes and names would
                // drift apart: two patterns of the first type both store 0.
                const auto [type, added] =
                    typeIndexes.emplace(line[1], static_cast<std::uint32_t>(database.mimeTypes_.size()));
                if (added) {
                    database.mimeTypes_.push_back(line[1]);
                }
                database.globs_.push_back({line[2], type->second, static_cast<int>(*weight), caseSensitive});
            }
        }
        readTypeMap(directory + "/icons", database.icons_);
        readTypeMap(directory + "/generic-icons", database.genericIcons_);
    }
    database.mimeTypes_.shrink_to_fit();
    database.globs_.shrink_to_fit();
    return database;
}

std::string SharedMimeDatabase::mimeTypeForFileName(std::string_view fileName) const {
    // fnmatch needs a null-terminated string, which a string_view does not promise.
    const std::string name(fileName);
    // The highest weight wins; among equals a case-sensitive pattern, then the longest.
    auto rank = [](const Glob& glob) { return std::tuple(glob.weight, glob.caseSensitive, glob.pattern.size()); };
    const Glob* best = nullptr;
    for (const auto& glob : globs_) {
        // Comparing ranks first spares the pattern match for globs that cannot win; "<=" keeps the
        // earlier of two equals.
        if (best != nullptr && rank(glob) <= rank(*best)) {
            continue;
        }
        if (fnmatch(glob.pattern.c_str(), name.c_str(), glob.caseSensitive ? 0 : FNM_CASEFOLD) == 0) {
            best = &glob;
        }
    }
    return best != nullptr ? mimeTypes_[best->mimeType] : unknownType;
}

std::vector<std::string> SharedMimeDatabase::iconNames(const std::string& mimeType) const {
    std::vector<std::string> names;
    if (const auto icon = icons_.find(mimeType); icon != icons_.end()) {
        names.push_back(icon->second);
    }
    // For "text/x-python" this gives "text-x-python", and the media part below gives
    // "text-x-generic".
    std::string dashed = mimeType;
    std::replace(dashed.begin(), dashed.end(), '/', '-');
    names.push_back(dashed);
    if (const auto generic = genericIcons_.find(mimeType); generic != genericIcons_.end()) {
        names.push_back(generic->second);
    }
    if (const auto slash = mimeType.find('/'); slash != std::string::npos) {
        names.push_back(mimeType.substr(0, slash) + "-x-generic");
    }
    // The generic icon from the database can equal the one built from the media part. The first
    // place is kept, so the order of preference holds; with at most four names a linear search is
    // enough.
    std::vector<std::string> distinct;
    for (auto& name : names) {
        if (std::find(distinct.begin(), distinct.end(), name) == distinct.end()) {
            distinct.push_back(std::move(name));
        }
    }
    return distinct;
}

} // namespace kestrovane
