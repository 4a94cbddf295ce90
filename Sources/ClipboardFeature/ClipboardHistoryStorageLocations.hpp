#pragma once

#include <filesystem>

namespace kestrovane {

struct ApplicationFolders;

// The clipboard history's files, all inside the application's data folder.
struct ClipboardHistoryStorageLocations {
    std::filesystem::path rootDirectory;

    [[nodiscard]] static ClipboardHistoryStorageLocations in(const ApplicationFolders& folders);

    [[nodiscard]] std::filesystem::path historyFile() const;
    [[nodiscard]] std::filesystem::path imagesFolder() const;
    [[nodiscard]] std::filesystem::path remotePreviewsFolder() const;

    bool operator==(const ClipboardHistoryStorageLocations&) const = default;
};

} // namespace kestrovane
