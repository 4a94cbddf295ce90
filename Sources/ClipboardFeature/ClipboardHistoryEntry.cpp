/*
 * Converts a history entry to and from its JSON object and derives the identity by which copies
 * count as the same item. Writing leaves out absent values and encodes text and paths that JSON
 * strings could not carry; reading undoes both and throws on malformed members. The names given by
 * name() serve both directions, so they are part of the stored format. Equality and hashing of
 * whole entries are separate from contentIdentity, which looks at the content alone.
 */
#include "ClipboardFeature/ClipboardHistoryEntry.hpp"

#include "KestrovaneShared/Addresses/WebURL.hpp"
#include "KestrovaneShared/Defaults/StoredPath.hpp"
#include "KestrovaneShared/Json/JsonDates.hpp"
#include "KestrovaneShared/Json/JsonDecoding.hpp"
#include "KestrovaneShared/Text/LossyUTF8.hpp"
#include "KestrovaneShared/Text/Text.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace kestrovane {
namespace {

// Marks a "text" written as its percent-encoded bytes because it is not UTF-8.
constexpr auto textPercentEncodedKey = "textPercentEncoded";

// Compares against name(), so the match is exact and case-sensitive. A new kind must be added to
// this list as well as to name(), or entries written with it would fail to read back.
std::optional<ClipboardHistoryEntryKind> kindNamed(std::string_view text) {
    for (const auto kind :
         {ClipboardHistoryEntryKind::text, ClipboardHistoryEntryKind::image, ClipboardHistoryEntryKind::file}) {
        if (name(kind) == text) {
            return kind;
        }
    }
    return std::nullopt;
}

// An absent value leaves no key at all, rather than a null.
template <typename Value> void writeOptional(nlohmann::json& json, const char* key, const std::optional<Value>& value) {
    if (value) {
        json[key] = *value;
    }
}

std::optional<std::int64_t> optionalInteger(const nlohmann::json& json, std::string_view key) {
    const auto* member = decoding::optionalMember(json, key);
    return member ? std::optional(decoding::int64(*member, key)) : std::nullopt;
}

// Undoes stored_path::encoded, which to_json applies to both path members; the two must be used in
// pairs.
std::optional<std::string> optionalPath(const nlohmann::json& json, std::string_view key) {
    const auto stored = decoding::optionalString(json, key);
    return stored ? std::optional(stored_path::decoded(*stored)) : std::nullopt;
}

} // namespace

std::string_view name(ClipboardHistoryEntryKind kind) {
    switch (kind) {
    case ClipboardHistoryEntryKind::text:
        return "text";
    case ClipboardHistoryEntryKind::image:
        return "image";
    case ClipboardHistoryEntryKind::file:
        return "file";
    }
    // Reached only by a value outside the enumeration.
    return "text";
}

ClipboardHistoryEntryKind ClipboardHistoryEntry::resolvedKind() const {
    return kind.value_or(ClipboardHistoryEntryKind::text);
}

// An image without a hash falls back to its id, so it matches by id instead of by picture; a file
// without a path falls back to its text. The kind is part of the identity: a copied text "/tmp/a"
// and a copied file with the path "/tmp/a" stay two items.
ClipboardEntryContentIdentity ClipboardHistoryEntry::contentIdentity() const {
    const auto resolved = resolvedKind();
    switch (resolved) {
    case ClipboardHistoryEntryKind::image:
        return {resolved, text::nfc(imageHash.value_or(id))};
    case ClipboardHistoryEntryKind::file:
        return {resolved, text::nfc(filePath.value_or(text))};
    case ClipboardHistoryEntryKind::text:
        break;
    }
    return {ClipboardHistoryEntryKind::text, text::nfc(text)};
}

