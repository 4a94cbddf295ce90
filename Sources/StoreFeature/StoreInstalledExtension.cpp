/*
 * Turns the record of one imported extension into JSON text and back. Writing first checks that
 * the paths are valid UTF-8, then builds a JSON object and prints it; reading parses the text and
 * takes each member out by key. The key names in encodedJson and decodedStoreInstalledExtension
 * have to match, or a written record could not be read again.
 */
#include "StoreFeature/StoreInstalledExtension.hpp"

#include "KestrovaneShared/Json/JsonDates.hpp"
#include "KestrovaneShared/Json/JsonWriter.hpp"
#include "KestrovaneShared/Text/LossyUTF8.hpp"
#include "StoreFeature/StoreRecordCoding.hpp"

#include <fmt/format.h>

namespace kestrovane {
namespace {

using namespace store_coding;

// An empty optional passes, since there is no path to write. Plain strings convert to a temporary
// optional, so one check serves required and optional paths alike. The message goes through
// lossyUTF8 because the path itself is not valid text.
void requireStorablePath(const std::optional<std::string>& path) {
    if (path && !isValidUTF8(*path)) {
        throw StoreRecordEncodingError(fmt::format(
            "The path \"{}\" is not valid UTF-8, so {} cannot record it. Rename it and import the extension again.",
            lossyUTF8(*path), storeInstalledExtensionFileName));
    }
}

// The paths a record carries; every other text comes from JSON and is UTF-8 already.
void requireStorablePaths(const StoreInstalledExtension& extension) {
    requireStorablePath(extension.source);
    requireStorablePath(extension.sourceDirectory);
    requireStorablePath(extension.iconPath);
    requireStorablePath(extension.importDirectory);
    for (const auto& command : extension.commands) {
        requireStorablePath(command.iconPath);
        requireStorablePath(command.analysis.entrypoint);
    }
}

// An internet date-time in whole seconds, as the writer puts it; a fraction of
// a second would not survive being written again.
WallTime importDate(const nlohmann::json& value) {
    const auto date = decoding::iso8601Date(value, "importedAt");
    // A "." is enough to spot the fraction: "2024-05-01T10:00:00.5Z" is refused and
    // "2024-05-01T10:00:00Z" passes. Reading the string by reference relies on iso8601Date having
    // turned away any value that is not a string.
    if (value.get_ref<const std::string&>().find('.') != std::string::npos) {
        throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted,
                                "The value of \"importedAt\" has a fraction of a second.");
    }
    return date;
}

} // namespace

// Builds the object without checking its paths; encodedStoreInstalledExtension does that
// beforehand. The damage field is left out, so it is lost when a record goes through JSON.
nlohmann::json encodedJson(const StoreInstalledExtension& extension) {
    // The generic lambda lets the compiler pick the encodedJson overload for commands and for
    // preferences; the bare name of an overloaded function could not be passed to jsonArray.
    const auto encodeElement = [](const auto& element) { return encodedJson(element); };
    nlohmann::json object = {{"id", extension.id},
                             {"title", extension.title},
                             {"packageName", extension.packageName},
                             {"description", extension.description},
                             {"source", extension.source},
                             {"sourceDirectory", extension.sourceDirectory},
                             {"importDirectory", extension.importDirectory},
                             {"importedAt", iso8601String(extension.importedAt)},
                             {"commands", jsonArray(extension.commands, encodeElement)},
                             {"preferences", jsonArray(extension.preferences, encodeElement)},
                             {"dependencies", extension.dependencies},
                             {"compatibility", encodedJson(extension.compatibility)}};
    putOptional(object, "author", extension.author);
    putOptional(object, "iconPath", extension.iconPath);
    return object;
}

std::string encodedStoreInstalledExtension(const StoreInstalledExtension& extension) {
    // Comes before any JSON is built, so a bad path ends in the error that names it and tells the
    // user to rename it.
    requireStorablePaths(extension);
    return writeJson(encodedJson(extension), JsonLayout::pretty);
}

// Braces evaluate their members in the order written, so a record that lacks both "title" and
// "source" fails on "title". damage is not set here and stays empty.
StoreInstalledExtension decodedStoreInstalledExtension(const nlohmann::json& object) {
    return {
        .id = requiredString(object, "id"),
        .title = requiredString(object, "title"),
        .packageName = requiredString(object, "packageName"),
        .author = optionalString(object, "author"),
        .description = requiredString(object, "description"),
        .source = requiredString(object, "source"),
        .sourceDirectory = requiredString(object, "sourceDirectory"),
        .iconPath = optionalString(object, "iconPath"),
        .importDirectory = requiredString(object, "importDirectory"),
        .importedAt = importDate(decoding::requiredMember(object, "importedAt")),
        .commands = requiredList(object, "commands", decodedStoreExtensionCommand),
        .preferences = requiredList(object, "preferences", decodedStoreExtensionPreference),
        .dependencies = requiredStrings(object, "dependencies"),
        .compatibility = decodedStoreExtensionCompatibilityReport(decoding::requiredMember(object, "compatibility")),
    };
}

StoreInstalledExtension decodedStoreInstalledExtensionFile(std::string_view fileText) {
    const auto object = nlohmann::json::parse(fileText, nullptr, false);
    // With exceptions turned off, parse returns a discarded value for malformed text; it becomes a
    // JsonDecodingError below, so callers meet the same error type as for a wrong member.
    if (object.is_discarded()) {
        throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted,
                                fmt::format("{} is not JSON.", storeInstalledExtensionFileName));
    }
    return decodedStoreInstalledExtension(object);
}

} // namespace kestrovane

// Covers the same fields as the defaulted operator==, damage included. A field added to the struct
// belongs here too, or records that differ only in it will collide.
std::size_t std::hash<kestrovane::StoreInstalledExtension>::operator()(
    const kestrovane::StoreInstalledExtension& value) const noexcept {
    return kestrovane::hashing::of(value.id, value.title, value.packageName, value.author, value.description,
                                   value.source, value.sourceDirectory, value.iconPath, value.importDirectory,
                                   value.importedAt, value.commands, value.preferences, value.dependencies,
                                   value.compatibility, value.damage);
}
