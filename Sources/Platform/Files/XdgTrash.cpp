/*
 * Moves files to the freedesktop.org trash and empties it. moveToTrash picks a trash folder on the
 * item's device, claims a name by creating its .trashinfo record, writes the record and then
 * renames the item into "files"; if the write or the rename fails, the record is removed again.
 * emptyTrash collects the home trash and those of the mounts, and clears "files" before "info" so
 * that the second pass can see which items stayed. Deleting goes on past items that fail, and the
 * first of them is reported at the end as a TrashError.
 */
#include "Platform/Files/XdgTrash.hpp"

#include "KestrovaneShared/Addresses/WebURL.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <mntent.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kestrovane::XdgTrash {

namespace {

namespace fs = std::filesystem;

std::string localDeletionDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

fs::path homeTrash() {
    // An unset, empty or relative XDG_DATA_HOME falls through to the default below the home
    // folder.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome == '/') {
        return fs::path(dataHome) / "Trash";
    }
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : "/") / ".local/share/Trash";
}

std::optional<dev_t> deviceOf(const fs::path& path) {
    struct stat info {};
    // lstat looks at a link itself rather than its target, because it is the link that gets moved.
    if (::lstat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return info.st_dev;
}

// The top of the mount that holds `path`: the last ancestor on the same device.
fs::path mountTop(const fs::path& path, dev_t device) {
    // With a disk mounted at /mnt/usb, the item /mnt/usb/a/b.txt starts at /mnt/usb/a, climbs to
    // /mnt/usb and stops there, since /mnt is on another device. A parent that cannot be examined
    // ends the climb as well.
    fs::path top = path.parent_path();
    while (top.has_relative_path()) {
        const auto parent = top.parent_path();
        if (deviceOf(parent) != device) {
            break;
        }
        top = parent;
    }
    return top;
}

bool makeFolders(const fs::path& trash) {
    // The trash folder comes first because mkdir creates a single level.
    for (const auto& folder : {trash, trash / "files", trash / "info"}) {
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
    }
    // EEXIST is also what mkdir gives when a plain file has the name, so the kind is checked here.
    return fs::is_directory(trash / "files") && fs::is_directory(trash / "info");
}

// A trash folder on the item's own device: the home trash, else the shared
// ".Trash/$uid" of the mount when it is a sticky real folder, else ".Trash-$uid".
struct TrashLocation {
    fs::path folder;
    fs::path top; // paths in .trashinfo are relative to it; empty for absolute paths
};

// The item is moved with rename(), which fails across file systems, so a candidate is taken only
// if its device number equals the item's. Trying a candidate creates its folders, and one that
// fails leads on to the next.
std::optional<TrashLocation> trashFor(const fs::path& item, dev_t device) {
    const auto home = homeTrash();
    std::error_code ignored;
    fs::create_directories(home.parent_path(), ignored);
    if (makeFolders(home) && deviceOf(home) == device) {
        return TrashLocation{home, {}};
    }
    const auto top = mountTop(item, device);
    const auto uid = std::to_string(::getuid());
    struct stat shared {};
    // The sticky bit keeps users from removing or renaming one another's folders inside the shared
    // one.
    if (::lstat((top / ".Trash").c_str(), &shared) == 0 && S_ISDIR(shared.st_mode) && (shared.st_mode & S_ISVTX)) {
        const auto folder = top / ".Trash" / uid;
        if (makeFolders(folder) && deviceOf(folder) == device) {
            return TrashLocation{folder, top};
        }
    }
    const auto own = top / (".Trash-" + uid);
    if (makeFolders(own) && deviceOf(own) == device) {
        return TrashLocation{own, top};
    }
    return std::nullopt;
}

// Claims a free name by creating its .trashinfo exclusively; "a.txt", then
// "a.2.txt", "a.3.txt"...
std::optional<std::pair<std::string, int>> claimName(const fs::path& infoFolder, const fs::path& item) {
    // The number goes before the last extension: "archive.tar.gz" becomes "archive.tar.2.gz". A
    // name such as ".bashrc" counts as all stem and becomes ".bashrc.2".
    const auto stem = item.stem().string();
    const auto extension = item.extension().string();
    for (int attempt = 1; attempt < 10000; ++attempt) {
        const auto name = attempt == 1 ? item.filename().string() : fmt::format("{}.{}{}", stem, attempt, extension);
        const auto info = infoFolder / (name + ".trashinfo");
        // O_EXCL makes checking and creating one step, so two processes trashing the same name
        // cannot both get it. The descriptor is returned open, and the caller has to close it.
        const int descriptor = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (descriptor >= 0) {
            return std::pair{name, descriptor};
        }
        // Other errors, such as a full disk, would not go away with another name. moveToTrash
        // builds its message from errno.
        if (errno != EEXIST) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// The shared trash of a mount is only used when it is a real sticky folder.
bool isSharedTrash(const fs::path& folder) {
    struct stat info {};
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && (info.st_mode & S_ISVTX);
}

// What stayed in a trash while emptying it: the first item, what failed and why.
struct Leftover {
    fs::path item;
    // Refers to text it does not own. The callers pass string literals; a temporary string would
    // be gone by the time empty() prints it.
    std::string_view failure;
    int reason = 0;
};

void noteLeftover(std::optional<Leftover>& leftover, const fs::path& item, std::string_view failure, int reason) {
    if (!leftover) {
        leftover = Leftover{item, failure, reason};
    }
}

// Whether an entry of a folder being emptied is to stay.
using Keeps = std::function<bool(const std::string& name)>;

// Deletes everything inside the open folder `folder` (found at `path`) but what
// `keeps` names, and closes it, descending only into real folders: links are
// deleted as links, never followed.
void deleteContents(int folder, const fs::path& path, std::optional<Leftover>& leftover, const Keeps& keeps = {}) {
    // On success the stream takes over the descriptor and closedir releases it; on failure it must
    // be closed by hand, after errno has been noted.
    DIR* stream = ::fdopendir(folder);
    if (stream == nullptr) {
        noteLeftover(leftover, path, "could not be emptied", errno);
        ::close(folder);
        return;
    }
    // All names are read before anything is deleted, because it is unspecified what readdir
    // returns for entries removed during the reading.
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(stream)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != ".." && !(keeps && keeps(std::string(name)))) {
            names.emplace_back(name);
        }
    }
    for (const auto& name : names) {
        struct stat info {};
        // The calls from here on work relative to the open descriptor, so they stay in this folder
        // even if its path is renamed meanwhile. `path` serves the messages alone.
        if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            continue; // already gone
        }
        const bool isFolder = S_ISDIR(info.st_mode);
        if (isFolder) {
            // O_NOFOLLOW makes this fail if the folder was replaced by a link since the check
            // above.
            const int child = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child < 0) {
                noteLeftover(leftover, path / name, "could not be emptied", errno);
                continue;
            }
            // `keeps` is not passed down, so it applies to the top level alone. The call closes
            // `child`.
            deleteContents(child, path / name, leftover);
        }
        // A folder that still holds something fails here too, but the item inside was noted
        // earlier, so the message names the deeper cause. ENOENT means that the entry is gone,
        // which is what was wanted.
        if (::unlinkat(folder, name.c_str(), isFolder ? AT_REMOVEDIR : 0) != 0 && errno != ENOENT) {
            noteLeftover(leftover, path / name, "could not be deleted", errno);
        }
    }
    ::closedir(stream); // closes `folder` too
}

