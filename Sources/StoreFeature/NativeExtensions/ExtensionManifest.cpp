/*
 * Turns the bytes of a manifest into a value in three steps: a parse that reports bad JSON without
 * throwing, a decode that throws at the first field that does not fit, and a check of the decoded
 * values. A failure at any step comes out as nullopt, so a caller cannot tell which one it was.
 */
#include "StoreFeature/NativeExtensions/ExtensionManifest.hpp"

#include "KestrovaneShared/Json/JsonDecoding.hpp"

#include <nlohmann/json.hpp>

namespace kestrovane {
namespace {

ExtensionManifest decodeFields(const nlohmann::json& object) {
    ExtensionManifest manifest;
    manifest.schemaVersion = decoding::int64(decoding::requiredMember(object, "schemaVersion"), "schemaVersion");
    // Each key is paired with a pointer into the local manifest, so the loop writes straight into
    // its fields.
    for (const auto& [key, field] :
         {std::pair{"id", &manifest.id}, std::pair{"name", &manifest.name}, std::pair{"version", &manifest.version},
          std::pair{"executable", &manifest.executable}}) {
        *field = decoding::string(decoding::requiredMember(object, key), key);
    }
    if (const auto* arguments = decoding::optionalMember(object, "arguments")) {
        if (!arguments->is_array()) {
            throw JsonDecodingError(JsonDecodingError::Kind::typeMismatch, "\"arguments\" is not a list.");
        }
        // Emplaced before the loop, so "arguments": [] gives an engaged, empty list while an
        // absent key leaves nullopt; the two manifests compare unequal.
        auto& list = manifest.arguments.emplace();
        for (const auto& argument : *arguments) {
            list.push_back(decoding::string(argument, "arguments"));
        }
    }
    return manifest;
}

bool isUsable(const ExtensionManifest& manifest) {
    return manifest.schemaVersion == 1 && !manifest.id.empty() && !manifest.name.empty() &&
           !manifest.executable.empty();
}

} // namespace

std::optional<ExtensionManifest> decodeExtensionManifest(std::string_view bytes) {
    const auto document = nlohmann::json::parse(bytes, nullptr, false);
    if (document.is_discarded()) {
        return std::nullopt;
    }
    try {
        auto manifest = decodeFields(document);
        return isUsable(manifest) ? std::optional(std::move(manifest)) : std::nullopt;
    } catch (const JsonDecodingError&) {
        return std::nullopt;
    }
}

} // namespace kestrovane
