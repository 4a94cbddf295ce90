#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// One folder of an icon theme and the sizes it serves, as its index.theme says.
struct XdgIconDirectory {
    enum class Type { fixed, scalable, threshold };

    std::string path; // relative to the theme's folder, "48x48/apps"
    int size = 0;
    int scale = 1;
    Type type = Type::threshold;
    int minimumSize = 0;
    int maximumSize = 0;
    int threshold = 2;

    [[nodiscard]] bool matchesSize(int iconSize, int iconScale) const;
    // How far the folder's icons are from the wanted size, in pixels.
    [[nodiscard]] int sizeDistance(int iconSize, int iconScale) const;
};

// An installed icon theme: its index and the folders that exist for it under the
// icon base folders. Icons are looked up in this theme only; the caller walks the
// parents it inherits from.
class XdgIconTheme {
public:
    // Reads the index.theme of the first base folder that holds the theme; nothing
    // when none does.
    [[nodiscard]] static std::optional<XdgIconTheme> load(const std::string& name,
                                                          const std::vector<std::string>& baseDirectories);

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] const std::vector<std::string>& parents() const { return parents_; }

    // The file of `icon` best suited to `size` pixels at `scale`: a folder serving that
    // size when one has the icon, else the folder whose size is closest.
    [[nodiscard]] std::optional<std::string> iconFile(const std::string& icon, int size, int scale) const;

private:
    struct Folder {
        std::string path; // absolute
        XdgIconDirectory directory;
    };

    std::string name_;
    std::vector<std::string> parents_;
    std::vector<Folder> folders_; // in the index's order, base folders in search order within each
};

} // namespace kestrovane