void emptyFolder(const fs::path& folder, std::optional<Leftover>& leftover, const Keeps& keeps = {}) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) {
        // A missing folder has nothing to empty and is no failure.
        if (errno != ENOENT) {
            noteLeftover(leftover, folder, "could not be emptied", errno == ELOOP ? ENOTDIR : errno);
        }
        return;
    }
    deleteContents(descriptor, folder, leftover, keeps);
}

} // namespace

std::vector<std::string> trashFolders(const std::string& mountTable) {
    std::vector<std::string> folders;
    // The home trash may be a link the user made to another disk; the trash folders
    // of mounts must be real folders.
    const auto add = [&folders](const fs::path& folder, bool followsLink) {
        struct stat info {};
        const int found = followsLink ? ::stat(folder.c_str(), &info) : ::lstat(folder.c_str(), &info);
        // A mount table can list the same mount point twice, so a path already in the list is not
        // added again.
        if (found == 0 && S_ISDIR(info.st_mode) &&
            std::find(folders.begin(), folders.end(), folder.string()) == folders.end()) {
            folders.push_back(folder.string());
        }
    };
    add(homeTrash(), true);
    const auto uid = std::to_string(::getuid());
    FILE* table = ::setmntent(mountTable.c_str(), "re");
    // Without a readable mount table the result is the home trash, if there is one.
    if (table == nullptr) {
        return folders;
    }
    while (const mntent* mount = ::getmntent(table)) {
        // Copied into a path because getmntent reuses its buffer on the next call.
        const fs::path top = mount->mnt_dir;
        if (isSharedTrash(top / ".Trash")) {
            add(top / ".Trash" / uid, false);
        }
        add(top / (".Trash-" + uid), false);
    }
    ::endmntent(table);
    return folders;
}

