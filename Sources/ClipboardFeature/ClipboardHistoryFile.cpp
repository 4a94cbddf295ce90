#include "ClipboardFeature/ClipboardHistoryFile.hpp"

#include "KestrovaneShared/JsonDecoding.hpp"
#include "KestrovaneShared/JsonWriter.hpp"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace kestrovane::ClipboardHistoryFile {

std::optional<std::string> encoded(const std::vector<ClipboardHistoryEntry>& entries) {
    try {
        return writeJson(nlohmann::json(entries), JsonLayout::compact);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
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
