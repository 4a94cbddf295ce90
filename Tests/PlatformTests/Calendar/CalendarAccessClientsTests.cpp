/*
 * Checks what the settings and the onboarding learn about calendar and location access, and the
 * calendar store on which that rests. The factory builds both clients over one service and one set
 * of effects, so a test changes a field of the fixture and compares what they say. The worker
 * answers immediately, but the service delivers on the main executor, so callbacks arrive after
 * `runUntilIdle`. The store tests work on a temporary folder, with recorded calls in place of a
 * file manager and the desktop's settings program.
 */
#include "Platform/Calendar/CalendarPlatformFactory.hpp"

#include "CalendarFeatureTests/CalendarTestSupport.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "Platform/Calendar/CalendarStore.hpp"
#include "Platform/Workspace/OpenerWatch.hpp"
#include "PlatformTests/Workspace/DesktopFakes.hpp"
#include "Support/ManualExecutor.hpp"
#include "Support/ScopedEnvironment.hpp"
#include "Support/TemporaryDirectory.hpp"
#include "WeatherFeature/LocationPermissionService.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace kestrovane {
namespace {

using namespace test;

// A store that answers at once, on the calling thread.
class ImmediateWorker final : public CalendarEventWorking {
public:
    // Read at the moment of the request, so a test can give two requests different answers.
    bool access = true;
    std::vector<CalendarInfo> calendars;

    void events(Time, Time, Time, std::int64_t, CalendarCommandStyle, CalendarQueryConfiguration,
                OnceCallable<void(std::vector<CalendarEventSnapshot>)> completion) override {
        completion({});
    }
    void availableCalendars(OnceCallable<void(std::vector<CalendarInfo>)> completion) override {
        completion(calendars);
    }
    void requestAccessIfNeeded(OnceCallable<void(bool)> completion) override { completion(access); }
};

// Its status changes only when a test assigns it. The change handler is dropped, so nobody is told
// of a new status and it has to be read again.
class FixedLocationManager final : public LocationManager {
public:
    LocationAuthorizationStatus status = LocationAuthorizationStatus::notDetermined;

    LocationAuthorizationStatus authorizationStatus() const override { return status; }
    void requestWhenInUseAuthorization() override {}
    void requestLocation() override {}
    void setAuthorizationChangeHandler(std::function<void()>) override {}
};

class CalendarAccessClientsTests : public ::testing::Test {
protected:
    CalendarAccessClientsTests() {
        auto manager = std::make_unique<FixedLocationManager>();
        // Kept before the manager moves into the service, so that tests can still set its status.
        // It does not own the manager and is valid as long as `location_` is.
        locationManager_ = manager.get();
        location_ = std::make_shared<LocationPermissionService>(main_, std::move(manager));
    }

    // `storeExists_` is looked up at each call, not when the client is made. Openings are recorded
    // by name, and the store's answer of no text means that nothing failed.
    CalendarAccessEffects effects() {
        return {.storeExists = [this] { return storeExists_; },
                .openStoreSettings =
                    [this](OnceCallable<void(std::optional<std::string>)> answer) {
                        opened_.push_back("store");
                        answer(std::nullopt);
                    },
                .openLocationSettings = [this] { opened_.push_back("location"); }};
    }

    // Clock, executor and worker come before the service, which is built from them and has to be
    // destroyed first.
    FakeClock clock_;
    ManualExecutor main_{clock_};
    std::shared_ptr<ImmediateWorker> worker_ = std::make_shared<ImmediateWorker>();
    std::shared_ptr<CalendarEventService> service_ = std::make_shared<CalendarEventService>(
        CalendarPreferencesClient{.load = [] { return CalendarPreferences{}; }, .save = {}}, worker_, main_);
    FixedLocationManager* locationManager_ = nullptr;
    std::shared_ptr<LocationPermissionService> location_;
    bool storeExists_ = true;
    std::vector<std::string> opened_;
};

} // namespace

