/*
 * Checks that callbacks bound through a weak factory reach their owner while it lives and do
 * nothing afterwards. Callbacks are posted to the manual executor, so a test can destroy the owner
 * between posting and running.
 */
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace kestrovane;

namespace {

// An owner with its own factory. Its entries go to a log outside it, which can still be read once
// the owner is gone.
struct Recorder {
    explicit Recorder(std::vector<std::string>& log) : log(log) {}
    void record(const std::string& entry) { log.push_back(entry); }

    std::vector<std::string>& log;
    // Declared last, so it is destroyed first, before the other members go.
    WeakReferenceFactory<Recorder> weakFactory{*this};
};

struct WeakReferenceFixture : ::testing::Test {
    FakeClock clock;
    ManualExecutor main{clock};
    std::vector<std::string> log;
};

} // namespace

TEST_F(WeakReferenceFixture, PostedCompletionReachesItsOwnerOnlyWhileItLives) {
    struct Case {
        const char* name;
        bool ownerDiesFirst;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"owner alive", false, {"argument", "bound", "lambda"}},
        {"owner died", true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // Held in an optional so that reset can end its life at a chosen moment.
        auto owner = std::make_optional<Recorder>(log);
        // The three posts cover an argument given at the call, one bound in advance, and a lambda
        // that receives the owner.
        main.post([record = owner->weakFactory.bind(&Recorder::record)] { record(std::string("argument")); });
        main.post(owner->weakFactory.bind(&Recorder::record, std::string("bound")));
        main.post(owner->weakFactory.bind([](Recorder& self) { self.record("lambda"); }));
        if (c.ownerDiesFirst) {
            // The callbacks are still queued here, so all three must find their owner gone.
            owner.reset();
        }
        main.runUntilIdle();
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(WeakReferenceFixture, WeakReferenceIsNullOnceTheOwnerIsDestroyed) {
    auto owner = std::make_optional<Recorder>(log);
    const auto reference = owner->weakFactory.reference();
    EXPECT_EQ(reference.get(), &*owner);
    owner.reset();
    EXPECT_EQ(reference.get(), nullptr);
    EXPECT_EQ(WeakReference<Recorder>().get(), nullptr);
}
