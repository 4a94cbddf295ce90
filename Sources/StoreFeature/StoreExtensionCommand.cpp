/*
 * Converts extension commands, their analysis and their runtime descriptors to JSON and back, and
 * hashes them. A command's encoder and decoder call those of its nested values, so a record is
 * written and read as one tree. The key names are the contract between the two directions: a key
 * changed in an encoder must change in its decoder too. Fields are either required or optional,
 * and the optional ones are absent from the JSON when unset.
 */
#include "StoreFeature/StoreExtensionCommand.hpp"

#include "StoreFeature/StoreRecordCoding.hpp"

namespace kestrovane {

using namespace store_coding;

nlohmann::json encodedJson(const ExtensionRuntimeDescriptor& descriptor) {
    // nlohmann::json turns a braced list of pairs whose first items are strings into an object, so
    // these become four keys.
    return {{"runtimeID", descriptor.runtimeID},
            {"runtimeName", descriptor.runtimeName},
            {"status", descriptor.status},
            {"summary", descriptor.summary}};
}

nlohmann::json encodedJson(const StoreExtensionCommandAnalysis& analysis) {
    // These fields are written even when their lists are empty, because the decoder reads them as
    // required.
    nlohmann::json object = {{"nativeSurface", analysis.nativeSurface},
                             {"providerUIComponents", analysis.providerUIComponents},
                             {"providerActions", analysis.providerActions},
                             {"requiredAdapters", analysis.requiredAdapters},
                             {"blockers", analysis.blockers}};
    putOptional(object, "entrypoint", analysis.entrypoint);
    // The key is left out when there is no static action, which the decoder accepts as optional.
    if (analysis.staticAction) {
        object["staticAction"] = encodedJson(*analysis.staticAction);
    }
    return object;
}

nlohmann::json encodedJson(const StoreExtensionCommand& command) {
    // encodedJson is overloaded, so its bare name cannot be passed to jsonArray; this generic
    // lambda picks the overload by element type.
    const auto encodeElement = [](const auto& element) { return encodedJson(element); };
    nlohmann::json object = {{"name", command.name},
                             {"title", command.title},
                             {"description", command.description},
                             {"mode", command.mode},
                             {"keywords", command.keywords},
                             {"preferences", jsonArray(command.preferences, encodeElement)},
                             {"analysis", encodedJson(command.analysis)}};
    putOptional(object, "subtitle", command.subtitle);
    putOptional(object, "iconPath", command.iconPath);
    // A present but empty list still writes "arguments" as an empty array, which keeps it distinct
    // from a command with no list, where the key is missing.
    if (command.arguments) {
        object["arguments"] = jsonArray(*command.arguments, encodeElement);
    }
    if (command.nativeRuntime) {
        object["nativeRuntime"] = encodedJson(*command.nativeRuntime);
    }
    return object;
}

ExtensionRuntimeDescriptor decodedExtensionRuntimeDescriptor(const nlohmann::json& object) {
    return {
        .runtimeID = requiredString(object, "runtimeID"),
        .runtimeName = requiredString(object, "runtimeName"),
        .status = requiredString(object, "status"),
        .summary = requiredString(object, "summary"),
    };
}

// Of the seven fields, entrypoint and staticAction may be missing. A new field belongs in the
// optional group if records written before it must still load.
StoreExtensionCommandAnalysis decodedStoreExtensionCommandAnalysis(const nlohmann::json& object) {
    return {
        .entrypoint = optionalString(object, "entrypoint"),
        .nativeSurface = requiredString(object, "nativeSurface"),
        .providerUIComponents = requiredStrings(object, "providerUIComponents"),
        .providerActions = requiredStrings(object, "providerActions"),
        .requiredAdapters = requiredStrings(object, "requiredAdapters"),
        .blockers = requiredStrings(object, "blockers"),
        .staticAction = optionalObject(object, "staticAction", decodedStoreExtensionStaticAction),
    };
}

// Designated initializers are evaluated in the order written, so fields are read from name down to
// nativeRuntime, and the first one that cannot be read decides the error. The analysis is a
// required nested object; nativeRuntime is an optional one.
StoreExtensionCommand decodedStoreExtensionCommand(const nlohmann::json& object) {
    return {
        .name = requiredString(object, "name"),
        .title = requiredString(object, "title"),
        .subtitle = optionalString(object, "subtitle"),
        .description = requiredString(object, "description"),
        .mode = requiredString(object, "mode"),
        .keywords = requiredStrings(object, "keywords"),
        .iconPath = optionalString(object, "iconPath"),
        .preferences = requiredList(object, "preferences", decodedStoreExtensionPreference),
        .arguments = optionalList(object, "arguments", decodedStoreExtensionArgument),
        .analysis = decodedStoreExtensionCommandAnalysis(decoding::requiredMember(object, "analysis")),
        .nativeRuntime = optionalObject(object, "nativeRuntime", decodedExtensionRuntimeDescriptor),
    };
}

} // namespace kestrovane

// Covers the same four fields the encoder writes. Values that compare equal must hash equal, so a
// field ignored by equality must not be added here.
std::size_t std::hash<kestrovane::ExtensionRuntimeDescriptor>::operator()(
    const kestrovane::ExtensionRuntimeDescriptor& value) const noexcept {
    return kestrovane::hashing::of(value.runtimeID, value.runtimeName, value.status, value.summary);
}

// Marked noexcept, like the other two, so an exception while hashing would end the program.
std::size_t std::hash<kestrovane::StoreExtensionCommandAnalysis>::operator()(
    const kestrovane::StoreExtensionCommandAnalysis& value) const noexcept {
    return kestrovane::hashing::of(value.entrypoint, value.nativeSurface, value.providerUIComponents,
                                   value.providerActions, value.requiredAdapters, value.blockers, value.staticAction);
}

// Takes in the eleven encoded fields, nested lists and analysis included, so the cost grows with
// the size of the command.
std::size_t std::hash<kestrovane::StoreExtensionCommand>::operator()(
    const kestrovane::StoreExtensionCommand& value) const noexcept {
    return kestrovane::hashing::of(value.name, value.title, value.subtitle, value.description, value.mode,
                                   value.keywords, value.iconPath, value.preferences, value.arguments, value.analysis,
                                   value.nativeRuntime);
}
