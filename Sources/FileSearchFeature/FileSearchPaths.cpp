/*
 * Works on paths as text, without asking the file system, so symbolic links are not resolved.
 * standardized gives the form that isWithin and foldersUpTo expect of their arguments, and
 * isStandard spares it the conversion for paths already in that form. The remaining helpers split
 * paths, climb them folder by folder, or swap the home folder and "~".
 */
#include "FileSearchFeature/FileSearchPaths.hpp"

#include "KestrovaneShared/Text/Text.hpp"

#include <algorithm>
#include <filesystem>

namespace kestrovane::file_search_paths {

namespace {

// Absolute, without empty, "." or ".." components and without a trailing "/": what
// the search mostly passes around, which needs no trip through std::filesystem.
bool isStandard(std::string_view path) {
    if (!path.starts_with('/')) {
        return false;
    }
    if (path == "/") {
        return true;
    }
    // Running while start equals the size is what finds a trailing "/": "/a/" ends with an empty
    // piece at 3 and is refused, while "/a" moves start past its size and passes.
    for (std::size_t start = 1; start <= path.size();) {
        const auto end = std::min(path.find('/', start), path.size());
        const auto piece = path.substr(start, end - start);
        if (piece.empty() || piece == "." || piece == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

} // namespace

std::string standardized(std::string_view path, std::string_view base) {
    if (isStandard(path)) {
        return std::string(path);
    }
    std::filesystem::path full(path);
    if (full.is_relative()) {
        full = std::filesystem::path(base) / full;
    }
    // Normalizing can leave a trailing "/", as "/a/b/.." becomes "/a/". The loop cuts it but keeps
    // a lone "/".
    auto normal = full.lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/') {
        normal.pop_back();
    }
    return normal;
}

bool isWithin(std::string_view path, std::string_view root) {
    // The root needs its own case because the test below looks for a "/" after the prefix, and in
    // "/home" the character after "/" is "h".
    if (root == "/") {
        return path.starts_with('/');
    }
    return path.starts_with(root) && (path.size() == root.size() || path[root.size()] == '/');
}

std::vector<std::string_view> components(std::string_view path) {
    return text::nonEmptyPieces(path, '/');
}

std::string_view lastComponent(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') {
        path.remove_suffix(1);
    }
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string parent(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') {
        path.remove_suffix(1);
    }
    // "/a" gives "/", "/" gives itself, and a name without any "/" gives ".".
    const auto slash = path.rfind('/');
    if (slash == std::string_view::npos) {
        return ".";
    }
    return slash == 0 ? std::string("/") : std::string(path.substr(0, slash));
}

std::vector<std::string> foldersUpTo(std::string_view folder, std::string_view top,
                                     const std::function<bool(const std::string&)>& isJudged) {
    std::vector<std::string> folders;
    for (std::string current(folder); current != top && !isJudged(current);) {
        // The parent is taken before current is moved from. With "/h/a/b" and top "/h" the result
        // is "/h/a/b", "/h/a". If top did not hold the folder, only isJudged could end the loop.
        auto above = parent(current);
        folders.push_back(std::move(current));
        current = std::move(above);
    }
    return folders;
}

std::string expandingTilde(std::string_view path, std::string_view home) {
    if (path == "~") {
        return std::string(home);
    }
    if (path.starts_with("~/")) {
        return std::string(home) + std::string(path.substr(1));
    }
    return std::string(path);
}

std::string abbreviatingHome(std::string_view path, std::string_view home) {
    // With "/" as home, cutting it off would turn "/etc" into "~etc", so such paths stay whole.
    if (home.empty() || home == "/" || !isWithin(path, home)) {
        return std::string(path);
    }
    return "~" + std::string(path.substr(home.size()));
}

} // namespace kestrovane::file_search_paths
