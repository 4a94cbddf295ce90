/*
 * Checks the plain values of tracking: status names, the JSON form of a saved package, its display
 * name, and equality and hashing. One helper builds the same package with a chosen name, so a
 * difference between two packages comes from the name or from what the test changes afterwards.
 * Encoding is compared as exact text and then read back, which fixes both the layout and the round
 * trip.
 */
#include "TrackingFeature/SavedTrackingPackage.hpp"
#include "TrackingFeature/TrackingValues.hpp"

#include "KestrovaneShared/Json/JsonDates.hpp"
#include "KestrovaneShared/Json/JsonDecoding.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace kestrovane {
namespace {

// The creation date has a half second, so a date cut to whole seconds would show up in the
// encoding and in the round trip.
SavedTrackingPackage package(std::optional<std::string> name) {
    return {.id = "correo-argentino:RR123456789AR",
            .provider = "correo-argentino",
            .trackingNumber = "RR123456789AR",
            .displayTrackingNumber = "RR-123456789-AR",
            .name = std::move(name),
            .createdAt = referenceDate + std::chrono::milliseconds(1500),
            .updatedAt = referenceDate + std::chrono::seconds(2)};
}

TEST(TrackingValuesTest, StatusReadsOnlyExactCaseNames) {
    EXPECT_EQ(trackingStatusNamed("found"), TrackingStatus::found);
    EXPECT_EQ(trackingStatusNamed("notFound"), TrackingStatus::notFound);
    // Case matters in both directions: neither a capital first letter nor a missing inner capital
    // is accepted.
    EXPECT_EQ(trackingStatusNamed("Found"), std::nullopt);
    EXPECT_EQ(trackingStatusNamed("notfound"), std::nullopt);
    EXPECT_EQ(name(TrackingStatus::notFound), "notFound");
}

TEST(TrackingValuesTest, PackageEncodesKeysInFieldOrderAndNameOnlyWhenPresent) {
    // Dates are written as seconds after referenceDate: 1500 ms becomes 1.5, and two seconds
    // become 2.0, still with a decimal point. An absent name leaves out its key instead of writing
    // null.
    EXPECT_EQ(
        encodedSavedTrackingPackage(package(std::nullopt)),
        R"({"id":"correo-argentino:RR123456789AR","provider":"correo-argentino","trackingNumber":"RR123456789AR",)"
        R"("displayTrackingNumber":"RR-123456789-AR","createdAt":1.5,"updatedAt":2.0})");
    // The second name holds an accented letter and a slash, which must come back unchanged.
    for (const auto& name : {std::optional<std::string>(), std::optional<std::string>("Mamá / libros")}) {
        const auto original = package(name);
        EXPECT_EQ(decodedSavedTrackingPackage(nlohmann::json::parse(encodedSavedTrackingPackage(original))), original);
    }
}

TEST(TrackingValuesTest, PackageWithoutCreationDateFailsToRead) {
    auto object = nlohmann::json::parse(encodedSavedTrackingPackage(package("x")));
    object.erase("createdAt");
    EXPECT_THROW(static_cast<void>(decodedSavedTrackingPackage(object)), JsonDecodingError);
    // A key that is present with the wrong type must fail in the same way as a missing key.
    object["createdAt"] = "yesterday";
    EXPECT_THROW(static_cast<void>(decodedSavedTrackingPackage(object)), JsonDecodingError);
}

TEST(TrackingValuesTest, DisplayNameFallsBackToNumber) {
    // A name of only spaces counts as no name, so the display number is shown; a real name is
    // shown without its outer white space.
    EXPECT_EQ(package("   ").displayName(), "RR-123456789-AR");
    EXPECT_EQ(package(std::nullopt).displayName(), "RR-123456789-AR");
    EXPECT_EQ(package(" libros \n").displayName(), "libros");
}

TEST(TrackingValuesTest, EqualityTakesEveryFieldIntoAccount) {
    auto later = package(std::nullopt);
    // Only the update date differs, which is enough to make the packages unequal.
    later.updatedAt += std::chrono::seconds(1);
    EXPECT_NE(later, package(std::nullopt));
    EXPECT_EQ(std::hash<SavedTrackingPackage>{}(package("a")), std::hash<SavedTrackingPackage>{}(package("a")));
    const TrackingItemSnapshot item{package("a"), TrackingSnapshot{}};
    // The hash is taken from a copy, so it has to depend on the contents and not on the object's
    // address.
    EXPECT_EQ(std::hash<TrackingItemSnapshot>{}(item), std::hash<TrackingItemSnapshot>{}(TrackingItemSnapshot(item)));
    TrackingSnapshot absent;
    TrackingSnapshot empty;
    // An empty status text is still a value, so it must not compare equal to an absent one.
    empty.latestStatus = "";
    EXPECT_NE(absent, empty);
}

} // namespace
} // namespace kestrovane
