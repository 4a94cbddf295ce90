#pragma once

#include "KestrovaneShared/Text/Hashing.hpp"
#include "KestrovaneShared/Time/Clock.hpp"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestrovane {

enum class ClipboardHistoryEntryKind { text, image, file };

[[nodiscard]] std::string_view name(ClipboardHistoryEntryKind kind);

// What makes two entries the same item. The value is held in canonical
// composition, so canonically equivalent texts compare and hash alike.
struct ClipboardEntryContentIdentity {
    ClipboardHistoryEntryKind kind = ClipboardHistoryEntryKind::text;
    std::string value;

    bool operator==(const ClipboardEntryContentIdentity&) const = default;
};

// One remembered copy. `id` and `text` are fixed at creation.
struct ClipboardHistoryEntry {
    std::string id{};
    std::string text{};
    WallTime copiedAt{};
    std::optional<ClipboardHistoryEntryKind> kind{};
    std::optional<std::string> imageFilename{};
    std::optional<std::string> imageHash{};
    std::optional<std::string> sourceURL{};
    std::optional<std::string> sourceApplicationIdentifier{};
    std::optional<std::string> sourceApplicationName{};
    std::optional<std::string> sourceApplicationPath{};
    std::optional<std::string> filePath{};
    std::optional<std::int64_t> pixelWidth{};
    std::optional<std::int64_t> pixelHeight{};

    bool operator==(const ClipboardHistoryEntry&) const = default;

    // An entry without a kind is a text entry.
    [[nodiscard]] ClipboardHistoryEntryKind resolvedKind() const;
    [[nodiscard]] ClipboardEntryContentIdentity contentIdentity() const;
};

// The history file's object for one entry. Paths that are not valid UTF-8 are
// written as "file://" URLs with their bytes percent-encoded, and such a text as
// its percent-encoded bytes marked "textPercentEncoded": both read back to the
// same bytes, and entries written before either still read as they did.
void to_json(nlohmann::json& json, const ClipboardHistoryEntry& entry);
// Throws JsonDecodingError for a missing required key, a value of the wrong
// type or an unknown "kind"; null optional values read as absent.
void from_json(const nlohmann::json& json, ClipboardHistoryEntry& entry);

} // namespace kestrovane

template <> struct std::hash<kestrovane::ClipboardEntryContentIdentity> {
    std::size_t operator()(const kestrovane::ClipboardEntryContentIdentity& identity) const noexcept {
        return kestrovane::hashing::of(static_cast<int>(identity.kind), identity.value);
    }
};
KESTROVANE_DECLARE_HASH(kestrovane::ClipboardHistoryEntry)
