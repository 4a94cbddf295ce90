/*
 * Remembers the desktop id and application path last recorded for each media source. A mutex
 * guards both, and readers get copies, so one thread can record while another reads.
 */
#include "Platform/Media/MediaPlayerApplications.hpp"

#include "Platform/Workspace/DesktopWorkspace.hpp"

namespace kestrovane {
namespace {

std::size_t slot(MediaPlaybackSource source) {
    return source == MediaPlaybackSource::music ? 0 : 1;
}

} // namespace

MediaPlayerApplications::MediaPlayerApplications(DesktopWorkspace& workspace) : workspace_(workspace) {}

void MediaPlayerApplications::record(MediaPlaybackSource source, const std::optional<std::string>& desktopFileID) {
    // This getter takes the mutex itself, so it must be called before the lock below.
    if (this->desktopFileID(source) == desktopFileID) {
        return;
    }
    // Looked up before locking, so readers do not wait for the workspace.
    auto path = desktopFileID ? workspace_.applicationPath(*desktopFileID) : std::nullopt;
    std::lock_guard lock(mutex_);
    entries_[slot(source)] = {desktopFileID, std::move(path)};
}

std::optional<std::string> MediaPlayerApplications::desktopFileID(MediaPlaybackSource source) const {
    std::lock_guard lock(mutex_);
    return entries_[slot(source)].desktopFileID;
}

std::optional<std::string> MediaPlayerApplications::path(MediaPlaybackSource source) const {
    std::lock_guard lock(mutex_);
    return entries_[slot(source)].path;
}

} // namespace kestrovane
