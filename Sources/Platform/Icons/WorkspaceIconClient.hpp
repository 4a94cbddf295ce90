#pragma once

#include <QImage>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

class XdgIconLookup;

// What the desktop shows for a path: the icon of an application entry, a folder or a
// file of some type. Blocking (it reads files): call it on worker threads.
struct WorkspaceIconClient {
    // The icon of the file, folder or `.desktop` application entry at `path`, decoded
    // for `pixelSize` pixels on its longer side (bitmaps are shrunk to it, never
    // enlarged); nothing when the path does not exist or the desktop has no icon for it.
    std::function<std::optional<QImage>(const std::string& path, int pixelSize)> iconForFile;

    // The MIME database of `mimeDirectories` is read at the first icon asked for.
    [[nodiscard]] static WorkspaceIconClient live(std::shared_ptr<const XdgIconLookup> icons,
                                                  std::vector<std::string> mimeDirectories);
};

} // namespace kestrovane
