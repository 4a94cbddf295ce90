#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// The MIME types the desktop's shared-mime-info database gives to file names, and
// the icon names of each type. Only names are matched: file contents are never read.
class SharedMimeDatabase {
public:
    // Reads globs2, icons and generic-icons from each MIME folder ("/usr/share/mime"),
    // most important first; a missing folder or file is skipped.
    [[nodiscard]] static SharedMimeDatabase load(const std::vector<std::string>& mimeDirectories);

    // The type of the highest-weighted pattern that matches (among equals, a case-sensitive
    // pattern first, then the longest); "application/octet-stream" when none does.
    [[nodiscard]] std::string mimeTypeForFileName(std::string_view fileName) const;

    // The icon names to try for a type, best first: the database's own icon, the type
    // with "/" turned into "-", its generic icon, and the generic icon of its media.
    [[nodiscard]] std::vector<std::string> iconNames(const std::string& mimeType) const;

private:
    // Over a thousand patterns name a few hundred types, most of them too long to be
    // stored inside a string: each glob points into the distinct names instead.
    struct Glob {
        std::string pattern;
        std::uint32_t mimeType;
        int weight;
        bool caseSensitive;
    };

    std::vector<std::string> mimeTypes_;
    std::vector<Glob> globs_;
    std::map<std::string, std::string> icons_;
    std::map<std::string, std::string> genericIcons_;
};

} // namespace kestrovane