void to_json(nlohmann::json& json, const ClipboardHistoryEntry& entry) {
    json = nlohmann::json::object();
    json["id"] = entry.id;
    // The mark is written only for encoded text. The valid text "100%25" is stored unchanged and
    // unmarked, so it is not decoded on reading, while a single byte 0xFF becomes "%FF" with the
    // mark.
    if (isValidUTF8(entry.text)) {
        json["text"] = entry.text;
    } else {
        json["text"] = percentEncoded(entry.text);
        json[textPercentEncodedKey] = true;
    }
    json["copiedAt"] = secondsSinceReferenceDate(entry.copiedAt);
    // The kind is written as held, not as resolvedKind() gives it, so an entry without one reads
    // back equal to itself.
    if (entry.kind) {
        json["kind"] = name(*entry.kind);
    }
    writeOptional(json, "imageFilename", entry.imageFilename);
    writeOptional(json, "imageHash", entry.imageHash);
    writeOptional(json, "sourceURL", entry.sourceURL);
    writeOptional(json, "sourceApplicationBundleIdentifier", entry.sourceApplicationIdentifier);
    writeOptional(json, "sourceApplicationName", entry.sourceApplicationName);
    if (entry.sourceApplicationPath) {
        json["sourceApplicationPath"] = stored_path::encoded(*entry.sourceApplicationPath);
    }
    if (entry.filePath) {
        json["filePath"] = stored_path::encoded(*entry.filePath);
    }
    writeOptional(json, "pixelWidth", entry.pixelWidth);
    writeOptional(json, "pixelHeight", entry.pixelHeight);
}

void from_json(const nlohmann::json& json, ClipboardHistoryEntry& entry) {
    entry.id = decoding::string(decoding::requiredMember(json, "id"), "id");
    entry.text = decoding::string(decoding::requiredMember(json, "text"), "text");
    // Decodes in place, so it must follow the reading of "text". A mark that is absent or false
    // leaves the text as it stands.
    if (const auto* encoded = decoding::optionalMember(json, textPercentEncodedKey);
        encoded && decoding::boolean(*encoded, textPercentEncodedKey)) {
        entry.text = percentDecoded(entry.text);
    }
    entry.copiedAt = decoding::referenceDateSeconds(decoding::requiredMember(json, "copiedAt"), "copiedAt");
    entry.kind.reset();
    if (const auto kindText = decoding::optionalString(json, "kind")) {
        entry.kind = kindNamed(*kindText);
        // A missing "kind" stays empty and later resolves to text, but an unknown one is an error:
        // taking it for text would change what the entry is.
        if (!entry.kind) {
            throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted,
                                    fmt::format("\"{}\" is not a kind of clipboard entry.", *kindText));
        }
    }
    entry.imageFilename = decoding::optionalString(json, "imageFilename");
    entry.imageHash = decoding::optionalString(json, "imageHash");
    entry.sourceURL = decoding::optionalString(json, "sourceURL");
    entry.sourceApplicationIdentifier = decoding::optionalString(json, "sourceApplicationBundleIdentifier");
    entry.sourceApplicationName = decoding::optionalString(json, "sourceApplicationName");
    entry.sourceApplicationPath = optionalPath(json, "sourceApplicationPath");
    entry.filePath = optionalPath(json, "filePath");
    entry.pixelWidth = optionalInteger(json, "pixelWidth");
    entry.pixelHeight = optionalInteger(json, "pixelHeight");
}

} // namespace kestrovane

// Covers the same thirteen fields as the defaulted operator==. A field added to the entry belongs
// here too, to keep the hash as selective as the comparison.
std::size_t std::hash<kestrovane::ClipboardHistoryEntry>::operator()(
    const kestrovane::ClipboardHistoryEntry& entry) const noexcept {
    return kestrovane::hashing::of(entry.id, entry.text, entry.copiedAt, entry.kind, entry.imageFilename,
                                   entry.imageHash, entry.sourceURL, entry.sourceApplicationIdentifier,
                                   entry.sourceApplicationName, entry.sourceApplicationPath, entry.filePath,
                                   entry.pixelWidth, entry.pixelHeight);
}
