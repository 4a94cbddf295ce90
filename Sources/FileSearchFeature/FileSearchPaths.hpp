#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Path helpers of the file search. Paths are compared by components, so "/home/al"
// is never taken for a parent of "/home/alice".
namespace kestrovane::file_search_paths {

// Absolute, with "." and ".." resolved lexically and no trailing "/"; a relative
// path is taken relative to `base`.
[[nodiscard]] std::string standardized(std::string_view path, std::string_view base = "/");

// Whether `path` is `root` or lies below it; both standardized.
[[nodiscard]] bool isWithin(std::string_view path, std::string_view root);

// The non-empty pieces between "/".
[[nodiscard]] std::vector<std::string_view> components(std::string_view path);

[[nodiscard]] std::string_view lastComponent(std::string_view path);
// The path without its last component ("/" for a top-level item).
[[nodiscard]] std::string parent(std::string_view path);

// `folder` and the folders above it, nearest first, up to the first that `isJudged`
// accepts or that is `top`, which are left out. Both standardized, `top` holding `folder`.
[[nodiscard]] std::vector<std::string> foldersUpTo(std::string_view folder, std::string_view top,
                                                   const std::function<bool(const std::string&)>& isJudged);

// "~" and "~/…" become the home folder; anything else stays.
[[nodiscard]] std::string expandingTilde(std::string_view path, std::string_view home);
// The home folder and what lies below it written with "~".
[[nodiscard]] std::string abbreviatingHome(std::string_view path, std::string_view home);

} // namespace kestrovane::file_search_paths
