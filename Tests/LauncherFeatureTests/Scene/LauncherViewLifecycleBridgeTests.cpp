/*
 * Drives the two bridges directly, with no real view behind them. The lifecycle tests go through
 * one fixture whose owners append a line to a shared log when they are registered, focused or
 * released, so each expectation is the exact order of those calls. Work the bridge defers waits in
 * a manual executor until a test runs it, which separates the completion of a dismissal from the
 * releases made inside the dismissal call.
 */
#include "LauncherFeature/Scene/LauncherViewLifecycleBridge.hpp"

#include "LauncherFeature/Scene/LauncherViewKeyBridge.hpp"
#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace kestrovane;
using BridgePhase = LauncherViewLifecycleBridge::Phase;
using FocusOwnerID = LauncherViewLifecycleBridge::FocusOwnerID;

namespace {

// The handler accepts only Cancel, so the false for Copy is the handler's own answer, while the
// false before installing and after removing comes from the bridge having nobody to ask.
TEST(LauncherViewKeyBridgeTests, AnswersWithTheInstalledHandlerOrFalse) {
    LauncherViewKeyBridge bridge;
    const LauncherKeyIntent cancel = LauncherKeyIntents::Cancel{};
    EXPECT_FALSE(bridge.handle(cancel));
    bridge.installHandler(
        [](const LauncherKeyIntent& intent) { return std::holds_alternative<LauncherKeyIntents::Cancel>(intent); });
    EXPECT_TRUE(bridge.handle(cancel));
    EXPECT_FALSE(bridge.handle(LauncherKeyIntents::Copy{}));
    bridge.removeHandler();
    EXPECT_FALSE(bridge.handle(cancel));
}

// Owners named by the test; each records what the bridge asks of it.
struct BridgeFixture {
    // Before the handles: dropping them at the end may still refocus an owner.
    std::vector<std::string> events;
    // Clock, executor and bridge are each built from the one before, so this order matters.
    // Members are destroyed in reverse, so the handles go first, while the bridge and the log
    // still exist.
    FakeClock clock;
    ManualExecutor executor{clock};
    LauncherViewLifecycleBridge bridge{executor};
    // An id stays here after its owner is dropped, so adding the same name again re-registers the
    // same owner instead of creating a second one.
    std::map<std::string, FocusOwnerID> ids;
    std::map<std::string, SignalConnection> handles;

