/*
 * Derives the places of the history file, the stored images and the downloaded previews from one
 * root, the application support folder.
 */
#include "ClipboardFeature/ClipboardHistoryStorageLocations.hpp"

#include "ClipboardFeature/ClipboardHistoryFile.hpp"
#include "KestrovaneShared/Files/ApplicationFolders.hpp"

namespace kestrovane {

ClipboardHistoryStorageLocations ClipboardHistoryStorageLocations::in(const ApplicationFolders& folders) {
    return {folders.applicationSupport};
}

std::filesystem::path ClipboardHistoryStorageLocations::historyFile() const {
    return rootDirectory / ClipboardHistoryFile::filename;
}

// Only joins the path and does not create the folder; another name would leave stored images
// behind.
std::filesystem::path ClipboardHistoryStorageLocations::imagesFolder() const {
    return rootDirectory / "ClipboardImages";
}

std::filesystem::path ClipboardHistoryStorageLocations::remotePreviewsFolder() const {
    return rootDirectory / "ClipboardRemoteImagePreviews";
}

} // namespace kestrovane
