#pragma once

#include "KestrovaneShared/Time/Clock.hpp"
#include "TrackingFeature/TrackingValues.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reads the carrier's result page (loose HTML, tables of four or six columns)
// into a lookup result, events newest first. Every pattern search is bounded in
// time; a page that makes one run out of time throws TrackingLookupError
// (invalidResponse) rather than reading as a page without events.
namespace kestrovane::CorreoArgentinoTrackingParser {

[[nodiscard]] TrackingLookupResult parse(std::string_view page, std::string_view trackingNumber, WallTime now);

[[nodiscard]] std::string decodeEntities(std::string_view text);
// The clean texts of the fragment's data cells, empty ones included.
[[nodiscard]] std::vector<std::string> cells(std::string_view html);
[[nodiscard]] std::optional<TrackingEvent> eventFromCells(const std::vector<std::string>& cells);
[[nodiscard]] std::optional<WallTime> parseDate(std::string_view text);
// "yyyy-MM-dd HH:mm" in Buenos Aires time.
[[nodiscard]] std::string formatDate(WallTime date);

} // namespace kestrovane::CorreoArgentinoTrackingParser
