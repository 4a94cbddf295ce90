/*
 * Stages translations against a LauncherTranslationCoordinator by letting each test decide when,
 * and in what order, the translator answers. Activating a request may append an entry to
 * translator.calls; the test then settles that entry by its index with translate or fail and reads
 * the coordinator's state, its cache size and the count of notifications. Indexes run through the
 * whole test, so a request that is asked again gets a new index. Cancelling only marks the token
 * here, which lets a test still deliver an answer for a cancelled call and check that it is
 * ignored.
 */
#include "LauncherFeature/Translation/LauncherTranslationCoordinator.hpp"

#include "ControllableTranslator.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace kestrovane {
namespace {

using test::ControllableTranslator;
using test::translatedState;
using test::translationRequest;

const TranslationCommandState translating{TranslationCommandState::Translating{}};
const TranslationCommandState failed{TranslationCommandState::Failed{"Unable to translate"}};

// Members are built in declaration order, and that order matters: the executor needs the clock,
// the translator needs the executor, and the coordinator takes its function from the translator.
// The coordinator sits behind a pointer so that a test can replace it or destroy it early.
class LauncherTranslationCoordinatorTest : public ::testing::Test {
protected:
    explicit LauncherTranslationCoordinatorTest(std::size_t cacheLimit = 48)
        : coordinator(std::make_unique<LauncherTranslationCoordinator>(cacheLimit, translator.function())) {
        // The callback belongs to this coordinator object. A test that builds a new coordinator
        // must set it again if it wants notifications counted.
        coordinator->setOnActiveStateChange([this] { ++notifications; });
    }

    void activate(const TranslationQuery& request) { coordinator->setActiveRequest(request, true); }

