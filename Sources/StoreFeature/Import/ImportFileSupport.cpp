/*
 * Reads files and judges paths, reporting trouble as an empty optional or false instead of an
 * error code. The containment checks build on each other: normalKey makes paths comparable as
 * text, isLexicallyWithin compares them, and isWithinFollowingLinks repeats that on the resolved
 * paths.
 */
#include "StoreFeature/Import/ImportFileSupport.hpp"

#include <array>
#include <fstream>
#include <sstream>

namespace kestrovane {

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    std::ostringstream contents;
    contents << stream.rdbuf();
    // The input stream is tested, not the output: inserting an empty file sets the output's fail
    // bit, yet must give an empty string.
    if (stream.bad()) {
        return std::nullopt;
    }
    return std::move(contents).str();
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::uintmax_t maximumBytes) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    std::string contents;
    std::array<char, 65'536> chunk{};
    while (stream) {
        stream.read(chunk.data(), chunk.size());
        // The last short read fails the stream but still delivers bytes, so gcount is appended
        // before the loop tests again.
        contents.append(chunk.data(), static_cast<std::size_t>(stream.gcount()));
        // A file of exactly the limit passes; memory use exceeds the limit by at most one chunk.
        if (contents.size() > maximumBytes) {
            return std::nullopt;
        }
    }
    if (stream.bad()) {
        return std::nullopt;
    }
    return contents;
}

std::optional<std::uintmax_t> regularFileSize(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(path, error);
    return error ? std::nullopt : std::optional(size);
}

namespace {

std::string normalKey(const std::filesystem::path& path) {
    auto key = path.lexically_normal().string();
    // "/a/./b/" normalizes to "/a/b/" and ends as "/a/b"; a lone "/" is kept.
    while (key.size() > 1 && key.ends_with('/')) {
        key.pop_back();
    }
    return key;
}

} // namespace

bool isLexicallyWithin(const std::filesystem::path& path, const std::filesystem::path& root) {
    const auto key = normalKey(path);
    const auto rootKey = normalKey(root);
    // The added slash keeps "/a/bc" out of "/a/b"; the root "/" already ends in one.
    return key == rootKey || key.starts_with(rootKey == "/" ? rootKey : rootKey + "/");
}

bool isWithinFollowingLinks(const std::filesystem::path& path, const std::filesystem::path& root) {
    if (!isLexicallyWithin(path, root)) {
        return false;
    }
    std::error_code error;
    // Works for a path whose last parts do not exist yet. The root is resolved too, since it may
    // itself lie behind a link. Any error counts as outside.
    const auto real = std::filesystem::weakly_canonical(path, error);
    const auto realRoot = error ? std::filesystem::path() : std::filesystem::weakly_canonical(root, error);
    return !error && isLexicallyWithin(real, realRoot);
}

std::string_view trimmingCharacters(std::string_view text, std::string_view characters) {
    const auto first = text.find_first_not_of(characters);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(characters) - first + 1);
}

} // namespace kestrovane
