/*
 * Converts a compatibility report to and from a JSON object and computes its hash. The encoder and
 * decoder share eight key names, five of them required on reading and three optional, so a key has
 * to be renamed in both places at once. The hash mixes the same eight fields, and the status is
 * carried as plain text without being checked against a list.
 */
#include "StoreFeature/StoreExtensionCompatibilityReport.hpp"

#include "StoreFeature/StoreRecordCoding.hpp"

namespace kestrovane {

using namespace store_coding;

nlohmann::json encodedJson(const StoreExtensionCompatibilityReport& report) {
    nlohmann::json object = {{"status", report.status},
                             {"summary", report.summary},
                             {"nativeUISurfaces", report.nativeUISurfaces},
                             {"requiredAdapters", report.requiredAdapters},
                             {"blockers", report.blockers}};
    putOptional(object, "nativeRuntimeID", report.nativeRuntimeID);
    putOptional(object, "nativeRuntimeName", report.nativeRuntimeName);
    putOptional(object, "nativeRuntimeCommandIDs", report.nativeRuntimeCommandIDs);
    return object;
}

// The designated initializers have to follow the order in which the struct declares its fields, or
// the code does not compile. They are also evaluated in that order, so status is read first.
StoreExtensionCompatibilityReport decodedStoreExtensionCompatibilityReport(const nlohmann::json& object) {
    return {
        .status = requiredString(object, "status"),
        .summary = requiredString(object, "summary"),
        .nativeUISurfaces = requiredStrings(object, "nativeUISurfaces"),
        .requiredAdapters = requiredStrings(object, "requiredAdapters"),
        .blockers = requiredStrings(object, "blockers"),
        .nativeRuntimeID = optionalString(object, "nativeRuntimeID"),
        .nativeRuntimeName = optionalString(object, "nativeRuntimeName"),
        .nativeRuntimeCommandIDs = optionalStrings(object, "nativeRuntimeCommandIDs"),
    };
}

} // namespace kestrovane

std::size_t std::hash<kestrovane::StoreExtensionCompatibilityReport>::operator()(
    const kestrovane::StoreExtensionCompatibilityReport& value) const noexcept {
    // Reports that compare equal must hash equal, so mix in nothing but fields that the defaulted
    // equality also compares.
    return kestrovane::hashing::of(value.status, value.summary, value.nativeUISurfaces, value.requiredAdapters,
                                   value.blockers, value.nativeRuntimeID, value.nativeRuntimeName,
                                   value.nativeRuntimeCommandIDs);
}
