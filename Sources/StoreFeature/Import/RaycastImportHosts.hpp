#pragma once

#include <string>
#include <string_view>

namespace kestrovane {

// The web hosts an import input may name, and the roots of what the import
// fetches. The fetch roots are parameters so tests serve them from 127.0.0.1
// and file://; live they are https.
namespace raycast_hosts {
inline constexpr std::string_view github = "github.com";
inline constexpr std::string_view store = "raycast.com";
// "https://" and GitHub's host: the root of the canonical addresses of inputs.
inline constexpr std::string_view githubWebRoot = "https://github.com";

// Whether `host`, lower-cased, is `site` or "www." followed by `site`.
[[nodiscard]] bool isSite(std::string_view host, std::string_view site);
// Whether `host`, lower-cased, is one of the four hosts an input may name.
[[nodiscard]] bool isSupported(std::string_view host);
} // namespace raycast_hosts

struct RaycastImportEndpoints {
    // Where repositories are cloned from: owner and repository follow.
    std::string githubWeb = "https://github.com";
    // GitHub's contents interface: "/repos/…/contents/…" follows.
    std::string githubContents = "https://api.github.com";
    // The only root contents files are downloaded from.
    std::string githubRawContent = "https://raw.githubusercontent.com";
    // Where store pages are read from: the page's path follows.
    std::string storeWeb = "https://www.raycast.com";

    bool operator==(const RaycastImportEndpoints&) const = default;
};

} // namespace kestrovane