    // Registers the owner and then logs the phase the bridge reported. A callback made during
    // registration would therefore appear in the log before the "registered" line.
    void add(const std::string& name, bool focusable = true, std::function<void()> onRelease = {}) {
        const auto id = ids.try_emplace(name, FocusOwnerID::make()).first->second;
        // A non-focusable owner is registered with an empty function, which the bridge has to
        // recognise and pass over.
        auto focus = focusable ? std::function<void()>([this, name] { events.push_back(name + " focus"); })
                               : std::function<void()>();
        // Both callbacks capture this, so the fixture must stay where it is while owners are
        // registered. The optional extra step runs after the release is logged and may change the
        // registrations.
        auto registration = bridge.registerFocusOwner(id, std::move(focus), [this, name, onRelease] {
            events.push_back(name + " release");
            if (onRelease) {
                onRelease();
            }
        });
        events.push_back(name + (registration.isPresented ? " registered presented" : " registered dismissing"));
        // The handle stored earlier under this name is replaced only once the new registration
        // exists.
        handles[name] = std::move(registration.handle);
    }
    // Destroying the handle is what unregisters the owner. A name without a handle is ignored.
    void drop(const std::string& name) { handles.erase(name); }
    void dismiss() {
        bridge.prepareForDismissal([this] { events.push_back("completed"); });
    }
};

// The whole log is compared, so a missing, extra or misplaced call fails the case.
TEST(LauncherViewLifecycleBridgeTests, FocusGoesToTheLatestOwnerAndEveryOwnerReleasesOnDismissal) {
    struct Case {
        const char* name;
        std::function<void(BridgeFixture&)> steps;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"no owner: presenting only changes the phase",
         [](auto& f) {
             f.dismiss();
             f.executor.runUntilIdle();
             f.bridge.presented();
         },
         {"completed"}},
        {"the later of two owners takes focus synchronously",
         [](auto& f) {
             // Neither registration moves focus, although both report a presented phase. The
             // single focus line comes from presented().
             f.add("field");
             f.add("palette");
             f.bridge.presented();
         },
         {"field registered presented", "palette registered presented", "palette focus"}},
        {"an owner without focus closure is never focused but still released",
         [](auto& f) {
             // The top owner cannot take focus, so it falls to the one beneath. Releases follow
             // the order of registration and include the list. No "completed" line appears because
             // the executor is never run.
             f.add("field");
             f.add("list", false);
             f.bridge.presented();
             f.dismiss();
         },
         {"field registered presented", "list registered presented", "field focus", "field release", "list release"}},
        {"dropping the top owner while presented refocuses the other at once",
         [](auto& f) {
             // The bridge starts out presented, so dropping the top owner moves focus without a
             // call to presented().
             f.add("field");
             f.add("palette");
             f.drop("palette");
         },
         {"field registered presented", "palette registered presented", "field focus"}},
        {"unregistering by id refocuses like dropping the handle",
         [](auto& f) {
             f.add("field");
             f.add("palette");
             f.bridge.unregisterFocusOwner(f.ids.at("palette"));
             f.drop("palette"); // already gone: nothing more
         },
         {"field registered presented", "palette registered presented", "field focus"}},
        {"an unknown id changes nothing",
         [](auto& f) {
             // A newly made id belongs to no owner. Had the bridge reacted anyway, a focus line
             // for the field would follow.
             f.add("field");
             f.bridge.unregisterFocusOwner(FocusOwnerID::make());
         },
         {"field registered presented"}},
        {"unregistering while dismissing leaves focus alone",
         [](auto& f) {
             f.add("field");
             f.add("palette");
             // Both releases happen inside this call, so the palette is released before it is
             // dropped, and the drop then adds no focus line.
             f.dismiss();
             f.drop("palette");
         },
         {"field registered presented", "palette registered presented", "field release", "palette release"}},
        {"re-registering moves an owner to the top; its old handle no longer unregisters it",
         [](auto& f) {
             f.add("field");
             // Taking the handle out of the map keeps it alive past the second add, so it can be
             // disconnected while the newer registration is in force.
             auto old = std::move(f.handles.at("field"));
             f.add("palette");
             f.add("field");
             old.disconnect();
             f.bridge.presented();
         },
         {"field registered presented", "palette registered presented", "field registered presented", "field focus"}},
        {"registering between a dismissal and the next presentation reports dismissing",
         [](auto& f) {
             // The executor is not run, so the form registers while the dismissal is still
             // pending. It gets its focus from the next presented(), after which the palette
             // reports presented again.
             f.dismiss();
             f.add("form");
             f.bridge.presented();
             f.add("palette");
         },
         {"form registered dismissing", "form focus", "palette registered presented"}},
        {"a dropped owner is never called back",
         [](auto& f) {
             f.add("field");
             f.add("detail");
             f.bridge.presented();
             // Discards the registrations and the first focus, leaving only what the drop and the
             // dismissal cause.
             f.events.clear();
             f.drop("detail");
             f.dismiss();
         },
         {"field focus", "field release"}},
        {"an owner unregistered by an earlier release is not released",
         [](auto& f) {
             // The field is released first, and its callback unregisters the palette while the
             // bridge is still working through its owners. The bridge must notice that before it
             // reaches the palette.
             f.add("field", true, [&f] { f.drop("palette"); });
             f.add("palette");
             f.dismiss();
         },
         {"field registered presented", "palette registered presented", "field release"}},
    };
    for (const auto& c : cases) {
        BridgeFixture f;
        c.steps(f);
        // Compared while the fixture is still alive, so lines logged as its handles are torn down
        // do not count.
        EXPECT_EQ(f.events, c.events) << c.name;
    }
}

TEST(LauncherViewLifecycleBridgeTests, DismissalCompletesOnceOnALaterTurnAndPresentingEndsIt) {
    BridgeFixture f;
    f.add("field");
    f.events.clear();
    f.dismiss();
    EXPECT_EQ(f.bridge.phase(), BridgePhase::dismissing);
    // The owner is released within the call, but completion must wait for the executor.
    EXPECT_EQ(f.events, std::vector<std::string>{"field release"});
    f.executor.runUntilIdle();
    // The second run shows that the completion is not queued again.
    f.executor.runUntilIdle();
    EXPECT_EQ(f.events, (std::vector<std::string>{"field release", "completed"}));

    f.bridge.presented();
    EXPECT_EQ(f.bridge.phase(), BridgePhase::presented);
    EXPECT_EQ(f.events.back(), "field focus");
}

// The inner scope destroys the bridge, its executor and the clock while the handle lives on. There
// is no assertion: the test passes if the late disconnect returns normally.
TEST(LauncherViewLifecycleBridgeTests, HandlesOutlivingTheBridgeAreHarmless) {
    SignalConnection handle;
    {
        FakeClock clock;
        ManualExecutor executor{clock};
        LauncherViewLifecycleBridge bridge{executor};
        handle = bridge
                     .registerFocusOwner(
                         FocusOwnerID::make(), [] {}, [] {})
                     .handle;
    }
    handle.disconnect();
}

} // namespace
