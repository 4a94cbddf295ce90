#include "StoreFeature/JavaScript/GenericJSRuntimeConfiguration.hpp"

#include "StoreFeature/StoreRecordCoding.hpp"

#include <nlohmann/json.hpp>

namespace kestrovane {

using namespace store_coding;

nlohmann::json encodeGenericJSRuntimeConfiguration(const GenericJSRuntimeConfiguration& configuration) {
    nlohmann::json object{{"preferencesPath", configuration.preferencesPath},
                          {"storagePath", configuration.storagePath},
                          {"assetsPath", configuration.assetsPath},
                          {"booleanPreferenceKeys", configuration.booleanPreferenceKeys},
                          {"commandMode", configuration.commandMode}};
    putOptional(object, "openExecutablePath", configuration.openExecutablePath);
    putOptional(object, "clipboardReadExecutablePath", configuration.clipboardReadExecutablePath);
    putOptional(object, "clipboardReadArguments", configuration.clipboardReadArguments);
    object["arguments"] = configuration.arguments;
    object["launchType"] = configuration.launchType;
    return object;
}

namespace {

std::map<std::string, std::string> arguments(const nlohmann::json& value) {
    std::map<std::string, std::string> read;
    if (const auto* object = decoding::optionalMember(value, "arguments")) {
        if (!object->is_object()) {
            throw JsonDecodingError(JsonDecodingError::Kind::typeMismatch, "arguments is not an object");
        }
        for (const auto& [name, text] : object->items()) {
            read.emplace(name, decoding::string(text, "arguments"));
        }
    }
    return read;
}

} // namespace

GenericJSRuntimeConfiguration decodeGenericJSRuntimeConfiguration(const nlohmann::json& value) {
    return GenericJSRuntimeConfiguration{
        .preferencesPath = requiredString(value, "preferencesPath"),
        .storagePath = requiredString(value, "storagePath"),
        .assetsPath = requiredString(value, "assetsPath"),
        .booleanPreferenceKeys = requiredStrings(value, "booleanPreferenceKeys"),
        .commandMode = requiredString(value, "commandMode"),
        .openExecutablePath = optionalString(value, "openExecutablePath"),
        .clipboardReadExecutablePath = optionalString(value, "clipboardReadExecutablePath"),
        .clipboardReadArguments = optionalStrings(value, "clipboardReadArguments"),
        .arguments = arguments(value),
        .launchType = optionalString(value, "launchType").value_or(GenericJSRuntimeConfiguration::userInitiatedLaunch),
    };
}

} // namespace kestrovane
