/*
 * Converts a source application to and from JSON, with one table of keys and member pointers
 * driving both directions, so a field added there is both written and read. otherEntriesOfProgram
 * is not in the table and stays out of the JSON.
 */
#include "ClipboardFeature/ClipboardCapture.hpp"

#include "KestrovaneShared/Json/JsonDecoding.hpp"

#include <nlohmann/json.hpp>

namespace kestrovane {
namespace {

constexpr std::pair<const char*, std::optional<std::string> ClipboardSourceApplication::*> fields[] = {
    {"bundleIdentifier", &ClipboardSourceApplication::bundleIdentifier},
    {"localizedName", &ClipboardSourceApplication::localizedName},
    {"bundlePath", &ClipboardSourceApplication::bundlePath},
};

} // namespace

void to_json(nlohmann::json& json, const ClipboardSourceApplication& application) {
    // Makes an application without any values an empty object instead of null.
    json = nlohmann::json::object();
    for (const auto& [key, field] : fields) {
        if (const auto& value = application.*field) {
            json[key] = *value;
        }
    }
}

void from_json(const nlohmann::json& json, ClipboardSourceApplication& application) {
    for (const auto& [key, field] : fields) {
        application.*field = decoding::optionalString(json, key);
    }
}

} // namespace kestrovane
