/*
 * Finds the icon for a path in three steps: the kind of file gives a list of icon names, the icon
 * lookup turns a name into a file, and the image reader decodes that file. A name whose file is
 * missing or does not decode is passed over for the next one. Copies of the returned client share
 * one MIME database.
 */
#include "Platform/Icons/WorkspaceIconClient.hpp"

#include "ApplicationsFeature/DesktopEntryFile.hpp"
#include "KestrovaneImages/BoundedImageReader.hpp"
#include "Platform/Icons/SharedMimeDatabase.hpp"
#include "Platform/Icons/XdgIconLookup.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <mutex>

namespace kestrovane {

namespace {

constexpr const char* directoryType = "inode/directory";
constexpr const char* applicationType = "application/x-executable";
// Desktop entries are a few kilobytes; anything larger is not one worth reading.
constexpr off_t maximumDesktopEntryBytes = 1 << 20;

bool isDesktopEntry(const std::string& path) {
    return std::filesystem::path(path).extension() == ".desktop";
}

// The icon names to try for the item at `path`, best first.
std::vector<std::string> iconNames(const std::string& path, const struct stat& info,
                                   const SharedMimeDatabase& mimeTypes) {
    if (S_ISDIR(info.st_mode)) {
        return mimeTypes.iconNames(directoryType);
    }
    std::vector<std::string> names;
    // A pipe or device named like a desktop entry is not opened, since only regular files pass. An
    // entry above 1 MiB is handled by its file name below, like other files.
    if (S_ISREG(info.st_mode) && info.st_size <= maximumDesktopEntryBytes && isDesktopEntry(path)) {
        const auto entry = DesktopEntryFile::read(path);
        if (auto icon = entry ? entry->string("Desktop Entry", "Icon") : std::nullopt; icon && !icon->empty()) {
            names.push_back(std::move(*icon));
        }
        // These follow the entry's own icon because it may not be installed, and they stand alone
        // when the entry cannot be read or names none.
        const auto generic = mimeTypes.iconNames(applicationType);
        names.insert(names.end(), generic.begin(), generic.end());
        return names;
    }
    return mimeTypes.iconNames(mimeTypes.mimeTypeForFileName(std::filesystem::path(path).filename().string()));
}

std::optional<QImage> decodedIcon(const std::string& file, int pixelSize) {
    BoundedImageReader reader(file);
    const auto size = reader.size();
    if (!size) {
        return std::nullopt;
    }
    if (!reader.isVector()) {
        return reader.readFitting(pixelSize);
    }
    // The longer side becomes pixelSize and the other keeps the ratio: 200 by 100 at 64 gives the
    // factor 0.32 and 64 by 32. The lower bound of 1 matters for flat drawings: 1000 by 5 at 64
    // would round to a height of 0.
    const double factor = static_cast<double>(pixelSize) / std::max(size->width(), size->height());
    return reader.readScaled(QSize(std::max(1, static_cast<int>(std::lround(size->width() * factor))),
                                   std::max(1, static_cast<int>(std::lround(size->height() * factor)))));
}

} // namespace

WorkspaceIconClient WorkspaceIconClient::live(std::shared_ptr<const XdgIconLookup> icons,
                                              std::vector<std::string> mimeDirectories) {
    // A once_flag can be neither copied nor moved, while std::function needs a copyable target, so
    // this state sits behind a shared pointer.
    struct MimeTypes {
        std::vector<std::string> directories;
        std::once_flag once;
        std::optional<SharedMimeDatabase> database;
    };
    auto mimeTypes = std::make_shared<MimeTypes>();
    mimeTypes->directories = std::move(mimeDirectories);
    return WorkspaceIconClient{
        .iconForFile = [icons = std::move(icons), mimeTypes = std::move(mimeTypes)](
                           const std::string& path, int pixelSize) -> std::optional<QImage> {
            struct stat info {};
            // stat follows links: a link to a folder gets the folder's icon, and a dangling link
            // gets nothing.
            if (pixelSize < 1 || ::stat(path.c_str(), &info) != 0) {
                return std::nullopt;
            }
            // Calls that arrive during the first load wait here for it; after that the database is
            // only read.
            std::call_once(mimeTypes->once,
                           [&mimeTypes] { mimeTypes->database = SharedMimeDatabase::load(mimeTypes->directories); });
            for (const auto& name : iconNames(path, info, *mimeTypes->database)) {
                if (const auto file = icons->iconFile(name, pixelSize)) {
                    if (auto image = decodedIcon(*file, pixelSize)) {
                        return image;
                    }
                }
            }
            return std::nullopt;
        },
    };
}

} // namespace kestrovane
