/*
 * Describes one clipboard history item as a value: the stored entry, what was resolved for
 * previewing it, an optional colour and the intent that says what choosing it copies. The types
 * compare member by member and have hashes, so snapshots built separately can be compared or used
 * as keys. The intent is a variant, so its reader has to handle text, image and file as separate
 * cases.
 */
#pragma once

#include "ClipboardFeature/ClipboardHistoryEntry.hpp"
#include "KestrovaneColor/ColorInterpretation.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace kestrovane {

// What was resolved for showing one history item.
struct ClipboardPreviewSnapshot {
    std::optional<std::string> parsedURL{};
    std::optional<std::string> imageURL{};
    std::optional<std::string> linkTitle{};
    std::optional<std::string> localPreviewPath{};
    std::optional<std::string> remotePreviewURL{};
    std::optional<std::string> detailImagePath{};
    std::optional<std::int64_t> previewPixelWidth{};
    std::optional<std::int64_t> previewPixelHeight{};

    bool operator==(const ClipboardPreviewSnapshot&) const = default;
};

// What choosing an item puts on the clipboard.
namespace ClipboardSelectionIntents {
struct CopyText {
    std::string text;
    bool operator==(const CopyText&) const = default;
};
struct CopyImage {
    std::string path;
    bool operator==(const CopyImage&) const = default;
};
struct CopyFile {
    std::string path;
    bool operator==(const CopyFile&) const = default;
};
} // namespace ClipboardSelectionIntents

using ClipboardSelectionIntent = std::variant<ClipboardSelectionIntents::CopyText, ClipboardSelectionIntents::CopyImage,
                                              ClipboardSelectionIntents::CopyFile>;

// One history item as the launcher receives it, built afresh for every request.
struct ClipboardItemSnapshot {
    ClipboardHistoryEntry entry{};
    ClipboardPreviewSnapshot preview{};
    std::optional<ColorInterpretation> color{};
    // A snapshot built without an intent holds the variant's first alternative, a default
    // `CopyText`, so reordering the alternatives changes this default.
    ClipboardSelectionIntent intent{};

    bool operator==(const ClipboardItemSnapshot&) const = default;
};

} // namespace kestrovane

// These stand outside the namespace because a `std::hash` specialisation cannot be declared inside
// `kestrovane`, and they must precede code that hashes the types.
KESTROVANE_DECLARE_HASH(kestrovane::ClipboardPreviewSnapshot)
KESTROVANE_DECLARE_HASH(kestrovane::ClipboardSelectionIntents::CopyText)
KESTROVANE_DECLARE_HASH(kestrovane::ClipboardSelectionIntents::CopyImage)
KESTROVANE_DECLARE_HASH(kestrovane::ClipboardSelectionIntents::CopyFile)
KESTROVANE_DECLARE_HASH(kestrovane::ClipboardItemSnapshot)
