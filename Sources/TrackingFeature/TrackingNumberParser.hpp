#pragma once

#include "TrackingFeature/TrackingValues.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Recognises Correo Argentino parcel numbers in text. Pure and cheap enough to
// run on every keystroke; every pattern search is bounded in time, and a search
// that runs out of time counts as no match.
namespace kestrovane::TrackingNumberParser {

// Launcher text: a number after a command phrase, or an international number
// (also inside a carrier link); national numbers need the command phrase.
[[nodiscard]] std::optional<TrackingQuery> request(std::string_view text);
// A bare number or carrier link of any valid form.
[[nodiscard]] std::optional<TrackingQuery> requestForTrackingNumber(std::string_view text);

// Trimmed, upper-cased, letters, marks and numbers only.
[[nodiscard]] std::string normalizedTrackingNumber(std::string_view text);
[[nodiscard]] std::string digits(std::string_view text);
// The leading letters, "RD" when the text does not start with one.
[[nodiscard]] std::string letterPrefix(std::string_view text);
[[nodiscard]] std::string trackingPageURL(std::string_view trackingNumber);
[[nodiscard]] std::string displayTrackingNumber(std::string_view text);
[[nodiscard]] std::string requestKey(std::string_view text);
[[nodiscard]] bool isValidTrackingNumber(std::string_view normalized);
[[nodiscard]] bool isInternationalTrackingNumber(std::string_view normalized);

[[nodiscard]] std::optional<std::string> trackingNumberFromCarrierURL(std::string_view text);
[[nodiscard]] std::optional<std::string> candidateTrackingNumber(std::string_view text);
[[nodiscard]] std::optional<std::string> commandTrackingNumber(std::string_view text);
// The first capture group of every match, the pattern applied case-insensitively.
[[nodiscard]] std::vector<std::string> regexCaptures(std::string_view pattern, std::string_view text);

} // namespace kestrovane::TrackingNumberParser
