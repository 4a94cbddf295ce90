/*
 * Covers a callable that runs one time: it accepts move-only captures, becomes empty when moved
 * from or run, and ends the process on a second run.
 */
#include "KestrovaneShared/Callables/OnceCallable.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace kestrovane;

TEST(OnceCallableTests, RunsMoveOnlyCapturesAndIsEmptyAfterwards) {
    OnceCallable<int(int)> add = [base = std::make_unique<int>(40)](int value) { return *base + value; };
    ASSERT_TRUE(add);
    auto moved = std::move(add);
    EXPECT_FALSE(add);
    EXPECT_EQ(moved(2), 42);
    EXPECT_FALSE(moved);
}

TEST(OnceCallableTests, EmptyFunctionsStayEmpty) {
    // An empty std::function must not be wrapped as a callable target, or the emptiness would show
    // only when it is called.
    EXPECT_FALSE(OnceCallable<void()>(std::function<void()>{}));
    EXPECT_FALSE(OnceCallable<void()>(static_cast<void (*)()>(nullptr)));
    EXPECT_FALSE(OnceCallable<void()>(nullptr));
    EXPECT_TRUE(OnceCallable<void()>(std::function<void()>([] {})));
}

TEST(OnceCallableTests, RunningTheTargetMayDestroyItsHolder) {
    auto holder = std::make_unique<OnceCallable<void()>>();
    bool ran = false;
    *holder = [&] {
        // Destroys the callable during its own call. The write to ran after it works only if the
        // running target outlives its holder.
        holder.reset();
        ran = true;
    };
    (*holder)();
    EXPECT_TRUE(ran);
    EXPECT_EQ(holder, nullptr);
}

TEST(OnceCallableDeathTest, RunningTwiceTerminates) {
    OnceCallable<void()> completion = [] {};
    completion();
    EXPECT_DEATH(completion(), "");
}
