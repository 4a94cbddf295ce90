/*
 * Builds a theme from its index.theme and picks the best file for an icon from it. Loading turns
 * each listed folder into a size rule and keeps those that exist on disk, so a search only has to
 * probe for files. The search first asks whether a folder serves the size and, if not, how far off
 * it is; the two rules must treat the folder types alike. Folders are fixed at load time, while
 * icon files are looked for on each call.
 */
#include "Platform/Icons/XdgIconTheme.hpp"

#include "ApplicationsFeature/DesktopEntryFile.hpp"
#include "KestrovaneShared/Text/NumberText.hpp"
#include "Platform/Icons/XdgIconFiles.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace kestrovane {

namespace {

constexpr const char* themeGroup = "Icon Theme";
// Trims spaces and drops empty items: "a, b,,c" gives "a", "b" and "c". An absent value gives an
// empty list.
std::vector<std::string> commaSeparated(const std::optional<std::string>& value) {
    std::vector<std::string> items;
    if (!value) {
        return items;
    }
    std::size_t start = 0;
    // After a trailing comma start equals the size, where substr still gives an empty item that is
    // dropped; after the last item start is one past the size and the loop ends.
    while (start <= value->size()) {
        auto end = value->find(',', start);
        if (end == std::string::npos) {
            end = value->size();
        }
        auto item = value->substr(start, end - start);
        while (!item.empty() && item.front() == ' ') {
            item.erase(item.begin());
        }
        while (!item.empty() && item.back() == ' ') {
            item.pop_back();
        }
        if (!item.empty()) {
            items.push_back(std::move(item));
        }
        start = end + 1;
    }
    return items;
}

// A missing, unparsable or negative number, or one too large for an int, gives the fallback; "-1"
// for Scale therefore becomes 1.
int integerValue(const DesktopEntryFile& index, const std::string& group, const char* key, int fallback) {
    const auto text = index.string(group, key);
    const auto value = text ? parseInteger(*text) : std::nullopt;
    if (!value || *value < 0 || *value > std::numeric_limits<int>::max()) {
        return fallback;
    }
    return static_cast<int>(*value);
}

XdgIconDirectory directoryInfo(const DesktopEntryFile& index, const std::string& path) {
    XdgIconDirectory directory;
    directory.path = path;
    // Zero stands for no usable size, and load leaves such folders out.
    directory.size = integerValue(index, path, "Size", 0);
    directory.scale = integerValue(index, path, "Scale", 1);
    const auto type = index.string(path, "Type");
    // A missing or unknown Type also ends up as threshold.
    directory.type = type == "Fixed"      ? XdgIconDirectory::Type::fixed
                     : type == "Scalable" ? XdgIconDirectory::Type::scalable
                                          : XdgIconDirectory::Type::threshold;
    // Both limits fall back to the size, so it has to be read first: a scalable folder of size 48
    // without limits serves just 48.
    directory.minimumSize = integerValue(index, path, "MinSize", directory.size);
    directory.maximumSize = integerValue(index, path, "MaxSize", directory.size);
    directory.threshold = integerValue(index, path, "Threshold", 2);
    return directory;
}

bool isDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

bool XdgIconDirectory::matchesSize(int iconSize, int iconScale) const {
    // Scales must be equal, not just the pixel count: a folder of size 32 at scale 2 does not
    // serve 64 at scale 1, though its distance is 0.
    if (scale != iconScale) {
        return false;
    }
    switch (type) {
    case Type::fixed:
        return size == iconSize;
    case Type::scalable:
        return minimumSize <= iconSize && iconSize <= maximumSize;
    case Type::threshold:
        // Size 48 with threshold 2 serves 46 to 50. Widening to 64 bits keeps the sum from
        // overflowing an int.
        return std::int64_t{size} - threshold <= iconSize && iconSize <= std::int64_t{size} + threshold;
    }
    return false;
}

int XdgIconDirectory::sizeDistance(int iconSize, int iconScale) const {
    // An index may give any size up to the largest int: products are taken in 64 bits.
    const auto wanted = std::int64_t{iconSize} * iconScale;
    auto smallest = std::int64_t{size} * scale;
    auto largest = smallest;
    if (type == Type::scalable) {
        smallest = std::int64_t{minimumSize} * scale;
        largest = std::int64_t{maximumSize} * scale;
    } else if (type == Type::threshold) {
        smallest = (std::int64_t{size} - threshold) * scale;
        largest = (std::int64_t{size} + threshold) * scale;
    }
    // The distance is measured to the nearer end of the range and is 0 inside it. At scale 1, a
    // scalable folder of 16 to 256 is 44 away from 300, and a threshold folder of 48 with 2 is 14
    // away from 64.
    const auto distance = wanted < smallest ? smallest - wanted : wanted > largest ? wanted - largest : 0;
    return static_cast<int>(std::min<std::int64_t>(distance, std::numeric_limits<int>::max()));
}

std::optional<XdgIconTheme> XdgIconTheme::load(const std::string& name,
                                               const std::vector<std::string>& baseDirectories) {
    // The name becomes one folder in a path, so an empty name, a slash or a dot name would point
    // at something other than a theme folder.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
        return std::nullopt;
    }
    std::optional<DesktopEntryFile> index;
    for (const auto& base : baseDirectories) {
        if (const std::string path = base + "/" + name + "/index.theme"; XdgIconFiles::isRegularFile(path)) {
            // An index that cannot be read does not end the search; the next base folder may hold
            // a readable one.
            index = DesktopEntryFile::read(path);
            if (index) {
                break;
            }
        }
    }
    if (!index || !index->string(themeGroup, "Directories")) {
        return std::nullopt;
    }
    XdgIconTheme theme;
    theme.name_ = name;
    theme.parents_ = commaSeparated(index->string(themeGroup, "Inherits"));
    auto paths = commaSeparated(index->string(themeGroup, "Directories"));
    const auto scaled = commaSeparated(index->string(themeGroup, "ScaledDirectories"));
    // The scaled folders go after the ordinary ones, and this order counts because the search
    // settles ties in favour of the earlier folder.
    paths.insert(paths.end(), scaled.begin(), scaled.end());
    for (const auto& path : paths) {
        const auto directory = directoryInfo(*index, path);
        if (directory.size <= 0) {
            continue;
        }
        // The index comes from one base folder, but icons are gathered from all of them, so a
        // theme folder without an index of its own can still add icons.
        for (const auto& base : baseDirectories) {
            if (std::string folder = base + "/" + name + "/" + path; isDirectory(folder)) {
                theme.folders_.push_back({std::move(folder), directory});
            }
        }
    }
    theme.folders_.shrink_to_fit(); // themes stay loaded; a large one lists hundreds of folders
    return theme;
}

std::optional<std::string> XdgIconTheme::iconFile(const std::string& icon, int size, int scale) const {
    std::optional<std::string> closest;
    int closestDistance = std::numeric_limits<int>::max();
    for (const auto& folder : folders_) {
        const bool matches = folder.directory.matchesSize(size, scale);
        const int distance = matches ? 0 : folder.directory.sizeDistance(size, scale);
        // A folder that serves the size is probed even after a near hit. Others must be strictly
        // closer: for 64, a fixed folder of 48 (distance 16) that has the icon makes one of 128
        // (distance 64) not worth probing.
        if (!matches && distance >= closestDistance) {
            continue;
        }
        for (const char* extension : XdgIconFiles::extensions) {
            std::string file = folder.path + "/" + icon + extension;
            if (XdgIconFiles::isRegularFile(file)) {
                if (matches) {
                    return file;
                }
                // The search goes on after a near hit, since a later folder may be closer or serve
                // the size exactly.
                closest = std::move(file);
                closestDistance = distance;
                // The extensions are in order of preference, so the first file found settles this
                // folder.
                break;
            }
        }
    }
    return closest;
}

} // namespace kestrovane
