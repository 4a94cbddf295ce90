/*
 * Builds the tracking clients over in-memory defaults and manual executors, then checks the saved
 * package's id, its storage key, number parsing and the form origin.
 */
#include "Platform/Tracking/TrackingPlatformFactory.hpp"

#include "KestrovaneShared/Defaults/InMemoryUserDefaultsStore.hpp"
#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

namespace kestrovane {
namespace {

TEST(TrackingPlatformFactoryTest, SavedPackagesLiveUnderTheVersionedKey) {
    FakeClock clock;
    ManualWorkerPool workers;
    ManualExecutor main(clock);
    InMemoryUserDefaultsStore defaults;
    const auto clients = TrackingPlatformFactory::makeClients(
        {.http = {}, .workers = workers, .main = main, .clock = clock, .formOrigin = "https://127.0.0.1"}, defaults);
    // The id comes from the typed number with spaces removed and letters upper-cased, so "rr 123
    // 456 789 ar" ends in "RR123456789AR". The hyphenated display form is not used for it.
    const auto saved = clients.saved.save("rr 123 456 789 ar", "RR-123456789-AR", std::nullopt);
    EXPECT_EQ(std::get<SavedTrackingPackage>(saved).id, "correo-argentino:RR123456789AR");
    EXPECT_TRUE(defaults.dataValue("Kestrovane.savedTrackings.v1").has_value());
    EXPECT_EQ(clients.lookup.request("RR123456789CN")->trackingNumber, "RR123456789CN");
    EXPECT_EQ(TrackingPlatformFactory::correoArgentinoFormOrigin(), "https://www.correoargentino.com.ar");
}

} // namespace
} // namespace kestrovane