    FakeClock clock;
    ManualExecutor main{clock};
    ControllableTranslator translator{main};
    std::unique_ptr<LauncherTranslationCoordinator> coordinator;
    int notifications = 0;
    const TranslationQuery hello = translationRequest("hello");
    const TranslationQuery world = translationRequest("world");
};

TEST_F(LauncherTranslationCoordinatorTest, ReusesAFinishedTranslationWithoutAskingAgain) {
    activate(hello);
    EXPECT_EQ(coordinator->state(hello), translating);
    translator.translate(0, "hola");
    EXPECT_EQ(notifications, 1);

    // The entry is already finished, so activating it again starts no call and sends no second
    // notification.
    activate(hello);
    EXPECT_EQ(translator.calls.size(), 1u);
    EXPECT_EQ(coordinator->state(hello), translatedState(hello, "hola"));
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(coordinator->state(std::nullopt), std::nullopt);
}

TEST_F(LauncherTranslationCoordinatorTest, SwitchingRequestsCancelsTheReplacedTranslationAndKeepsItsEntry) {
    activate(hello);
    activate(world);
    ASSERT_EQ(translator.calls.size(), 2u);
    EXPECT_TRUE(translator.calls[0].token.isCancelled());
    EXPECT_FALSE(translator.calls[1].token.isCancelled());

    // Call 0 was replaced by call 1, so its failure must not turn the entry for hello into a
    // failed one or notify anyone.
    translator.fail(0); // how a cancelled request ends
    EXPECT_EQ(coordinator->state(hello), translating);
    EXPECT_EQ(notifications, 0);

    translator.translate(1, "mundo");
    EXPECT_EQ(coordinator->state(world), translatedState(world, "mundo"));
    EXPECT_EQ(notifications, 1);

    // The entry for hello still reads as translating, but no task is running for it. Coming back
    // must therefore start call 2 instead of waiting for an answer that will not count.
    activate(hello);
    ASSERT_EQ(translator.calls.size(), 3u);
    EXPECT_EQ(translator.calls[2].query, hello);
}

class LauncherTranslationReturnTest : public LauncherTranslationCoordinatorTest,
                                      public ::testing::WithParamInterface<bool> {};

// Activating hello, world, hello gives calls 0, 1 and 2, where 0 and 2 carry the same request.
// Matching an answer by request alone would let call 0 count, so the test runs both answer orders
// and expects "hola" from call 2 each time.
TEST_P(LauncherTranslationReturnTest, OnlyTheNewestTaskOfARequestCountsWhenItComesBackWhileTheOldRuns) {
    const bool olderAnswersFirst = GetParam();
    activate(hello);
    activate(world);
    activate(hello);
    ASSERT_EQ(translator.calls.size(), 3u);
    EXPECT_FALSE(translator.calls[2].token.isCancelled());
    if (olderAnswersFirst) {
        // The old answer comes while call 2 is still running, so it must neither finish the entry
        // nor notify.
        translator.translate(0, "stale");
        EXPECT_EQ(coordinator->state(hello), translating);
        EXPECT_EQ(notifications, 0);
        translator.translate(2, "hola");
    } else {
        translator.translate(2, "hola");
        // The old answer comes after the entry is finished and must not overwrite "hola" or raise
        // the count to 2.
        translator.translate(0, "stale");
    }
    EXPECT_EQ(coordinator->state(hello), translatedState(hello, "hola"));
    EXPECT_EQ(notifications, 1);
    // Recorded as finished: the same request asks nothing more.
    activate(hello);
    EXPECT_EQ(translator.calls.size(), 3u);
}

// Bool() runs the test with false and then true, and the lambda turns the value into a readable
// suffix for the test name.
INSTANTIATE_TEST_SUITE_P(AnswerOrders, LauncherTranslationReturnTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OlderFirst" : "NewerFirst"; });

TEST_F(LauncherTranslationCoordinatorTest, TheSameRequestAgainWhileItRunsReplacesTheValueOnly) {
    activate(hello);
    auto detected = hello;
    // Only the source language name changes. The running call stays uncancelled, while
    // activeRequest must return the newer value with the name filled in.
    detected.sourceLanguageName = "English";
    activate(detected);
    EXPECT_EQ(translator.calls.size(), 1u);
    EXPECT_FALSE(translator.calls[0].token.isCancelled());
    EXPECT_EQ(coordinator->activeRequest(), detected);
}

TEST_F(LauncherTranslationCoordinatorTest, KeysStatesByTheWholeTextNotTheId) {
    const std::string shared(80, 'x');
    // Both pairs have equal ids although their texts differ: one pair in its punctuation, the
    // other only after 80 shared characters. The assertion on the ids guards this premise, because
    // without a collision the test would prove nothing.
    const std::vector<std::pair<TranslationQuery, TranslationQuery>> sameIds = {
        {translationRequest("Hello!"), translationRequest("Hello?")},
        {translationRequest(shared + " one"), translationRequest(shared + " two")},
    };
    for (const auto& [first, second] : sameIds) {
        SCOPED_TRACE(first.sourceText);
        ASSERT_EQ(first.id, second.id);
        // Calls add up over the loop, so indexes are taken relative to this count: the first pair
        // uses calls 0 and 1, the second 2 and 3.
        const auto callsBefore = translator.calls.size();
        activate(first);
        activate(second);
        ASSERT_EQ(translator.calls.size(), callsBefore + 2);
        EXPECT_TRUE(translator.calls[callsBefore].token.isCancelled());
        translator.translate(callsBefore + 1, "second");
        EXPECT_EQ(coordinator->state(second), translatedState(second, "second"));
        // If states were keyed by id, the answer for the second text would show up here as well.
        EXPECT_EQ(coordinator->state(first), translating);
    }
}

TEST_F(LauncherTranslationCoordinatorTest, NoRequestOrDisabledClearsTheActiveOneAndCancelsEverything) {
    struct Case {
        const char* name;
        std::optional<TranslationQuery> request;
        bool isEnabled;
    };
    // Passing no request and passing one with the feature disabled must end the same way: no
    // active request and a cancelled token.
    for (const auto& testCase : {Case{"no request", std::nullopt, true}, Case{"disabled", hello, false}}) {
        SCOPED_TRACE(testCase.name);
        const auto first = translator.calls.size();
        activate(hello);
        coordinator->setActiveRequest(testCase.request, testCase.isEnabled);
        EXPECT_EQ(coordinator->activeRequest(), std::nullopt);
        ASSERT_EQ(translator.calls.size(), first + 1);
        EXPECT_TRUE(translator.calls[first].token.isCancelled());
        // Even a successful answer is dropped once its call is cancelled. The entry stays
        // unfinished, which is why the second pass can activate hello again and get a new call.
        translator.translate(first, "hola");
        EXPECT_EQ(coordinator->state(hello), translating);
        EXPECT_EQ(notifications, 0);
    }
}

TEST_F(LauncherTranslationCoordinatorTest, ACancelledTranslationOfTheActiveRequestStoresNothingAndRunsAgain) {
    activate(hello);
    // Unlike clearing the request, cancelAll leaves it active and only stops the work.
    coordinator->cancelAll();
    EXPECT_TRUE(translator.calls[0].token.isCancelled());
    EXPECT_EQ(coordinator->activeRequest(), hello);
    translator.fail(0);
    EXPECT_EQ(coordinator->state(hello), translating);
    EXPECT_EQ(notifications, 0);

    // The request is the same as the active one, but nothing is running for it, so call 1 starts.
    // With a task still running, the same step would have started nothing.
    activate(hello);
    ASSERT_EQ(translator.calls.size(), 2u);
    translator.translate(1, "hola");
    EXPECT_EQ(coordinator->state(hello), translatedState(hello, "hola"));
}

TEST_F(LauncherTranslationCoordinatorTest, AFailureIsAskedAgainOnlyWhenItsRequestComesBack) {
    // The launcher refreshes when told, which sets the same request again.
    coordinator->setOnActiveStateChange([this] {
        ++notifications;
        // Setting the request from inside the notification would loop if a failure were retried at
        // once: fail, notify, ask, fail again. The count of one call below shows that it does not.
        activate(*coordinator->activeRequest());
    });
    activate(hello);
    translator.fail(0);
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(translator.calls.size(), 1u);
    EXPECT_EQ(coordinator->state(hello), failed);

    // Leaving for world makes call 1, and returning to hello makes call 2, since a failed entry is
    // retried when its request becomes active anew.
    activate(world);
    activate(hello);
    EXPECT_EQ(translator.calls.size(), 3u);
    EXPECT_EQ(coordinator->state(hello), translating);
    translator.fail(2);

    // Clearing the request also counts as leaving it, so the next activation retries the second
    // failure as call 3.
    coordinator->setActiveRequest(std::nullopt, true);
    activate(hello);
    EXPECT_EQ(translator.calls.size(), 4u);
    translator.translate(3, "hola");
    EXPECT_EQ(coordinator->state(hello), translatedState(hello, "hola"));
}

TEST_F(LauncherTranslationCoordinatorTest, TrimmingKeepsTheLimitAndNeverRemovesTheActiveRequest) {
    // Keys sort by text, so the active "a" request comes first in the order trimming walks.
    for (int index = 0; index < 48; ++index) {
        activate(translationRequest("text " + std::to_string(index)));
        translator.translate(translator.calls.size() - 1, "done");
    }
    ASSERT_EQ(coordinator->states().size(), 48u);
    const auto first = translationRequest("a first");
    activate(first);
    EXPECT_EQ(coordinator->states().size(), 49u); // nothing is trimmed before a translation ends
    // Index 48 is the 49th call. Its end triggers trimming, which skips the active "a first" and
    // removes the next key, "text 0", bringing 49 entries back to 48.
    translator.translate(48, "primero");
    EXPECT_EQ(coordinator->states().size(), 48u);
    EXPECT_EQ(coordinator->state(first), translatedState(first, "primero"));
    EXPECT_EQ(coordinator->state(translationRequest("text 0")), std::nullopt);
}

TEST_F(LauncherTranslationCoordinatorTest, KeepsProtectedEntriesEvenBeyondTheLimit) {
    // With a limit of 0 any entry is over the limit, so what survives does so only because it is
    // protected.
    coordinator = std::make_unique<LauncherTranslationCoordinator>(0, translator.function());
    activate(hello);
    translator.translate(0, "hola");
    EXPECT_EQ(coordinator->state(hello), translatedState(hello, "hola"));
    // Once world is active, hello loses its protection and is removed when the translation of
    // world ends.
    activate(world);
    translator.translate(1, "mundo");
    EXPECT_EQ(coordinator->states().size(), 1u);
    EXPECT_EQ(coordinator->state(world), translatedState(world, "mundo"));
}

TEST_F(LauncherTranslationCoordinatorTest, ATranslationEndingAfterTheCoordinatorIsGoneIsDropped) {
    activate(hello);
    coordinator.reset();
    EXPECT_TRUE(translator.calls[0].token.isCancelled());
    // The answer outlives the coordinator, so its completion must not reach the destroyed object.
    // The counter lives in the fixture and can still be read.
    translator.translate(0, "hola");
    EXPECT_EQ(notifications, 0);
}

} // namespace
} // namespace kestrovane
