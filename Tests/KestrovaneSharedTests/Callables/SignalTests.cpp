/*
 * Checks how a signal delivers to its slots and how long a connection lasts. A slot hears
 * emissions while its connection object lives, so the tests hold connections in scopes or
 * optionals to control when they end. The central test changes connections from inside a running
 * slot and compares that emission with the next. The last one covers the helpers that store a
 * value and notify.
 */
#include "KestrovaneShared/Callables/Signal.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace kestrovane;

TEST(SignalTests, DeliversToConnectedSlotsUntilTheirConnectionEnds) {
    Signal<int> signal;
    int sum = 0;
    auto kept = signal.connect([&](int value) { sum += value; });
    {
        // This slot hears only the first emission, because its connection ends with the scope: 1 +
        // 100 from emit(1), then 2 from emit(2), makes 103.
        auto temporary = signal.connect([&](int value) { sum += 100 * value; });
        signal.emit(1);
    }
    signal.emit(2);
    EXPECT_EQ(sum, 103);
}

TEST(SignalTests, SlotMayDisconnectItselfWhileEmitting) {
    Signal<> signal;
    int calls = 0;
    // An optional lets the slot refer to its own connection, which exists only once connect has
    // returned.
    std::optional<SignalConnection> connection;
    connection = signal.connect([&] {
        ++calls;
        connection->disconnect();
    });
    signal.emit();
    signal.emit();
    EXPECT_EQ(calls, 1);
}

TEST(SignalTests, ConnectionsChangedWhileEmittingTakeEffectAsDocumented) {
    // Slots "a", "b", "c" in connection order; "b" changes the connections during
    // the first emission.
    enum class Change { disconnectItself, disconnectLater, disconnectEarlier, connectNew };
    struct Case {
        // The lists give what is heard in the emission during which "b" makes the change, and in
        // the one after it.
        Change change;
        std::vector<std::string> firstEmission;
        std::vector<std::string> secondEmission;
    };
    const std::vector<Case> cases = {
        {Change::disconnectItself, {"a", "b", "c"}, {"a", "c"}},
        {Change::disconnectLater, {"a", "b"}, {"a", "b"}},
        {Change::disconnectEarlier, {"a", "b", "c"}, {"b", "c"}},
        {Change::connectNew, {"a", "b", "c"}, {"a", "b", "c", "new"}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(static_cast<int>(testCase.change));
        Signal<> signal;
        std::vector<std::string> heard;
        std::optional<SignalConnection> a;
        // Connections are held by name so that "b" can end a certain one. All are declared before
        // the slots that capture them by reference.
        std::optional<SignalConnection> b;
        std::optional<SignalConnection> c;
        std::optional<SignalConnection> added;
        bool changed = false;
        a = signal.connect([&] { heard.push_back("a"); });
        // The label lives only in the slot, so a slot destroyed while it runs
        // shows under the address sanitizer.
        b = signal.connect([&, label = std::make_shared<std::string>("b")] {
            // Makes the change in the first emission only. Otherwise connectNew would connect
            // again in the second one.
            if (!std::exchange(changed, true)) {
                switch (testCase.change) {
                case Change::disconnectItself:
                    b->disconnect();
                    break;
                case Change::disconnectLater:
                    // "c" has not had its turn yet, so it must already be silent in this emission.
                    c->disconnect();
                    break;
                case Change::disconnectEarlier:
                    // "a" was heard before "b" ran, so its absence shows only in the second
                    // emission.
                    a->disconnect();
                    break;
                case Change::connectNew:
                    // The new slot must not join the emission already running. It is heard from
                    // the next one on, after "c".
                    added = signal.connect([&] { heard.push_back("new"); });
                    break;
                }
            }
            // Reads the slot's own capture after the change, so the slot must stay alive even when
            // it has just disconnected itself.
            heard.push_back(*label);
        });
        c = signal.connect([&] { heard.push_back("c"); });

        signal.emit();
        EXPECT_EQ(heard, testCase.firstEmission);
        heard.clear();
        signal.emit();
        EXPECT_EQ(heard, testCase.secondEmission);
    }
}

TEST(SignalTests, EmittingDoesNotCopyTheSlots) {
    struct CountingSlot {
        std::shared_ptr<int> copies;
        explicit CountingSlot(std::shared_ptr<int> counter) : copies(std::move(counter)) {}
        // The counter is shared by all copies of the slot, so a copy made anywhere inside the
        // signal is counted. Moves are free.
        CountingSlot(const CountingSlot& other) : copies(other.copies) { ++*copies; }
        CountingSlot(CountingSlot&&) = default;
        void operator()(int) const {}
    };
    Signal<int> signal;
    auto copies = std::make_shared<int>(0);
    const auto connection = signal.connect(CountingSlot(copies));
    // Copies made while connecting are allowed. This baseline leaves only those made by emitting.
    const auto copiesWhenConnected = *copies;
    signal.emit(1);
    signal.emit(2);
    EXPECT_EQ(*copies, copiesWhenConnected);
}

TEST(SignalTests, SetIfChangedNotifiesOnlyOnADifferentValue) {
    std::string stored = "a";
    int notifications = 0;
    const auto notify = [&] { ++notifications; };
    EXPECT_FALSE(setIfChanged(stored, std::string("a"), notify));
    EXPECT_TRUE(setIfChanged(stored, std::string("b"), notify));
    // The value is already "b", yet this call notifies. With the one real change before it, that
    // makes 2.
    setAndNotify(stored, std::string("b"), notify);
    EXPECT_EQ(stored, "b");
    EXPECT_EQ(notifications, 2);
}
