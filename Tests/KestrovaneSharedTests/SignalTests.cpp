/*
 * Checks that slots receive values only while their connection object lives, and that the set
 * helpers notify as intended.
 */
#include "KestrovaneShared/Signal.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace kestrovane;

TEST(SignalTests, DeliversToConnectedSlotsUntilTheirConnectionEnds) {
    Signal<int> signal;
    int sum = 0;
    auto kept = signal.connect([&](int value) { sum += value; });
    {
        // This connection ends with the block, so it adds 100 for the first emit only: 1 + 100 + 2
        // = 103.
        auto temporary = signal.connect([&](int value) { sum += 100 * value; });
        signal.emit(1);
    }
    signal.emit(2);
    EXPECT_EQ(sum, 103);
}

TEST(SignalTests, SlotMayDisconnectItselfWhileEmitting) {
    Signal<> signal;
    int calls = 0;
    // Declared first so that the slot can reach its own connection, which exists only once connect
    // returns.
    std::optional<SignalConnection> connection;
    connection = signal.connect([&] {
        ++calls;
        connection->disconnect();
    });
    signal.emit();
    signal.emit();
    EXPECT_EQ(calls, 1);
}

TEST(SignalTests, SetIfChangedNotifiesOnlyOnADifferentValue) {
    std::string stored = "a";
    int notifications = 0;
    const auto notify = [&] { ++notifications; };
    EXPECT_FALSE(setIfChanged(stored, std::string("a"), notify));
    EXPECT_TRUE(setIfChanged(stored, std::string("b"), notify));
    // Notifies although the value is the same, which brings the count to two.
    setAndNotify(stored, std::string("b"), notify);
    EXPECT_EQ(stored, "b");
    EXPECT_EQ(notifications, 2);
}
