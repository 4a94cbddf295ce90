/*
 * Builds request lines and takes answer lines apart, keeping no state between calls. An answer
 * line is parsed twice: once for its id alone, without a throw for malformed text, and once for
 * its result object, where every defect becomes an exception. That object then goes to the decoder
 * for the method that was called. The helpers carry the key along so that an error can name it.
 */
#include "StoreFeature/NativeExtensions/ExtensionProtocol.hpp"

#include "KestrovaneShared/Json/JsonDecoding.hpp"
#include "StoreFeature/NativeExtensions/ExtensionServiceError.hpp"

namespace kestrovane {
namespace {

using nlohmann::json;

std::optional<std::string> optionalText(const json& object, std::string_view key) {
    const auto* value = decoding::optionalMember(object, key);
    return value ? std::optional(decoding::string(*value, key)) : std::nullopt;
}

// Hands back the reference it was given, so a check can sit directly in a range-for; the JSON
// behind it must outlive the loop.
const json& list(const json& value, std::string_view key) {
    if (!value.is_array()) {
        throw JsonDecodingError(JsonDecodingError::Kind::typeMismatch,
                                "The value of \"" + std::string(key) + "\" is not a list.");
    }
    return value;
}

const json& requiredProtocolList(const json& object, std::string_view key) {
    return list(decoding::requiredMember(object, key), key);
}

std::vector<std::string> texts(const json& value, std::string_view key) {
    std::vector<std::string> values;
    for (const auto& text : list(value, key)) {
        values.push_back(decoding::string(text, key));
    }
    return values;
}

json parseLine(std::string_view line) {
    auto document = json::parse(line, nullptr, false);
    if (document.is_discarded()) {
        throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "The extension's answer is not valid JSON.");
    }
    return document;
}

} // namespace

// The line holds exactly one raw newline, its terminator: without indentation dump writes a single
// line, and a newline inside a text is escaped as \n. The replace handler turns invalid UTF-8 into
// U+FFFD, where the default handler would throw.
std::string encodeExtensionRequestLine(const std::string& id, const std::string& method, const json& params) {
    return json{{"id", id}, {"method", method}, {"params", params}}.dump(-1, ' ', false,
                                                                         json::error_handler_t::replace) +
           '\n';
}

json extensionActionListParams(const std::string& commandID) {
    return json{{"commandID", commandID}};
}

json extensionRunParams(const std::string& commandID, const std::optional<std::string>& actionID) {
    json params{{"commandID", commandID}};
    if (actionID) {
        params["actionID"] = *actionID;
    }
    return params;
}

std::optional<std::string> decodeExtensionResponseID(std::string_view line) noexcept {
    const auto document = json::parse(line, nullptr, false);
    // A failed parse leaves a discarded value, which is not an object either, so this one test
    // covers both cases.
    if (!document.is_object()) {
        return std::nullopt;
    }
    const auto id = document.find("id");
    // Only a text counts: "id": "7" gives 7, while the number 7 gives nothing.
    return id != document.end() && id->is_string() ? std::optional(id->get<std::string>()) : std::nullopt;
}

json decodeExtensionResponseResult(std::string_view line, const std::string& method) {
    const auto document = parseLine(line);
    (void)decoding::string(decoding::requiredMember(document, "id"), "id");
    // The order of the checks decides what the caller sees. A "result" of the wrong type throws
    // here, before "error" is looked at, so {"id": "1", "result": [], "error": {"message": "x"}}
    // ends as a type mismatch. The id has only been checked to be a text; it is not compared with
    // that of a request.
    const auto* result = decoding::optionalMember(document, "result");
    if (result && !result->is_object()) {
        throw JsonDecodingError(JsonDecodingError::Kind::typeMismatch, "The value of \"result\" is not an object.");
    }
    // An error outranks a valid result given beside it. It needs a "message"; without one the
    // answer counts as malformed and the extension's own error is not raised.
    if (const auto* error = decoding::optionalMember(document, "error")) {
        auto message = decoding::string(decoding::requiredMember(*error, "message"), "message");
        throw ExtensionProtocolError(optionalText(*error, "code"), std::move(message));
    }
    if (!result) {
        throw ExtensionServiceError(ExtensionServiceError::Kind::missingResult, method);
    }
    return *result;
}

// All or nothing: one malformed entry throws out of the loop, and the commands decoded before it
// are lost. An empty "commands" list is valid and gives an empty vector.
std::vector<ExtensionRuntimeCommand> decodeExtensionCommandList(const json& result) {
    std::vector<ExtensionRuntimeCommand> commands;
    for (const auto& entry : requiredProtocolList(result, "commands")) {
        const auto* keywords = decoding::optionalMember(entry, "keywords");
        const auto* priority = decoding::optionalMember(entry, "priority");
        commands.push_back({
            .id = decoding::string(decoding::requiredMember(entry, "id"), "id"),
            .title = decoding::string(decoding::requiredMember(entry, "title"), "title"),
            .subtitle = optionalText(entry, "subtitle"),
            .keywords = keywords ? std::optional(texts(*keywords, "keywords")) : std::nullopt,
            .icon = optionalText(entry, "icon"),
            .accessoryText = optionalText(entry, "accessoryText"),
            .priority = priority ? std::optional(decoding::int64(*priority, "priority")) : std::nullopt,
            .dismissesLauncher = decoding::optionalBoolean(entry, "dismissesLauncher"),
        });
    }
    return commands;
}

// Keeps the order of the entries and, as with commands, gives up the whole list at the first
// malformed one.
std::vector<ExtensionRuntimeAction> decodeExtensionActionList(const json& result) {
    std::vector<ExtensionRuntimeAction> actions;
    for (const auto& entry : requiredProtocolList(result, "actions")) {
        actions.push_back({
            .id = decoding::string(decoding::requiredMember(entry, "id"), "id"),
            .title = decoding::string(decoding::requiredMember(entry, "title"), "title"),
            .subtitle = optionalText(entry, "subtitle"),
            .icon = optionalText(entry, "icon"),
            .shortcut = optionalText(entry, "shortcut"),
            .dismissesLauncher = decoding::optionalBoolean(entry, "dismissesLauncher"),
        });
    }
    return actions;
}

std::optional<std::string> decodeExtensionRunMessage(const json& result) {
    return optionalText(result, "message");
}

} // namespace kestrovane
