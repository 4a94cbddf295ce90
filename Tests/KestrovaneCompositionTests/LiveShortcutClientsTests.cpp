/*
 * Checks that a change to the defaults reaches an observer through the main executor, in a later
 * turn, and no longer once the observer is removed.
 */
#include "KestrovaneComposition/Shortcuts/LiveShortcutClients.hpp"

#include "KestrovaneShared/Defaults/InMemoryUserDefaultsStore.hpp"
#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;

TEST(LiveShortcutClientsTests, DefaultsChangesReachObserversInALaterTurnUntilRemoved) {
    FakeClock clock;
    ManualExecutor main(clock);
    InMemoryUserDefaultsStore defaults;
    auto observation = LiveShortcutClients::defaultsObservation(defaults, main);
    int calls = 0;
    const auto token = observation.observeChanges([&] { ++calls; });

    defaults.setBool("anything", true);
    EXPECT_EQ(calls, 0) << "delivered later, not inside the change";
    main.runUntilIdle();
    EXPECT_EQ(calls, 1);

    // The second change is made after removal, so even with the executor run again the count stays
    // at 1.
    observation.removeObserver(token);
    defaults.setBool("anything", false);
    main.runUntilIdle();
    EXPECT_EQ(calls, 1);
}