void empty(const std::vector<std::string>& trashFolders) {
    std::optional<Leftover> leftover;
    for (const auto& trash : trashFolders) {
        const auto files = fs::path(trash) / "files";
        emptyFolder(files, leftover);
        // An item that stayed keeps its record, so it can still be restored.
        emptyFolder(fs::path(trash) / "info", leftover, [&files](const std::string& name) {
            // For "a.txt.trashinfo" this looks for "a.txt" in "files" and keeps the record if it
            // is still there. lstat also finds a link whose target is gone. Names without the
            // suffix are not kept.
            constexpr std::string_view suffix = ".trashinfo";
            struct stat info {};
            return name.ends_with(suffix) &&
                   ::lstat((files / name.substr(0, name.size() - suffix.size())).c_str(), &info) == 0;
        });
    }
    if (leftover) {
        throw TrashError(fmt::format("Could not empty the trash: {} {} ({}).", leftover->item.string(),
                                     leftover->failure, std::strerror(leftover->reason)));
    }
}

void emptyTrash() {
    empty(trashFolders());
}

void moveToTrash(const std::string& path) {
    const auto failure = [&](std::string_view reason) {
        return TrashError(fmt::format("Could not move {} to Trash: {}", fs::path(path).filename().string(), reason));
    };
    std::error_code error;
    // Normalizing works on the text and does not resolve links, so a path that names a link stands
    // for the link itself.
    const auto item = fs::absolute(path, error).lexically_normal();
    const auto device = error ? std::nullopt : deviceOf(item);
    if (!device) {
        throw failure("it does not exist");
    }
    if (!item.has_relative_path()) {
        throw failure("the root folder cannot be trashed");
    }
    const auto location = trashFor(item, *device);
    if (!location) {
        throw failure("no trash folder is available on its disk");
    }
    const auto claimed = claimName(location->folder / "info", item);
    if (!claimed) {
        throw failure(std::strerror(errno));
    }
    const auto& [name, descriptor] = *claimed;
    // A path relative to the mount's top stays right when the disk is mounted elsewhere:
    // /mnt/usb/a/b.txt with top /mnt/usb is recorded as a/b.txt. The home trash records the
    // absolute path.
    const auto recorded = location->top.empty() ? item : item.lexically_relative(location->top);
    const auto record = fmt::format("[Trash Info]\nPath={}\nDeletionDate={}\n", percentEncodedPath(recorded.string()),
                                    localDeletionDate());
    const bool written = ::write(descriptor, record.data(), record.size()) == static_cast<ssize_t>(record.size());
    ::close(descriptor);
    const auto info = location->folder / "info" / (name + ".trashinfo");
    // `written` is tested first, so an item is not moved unless its record is complete.
    if (!written || ::rename(item.c_str(), (location->folder / "files" / name).c_str()) != 0) {
        // errno is saved before unlink can change it. A short write need not set errno at all, so
        // a failed write is reported as EIO.
        const int reason = written ? errno : EIO;
        ::unlink(info.c_str());
        throw failure(std::strerror(reason));
    }
}

} // namespace kestrovane::XdgTrash