// The same two clients are asked before and after the store disappears, so the status cannot be
// one remembered from their creation.
TEST_F(CalendarAccessClientsTests, AStoreThatExistsIsTheWholeCalendarAccess) {
    const auto settings = CalendarPlatformFactory::settingsClient(service_, effects());
    const auto onboarding = CalendarPlatformFactory::onboardingPermissions(service_, effects(), location_);
    EXPECT_EQ(settings.accessStatus(), SettingsCalendarAccessStatus::connected);
    EXPECT_EQ(onboarding.calendarStatus(), OnboardingPermissionStatus::authorized);
    storeExists_ = false;
    EXPECT_EQ(settings.accessStatus(), SettingsCalendarAccessStatus::unavailable);
    EXPECT_EQ(onboarding.calendarStatus(), OnboardingPermissionStatus::restricted);

    std::vector<bool> answers;
    // Changed between the two requests: the worker reads it during each call, so the answers are
    // false and then true, though both are delivered later. They come from the worker and not from
    // `storeExists_`, which is false by now.
    worker_->access = false;
    settings.requestAccess([&](bool granted) { answers.push_back(granted); });
    worker_->access = true;
    onboarding.requestCalendarAccess([&](bool granted) { answers.push_back(granted); });
    EXPECT_TRUE(answers.empty()) << "answers arrive on the main thread";
    main_.runUntilIdle();
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

TEST_F(CalendarAccessClientsTests, CalendarsBecomeDescriptorsFieldByField) {
    worker_->calendars = {
        {.id = "file:///c/a.ics", .title = "Work", .sourceTitle = "On This Computer", .color = {1, 0.5, 0, 1}}};
    std::vector<SettingsCalendarDescriptor> found;
    // The client is a temporary and gone before the answer arrives, so the pending request must
    // not depend on it.
    CalendarPlatformFactory::settingsClient(service_, effects()).availableCalendars([&](auto descriptors) {
        found = std::move(descriptors);
    });
    main_.runUntilIdle();
    const std::vector<SettingsCalendarDescriptor> expected = {
        {.id = "file:///c/a.ics", .title = "Work", .sourceTitle = "On This Computer", .color = {1, 0.5, 0, 1}}};
    EXPECT_EQ(found, expected);
}

// Five states of the service map to four of the onboarding: both kinds of authorization count as
// authorized. One client serves every case, so the status is read anew each time.
TEST_F(CalendarAccessClientsTests, LocationStatusFollowsTheLocationService) {
    const auto onboarding = CalendarPlatformFactory::onboardingPermissions(service_, effects(), location_);
    const std::vector<std::pair<LocationAuthorizationStatus, OnboardingPermissionStatus>> cases = {
        {LocationAuthorizationStatus::notDetermined, OnboardingPermissionStatus::notDetermined},
        {LocationAuthorizationStatus::restricted, OnboardingPermissionStatus::restricted},
        {LocationAuthorizationStatus::denied, OnboardingPermissionStatus::denied},
        {LocationAuthorizationStatus::authorizedAlways, OnboardingPermissionStatus::authorized},
        {LocationAuthorizationStatus::authorizedWhenInUse, OnboardingPermissionStatus::authorized},
    };
    for (const auto& [status, expected] : cases) {
        locationManager_->status = status;
        EXPECT_EQ(onboarding.locationStatus(), expected);
    }
}

// The settings' privacy page and the onboarding's calendar page both lead to the store, while
// location has a page of its own, hence store, location, store.
TEST_F(CalendarAccessClientsTests, SettingsPagesOpenWhereThisDesktopKeepsThem) {
    CalendarPlatformFactory::settingsClient(service_, effects()).openPrivacySettings([](std::optional<std::string>) {});
    const auto onboarding = CalendarPlatformFactory::onboardingPermissions(service_, effects(), location_);
    onboarding.openSystemSettings(OnboardingPermissionKind::location);
    onboarding.openSystemSettings(OnboardingPermissionKind::calendar);
    EXPECT_EQ(opened_, (std::vector<std::string>{"store", "location", "store"}));
}

TEST(CalendarStoreTests, TheFolderStoreExistsWithOneCalendarFileAndOpensItsFolderPrivately) {
    const TemporaryDirectory home;
    const CalendarStore store{.kind = CalendarStore::Kind::icsFolder, .icsFolder = home.path() / "Calendars"};
    FakeClock clock;
    ManualExecutor main(clock);
    ManualWorkerPool pool;
    RecordingWorkspace workspace;
    const OpenerWatch openers{workspace, main, pool, {}};
    bool settingsStart = true;
    std::vector<std::vector<std::string>> runs;
    // Stands in for starting a program: it records the command line, and `settingsStart` decides
    // whether the start succeeds.
    const DesktopProgramRunner run = [&](const std::vector<std::string>& arguments) {
        runs.push_back(arguments);
        return settingsStart;
    };
    std::vector<std::optional<std::string>> answers;
    // Runs the work left to the pool first and then what is waiting for the main executor, so the
    // answer has been recorded by the time this returns.
    const auto open = [&](const CalendarStore& opened) {
        opened.openSettings(openers, run, [&](std::optional<std::string> failure) { answers.push_back(failure); });
        pool.runAll();
        main.runUntilIdle();
    };
    EXPECT_FALSE(store.exists());
    // The folder does not exist yet; opening it creates it, as the `stat` below shows.
    open(store);
    struct stat info {};
    ASSERT_EQ(::stat(store.icsFolder.c_str(), &info), 0);
    // The mask drops the bits for the file type. What remains must be 0700, which gives access to
    // the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(workspace.calls, (std::vector<std::string>{"open " + store.icsFolder.string()}));
    // The temporary stream closes the file at the end of the statement, so `exists` finds it in
    // place.
    std::ofstream(store.icsFolder / "home.ics") << "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n";
    EXPECT_TRUE(store.exists());
    // The workspace is still asked, but the failure it reports must come back as the answer.
    workspace.openerFailure = "No file manager is installed to open folders.";
    open(store);

    // This kind of store counts as existing without any folder.
    const CalendarStore desktop{.kind = CalendarStore::Kind::evolutionDataServer, .icsFolder = {}};
    EXPECT_TRUE(desktop.exists());
    open(desktop);
    settingsStart = false;
    open(desktop);
    openLocationSettings(run);
    // Opening the desktop's store runs the settings program whether or not it starts, and the
    // location page adds the third run, which has no answer to give.
    EXPECT_EQ(runs, (std::vector<std::vector<std::string>>{{"gnome-control-center", "online-accounts"},
                                                           {"gnome-control-center", "online-accounts"},
                                                           {"gnome-control-center", "location"}}));
    // Both calls come from the folder store; the desktop's pages go through `run` instead.
    EXPECT_EQ(workspace.calls.size(), 2u);
    // One answer per call of `open`: the folder opened, the file manager missing, the accounts
    // page opened, and the settings program missing, with advice on what to do instead.
    EXPECT_EQ(answers, (std::vector<std::optional<std::string>>{
                           std::nullopt, "No file manager is installed to open folders.", std::nullopt,
                           "GNOME Settings is not installed to add calendar accounts; add them in your calendar "
                           "application."}));
}

TEST(CalendarStoreTests, TheFolderIsShownUnderTheHomeFolderAsTilde) {
    const TemporaryDirectory home;
    // The shortened path is worked out from `HOME`, so it has to point at the temporary folder
    // that the store's path begins with.
    const test::ScopedEnvironment homeVariable("HOME", home.path().string());
    const CalendarStore store{.kind = CalendarStore::Kind::icsFolder,
                              .icsFolder = home.path() / ".local/share/Kestrovane/Calendars"};
    EXPECT_EQ(store.icsFolderDisplayPath(), "~/.local/share/Kestrovane/Calendars/");
    const CalendarStore elsewhere{.kind = CalendarStore::Kind::icsFolder, .icsFolder = "/srv/calendars"};
    // A folder outside the home keeps its full path, and the closing slash is added in both cases.
    EXPECT_EQ(elsewhere.icsFolderDisplayPath(), "/srv/calendars/");
}

} // namespace kestrovane
