#pragma once

#include "KestrovaneCommandKit/CommandFormDocument.hpp"
#include "KestrovaneCommandKit/CommandRequests.hpp"
#include "StoreFeature/Import/RaycastImportMetadataFiles.hpp"

namespace kestrovane {

struct StoreExtensionPreference;

// How imported preferences become form fields in the launcher, and what a
// submitted form gives back.
namespace RaycastPreferenceForms {

// The field of `preference`, starting at its stored value, else its default,
// else "false" for a checkbox and "" for any other.
[[nodiscard]] CommandFormField field(const StoreExtensionPreference& preference, const RaycastPreferenceValues& stored);

// The values a request submits: its "formValuesJSON" (else "preferenceValuesJSON")
// object, texts as they are and true, false and numbers as their text; when
// neither is a readable object, its "preference."-prefixed context entries.
[[nodiscard]] RaycastPreferenceValues submission(const ExtensionRuntimeRequest& request);

} // namespace RaycastPreferenceForms

} // namespace kestrovane
