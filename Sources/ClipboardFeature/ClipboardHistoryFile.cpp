#include "ClipboardFeature/ClipboardHistoryFile.hpp"

#include "KestrovaneShared/Json/JsonDecoding.hpp"
#include "KestrovaneShared/Json/JsonWriter.hpp"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace kestrovane::ClipboardHistoryFile {

std::optional<std::string> encoded(const std::vector<ClipboardHistoryEntry>& entries) {
    // Entry by entry, so only one small tree exists at a time: the same bytes as
    // writing the whole array, at a fraction of the memory.
    std::string text = "[";
    try {
        for (const auto& entry : entries) {
            if (text.size() > 1) {
                text += ',';
            }
            text += writeJson(nlohmann::json(entry), JsonLayout::compact);
        }
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
    text += ']';
    return text;
}

std::optional<std::vector<ClipboardHistoryEntry>> decoded(std::string_view contents) {
    const auto json = nlohmann::json::parse(contents, nullptr, false);
    if (!json.is_array()) {
        return std::nullopt;
    }
    std::vector<ClipboardHistoryEntry> entries;
    entries.reserve(json.size());
    try {
        for (const auto& object : json) {
            entries.push_back(object.get<ClipboardHistoryEntry>());
        }
    } catch (const JsonDecodingError&) {
        return std::nullopt;
    }
    return entries;
}

} // namespace kestrovane::ClipboardHistoryFile
