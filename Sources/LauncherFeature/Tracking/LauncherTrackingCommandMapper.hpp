#pragma once

#include "KestrovaneCommandKit/LauncherAction.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "TrackingFeature/TrackingValues.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Parcels as launcher commands, and the palette actions of those commands. The
// resolvers answer nothing for a command without tracking content.
namespace kestrovane::LauncherTrackingCommandMapper {

using Actions = std::vector<LauncherAction>;
// The carrier's tracking page of a number.
using CarrierPage = std::function<std::string(std::string_view trackingNumber)>;
using SavedPackageLookup = std::function<std::optional<SavedTrackingPackage>(std::string_view trackingNumber)>;

// "Correo Argentino" titles a typed number; saved parcels rank behind it.
inline constexpr std::string_view typedTitle = "Correo Argentino";
inline constexpr std::string_view savedCommandIDPrefix = "saved-tracking:";

[[nodiscard]] LauncherCommand command(const TrackingItemSnapshot& item);

// Return on the command: its details, or the carrier's page once they are open.
[[nodiscard]] std::optional<Actions> defaultActions(const LauncherCommand& command,
                                                    const std::optional<std::string>& openedTrackingNumber,
                                                    const CarrierPage& carrierPage);

// Copy, save or rename and remove, copy the status, open the carrier's page.
[[nodiscard]] std::optional<Actions> contextualActions(const LauncherCommand& command,
                                                       const SavedPackageLookup& savedPackage,
                                                       const CarrierPage& carrierPage);

// "Open Correo Argentino": the carrier's page of the number; closes the launcher.
[[nodiscard]] LauncherAction openCarrierAction(const std::string& trackingNumber, const CarrierPage& carrierPage);

} // namespace kestrovane::LauncherTrackingCommandMapper
