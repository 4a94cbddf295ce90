/*
 * Converts the start configuration of an imported command to a JSON object and back. The two
 * functions mirror each other: a key written by one is read under the same name by the other, so a
 * renamed or added member must change in both. Optional members go through the optional helpers,
 * and the default launch type is supplied while decoding.
 */
#include "StoreFeature/JavaScript/GenericJSRuntimeConfiguration.hpp"

#include "StoreFeature/StoreRecordCoding.hpp"

#include <nlohmann/json.hpp>

namespace kestrovane {

using namespace store_coding;

nlohmann::json encodeGenericJSRuntimeConfiguration(const GenericJSRuntimeConfiguration& configuration) {
    // Each inner pair starts with a string, so nlohmann::json builds an object here, not an array.
    // These five are the members that decoding requires.
    nlohmann::json object{{"preferencesPath", configuration.preferencesPath},
                          {"storagePath", configuration.storagePath},
                          {"assetsPath", configuration.assetsPath},
                          {"booleanPreferenceKeys", configuration.booleanPreferenceKeys},
                          {"commandMode", configuration.commandMode}};
    putOptional(object, "openExecutablePath", configuration.openExecutablePath);
    putOptional(object, "clipboardReadExecutablePath", configuration.clipboardReadExecutablePath);
    putOptional(object, "clipboardReadArguments", configuration.clipboardReadArguments);
    // An empty map is left out, and the absent member reads as an empty map again, so the
    // configuration survives the round trip unchanged.
    if (!configuration.clipboardReadEnvironment.empty()) {
        object["clipboardReadEnvironment"] = configuration.clipboardReadEnvironment;
    }
    object["arguments"] = configuration.arguments;
    object["launchType"] = configuration.launchType;
    putOptional(object, "launchContext", configuration.launchContext);
    putOptional(object, "commandName", configuration.commandName);
    putOptional(object, "extensionName", configuration.extensionName);
    putOptional(object, "ownerOrAuthorName", configuration.ownerOrAuthorName);
    return object;
}

GenericJSRuntimeConfiguration decodeGenericJSRuntimeConfiguration(const nlohmann::json& value) {
    // Designated initialisers must follow the declaration order of the struct. The launch type
    // falls back to the user-initiated one, so a document without that member still decodes.
    return GenericJSRuntimeConfiguration{
        .preferencesPath = requiredString(value, "preferencesPath"),
        .storagePath = requiredString(value, "storagePath"),
        .assetsPath = requiredString(value, "assetsPath"),
        .booleanPreferenceKeys = requiredStrings(value, "booleanPreferenceKeys"),
        .commandMode = requiredString(value, "commandMode"),
        .openExecutablePath = optionalString(value, "openExecutablePath"),
        .clipboardReadExecutablePath = optionalString(value, "clipboardReadExecutablePath"),
        .clipboardReadArguments = optionalStrings(value, "clipboardReadArguments"),
        .clipboardReadEnvironment = textsByName(value, "clipboardReadEnvironment"),
        .arguments = textsByName(value, "arguments"),
        .launchType = optionalString(value, "launchType").value_or(GenericJSRuntimeConfiguration::userInitiatedLaunch),
        .launchContext = optionalString(value, "launchContext"),
        .commandName = optionalString(value, "commandName"),
        .extensionName = optionalString(value, "extensionName"),
        .ownerOrAuthorName = optionalString(value, "ownerOrAuthorName"),
    };
}

} // namespace kestrovane
