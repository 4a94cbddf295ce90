#include "ClipboardFeature/ClipboardItemSnapshot.hpp"

using namespace kestrovane;

std::size_t std::hash<ClipboardPreviewSnapshot>::operator()(const ClipboardPreviewSnapshot& preview) const noexcept {
    return hashing::of(preview.parsedURL, preview.imageURL, preview.linkTitle, preview.localPreviewPath,
                       preview.remotePreviewURL, preview.detailImagePath, preview.previewPixelWidth,
                       preview.previewPixelHeight);
}

std::size_t std::hash<ClipboardSelectionIntents::CopyText>::operator()(
    const ClipboardSelectionIntents::CopyText& intent) const noexcept {
    return hashing::of(intent.text);
}

std::size_t std::hash<ClipboardSelectionIntents::CopyImage>::operator()(
    const ClipboardSelectionIntents::CopyImage& intent) const noexcept {
    return hashing::of(intent.path);
}

std::size_t std::hash<ClipboardSelectionIntents::CopyFile>::operator()(
    const ClipboardSelectionIntents::CopyFile& intent) const noexcept {
    return hashing::of(intent.path);
}

std::size_t std::hash<ClipboardItemSnapshot>::operator()(const ClipboardItemSnapshot& snapshot) const noexcept {
    return hashing::of(snapshot.entry, snapshot.preview, snapshot.color, snapshot.intent);
}
