/*
 * Defines the hashes of the clipboard snapshot types, each combining the same members that the
 * type's defaulted equality compares, so equal values hash alike.
 */
#include "ClipboardFeature/ClipboardItemSnapshot.hpp"

std::size_t std::hash<kestrovane::ClipboardPreviewSnapshot>::operator()(
    const kestrovane::ClipboardPreviewSnapshot& preview) const noexcept {
    // A member added to the struct belongs here too: if it is left out, values that differ only in
    // that member collide.
    return kestrovane::hashing::of(preview.parsedURL, preview.imageURL, preview.linkTitle, preview.localPreviewPath,
                                   preview.remotePreviewURL, preview.detailImagePath, preview.previewPixelWidth,
                                   preview.previewPixelHeight);
}

std::size_t std::hash<kestrovane::ClipboardSelectionIntents::CopyText>::operator()(
    const kestrovane::ClipboardSelectionIntents::CopyText& intent) const noexcept {
    return kestrovane::hashing::of(intent.text);
}

std::size_t std::hash<kestrovane::ClipboardSelectionIntents::CopyImage>::operator()(
    const kestrovane::ClipboardSelectionIntents::CopyImage& intent) const noexcept {
    return kestrovane::hashing::of(intent.path);
}

std::size_t std::hash<kestrovane::ClipboardSelectionIntents::CopyFile>::operator()(
    const kestrovane::ClipboardSelectionIntents::CopyFile& intent) const noexcept {
    // An image intent with the same path gives the same number; the variant's equality still tells
    // the two apart.
    return kestrovane::hashing::of(intent.path);
}

std::size_t std::hash<kestrovane::ClipboardItemSnapshot>::operator()(
    const kestrovane::ClipboardItemSnapshot& snapshot) const noexcept {
    return kestrovane::hashing::of(snapshot.entry, snapshot.preview, snapshot.color, snapshot.intent);
}
