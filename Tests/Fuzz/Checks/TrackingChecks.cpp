/*
 * Fuzz checks for tracking numbers and for the carrier's page parser. Arbitrary bytes go to the
 * readers, a refusal (no query, or a TrackingLookupError) is accepted, and a successful result is
 * held to promises that need no known answer, such as being normalised already or being in order.
 * A broken promise is reported through require.
 */
#include "FuzzChecks.hpp"

#include "TrackingFeature/CorreoArgentinoTrackingParser.hpp"
#include "TrackingFeature/TrackingLookupError.hpp"
#include "TrackingFeature/TrackingNumberParser.hpp"

namespace kestrovane::fuzz {
namespace {

// No query is a fine outcome; only a recognised number has promises to keep. Normalising it a
// second time must change nothing, and the id must follow from the number alone.
void requireValidQuery(const std::optional<TrackingQuery>& query) {
    if (!query) {
        return;
    }
    require(TrackingNumberParser::isValidTrackingNumber(query->trackingNumber), "a recognised number is valid");
    require(TrackingNumberParser::normalizedTrackingNumber(query->trackingNumber) == query->trackingNumber,
            "a recognised number comes normalised");
    require(query->id == "tracking:" + TrackingNumberParser::requestKey(query->trackingNumber),
            "a request is named by its number's key");
}

} // namespace

void checkTrackingNumber(Input input) {
    requireValidQuery(TrackingNumberParser::request(text(input)));
    requireValidQuery(TrackingNumberParser::requestForTrackingNumber(text(input)));
}

// The tracking number, a NUL, then the carrier's page.
void checkCarrierPage(Input input) {
    const auto parts = fields(input);
    const auto number = parts.size() > 1 ? parts[0] : std::string_view("RR123456785AR");
    // Cut from the whole text at the first NUL rather than taken from parts[1], so later NULs stay
    // in the page. After a 13-character number the page starts at offset 14. Without a NUL the
    // whole input is the page.
    const auto page = parts.size() > 1 ? text(input).substr(parts[0].size() + 1) : text(input);
    // A fixed time instead of the clock, so that the same bytes replay the same way.
    const WallTime now(std::chrono::hours(24 * 365 * 56));
    TrackingLookupResult result;
    try {
        result = CorreoArgentinoTrackingParser::parse(page, number, now);
    } catch (const TrackingLookupError&) {
        return;
    }
    require(result.trackingNumber == number && result.trackedAt == now, "the result names the number and the time");
    // Checked both ways: found without events fails, and so do events under another status.
    require((result.status == TrackingStatus::found) == !result.events.empty(), "found exactly when there are events");
    // Newest first, events without a readable date last.
    std::optional<WallTime> previous;
    bool undatedSeen = false;
    // Days 5, 3, none pass. Days 3, 5 fail on the order, and none, 3 fails because undatedSeen is
    // already set when the dated event comes.
    for (const auto& event : result.events) {
        const auto date = CorreoArgentinoTrackingParser::parseDate(event.date);
        require(!date || !undatedSeen, "events without a date come after the dated ones");
        require(!date || !previous || *date <= *previous, "dated events come newest first");
        undatedSeen = undatedSeen || !date;
        previous = date ? date : previous;
    }
}

} // namespace kestrovane::fuzz
