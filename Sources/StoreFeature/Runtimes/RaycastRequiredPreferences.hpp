#pragma once

#include "StoreFeature/Import/RaycastImportMetadataFiles.hpp"
#include "StoreFeature/StoreInstalledExtension.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// The required preferences a command runs with that have no value yet, whatever
// their names: the extension's, then the command's own, first of a name only. A
// stored value counts once it is not blank; where none is stored, the declared
// default does.
namespace RaycastRequiredPreferences {

// The action of the row that stands for a command while it waits for its
// preferences: it runs at once, whatever the command's mode, to ask for them.
inline constexpr std::string_view askAction = "ask-required-preferences";

[[nodiscard]] std::vector<StoreExtensionPreference> missing(const StoreInstalledExtension& extension,
                                                            const StoreExtensionCommand& command,
                                                            const RaycastPreferenceValues& stored);

// "Exchange Rate and Decimals"
[[nodiscard]] std::string titles(const std::vector<StoreExtensionPreference>& preferences);

} // namespace RaycastRequiredPreferences

} // namespace kestrovane
