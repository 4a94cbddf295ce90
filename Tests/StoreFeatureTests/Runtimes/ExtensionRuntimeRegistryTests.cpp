/*
 * Tests how a registry puts a question to an ordered list of runtimes and whose answer wins.
 * registryOf turns scripts into fake runtimes that write their calls to one shared log, so a test
 * can check both the result and who was asked. Asynchronous answers go through deliver, which
 * completes them at once or parks them until the test releases them. The last test covers the
 * provider through which annotation clients reach a registry that is stored after they were made.
 */
#include "StoreFeature/Runtimes/ExtensionRuntimeAnnotationClient.hpp"
#include "StoreFeature/Runtimes/ExtensionRuntimeRegistry.hpp"
#include "StoreFeature/Runtimes/ExtensionRuntimeRegistryProvider.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace kestrovane;

namespace {

// How a scripted runtime answers an asynchronous question.
enum class Answer { decline, answer, empty, fail };

// A runtime that records every question in a shared log and answers as scripted.
// With `holdAnswers`, asynchronous completions wait in `pending` until the test runs them.
class ScriptedRuntime : public ExtensionRuntime {
public:
    // The order of the fields matters because the tests also fill them by position: {"a",
    // Answer::answer} scripts commands, and {"a", {}, Answer::answer} scripts run. The {} in
    // second place is the enum's zero value, decline.
    struct Script {
        std::string name;
        Answer commands = Answer::decline;
        Answer run = Answer::decline;
        bool opensNativeView = false;
        std::vector<std::string> actionIDs{};
        // Left unset, the descriptor and the coverage are how a runtime declines these synchronous
        // questions.
        std::optional<ExtensionRuntimeDescriptor> descriptor{};
        std::optional<ExtensionRuntimeCoverage> coverage{};
    };

    ScriptedRuntime(Script script, std::vector<std::string>& log, std::vector<OnceCallable<void()>>* pending = nullptr)
        : script_(std::move(script)), log_(log), pending_(pending) {}

    std::optional<ExtensionRuntimeCoverage> coverage(const std::string&, const std::set<std::string>&) const override {
        // A const method can write here because log_ is a reference, and constness does not reach
        // the vector behind it.
        log_.push_back(script_.name + ":coverage");
        return script_.coverage;
    }
    std::optional<ExtensionRuntimeDescriptor> importedCommandRuntime(const StoreInstalledExtension&,
                                                                     const StoreExtensionCommand&) const override {
        log_.push_back(script_.name + ":descriptor");
        return script_.descriptor;
    }
    bool canOpenNativeView(const StoreExtensionCommandRequest&) const override {
        log_.push_back(script_.name + ":view");
        return script_.opensNativeView;
    }
    void commands(const StoreExtensionCommandRequest&,
                  StoreCompletion<std::optional<Commands>> completion) const override {
        log_.push_back(script_.name + ":commands");
        // The lambda takes copies of the answer and the name and does not capture the runtime, so
        // a parked completion never reads the runtime when it is finally run.
        deliver([answer = script_.commands, name = script_.name, completion = std::move(completion)]() mutable {
            switch (answer) {
            case Answer::decline:
                // Declining is a success that holds no value, which tells the registry to go on to
                // the next runtime.
                completion(std::optional<Commands>());
                break;
            case Answer::empty:
                // An empty list is still a value, so the search ends here.
                completion(std::optional<Commands>(Commands{}));
                break;
            case Answer::answer:
                // The one command has the runtime's name as its id, so the test can tell who
                // answered.
                completion(std::optional<Commands>(Commands{command(name)}));
                break;
            case Answer::fail:
                completion(AsyncFailure(name + " failed"));
                break;
            }
        });
    }
    // Unlike the other questions this one is not logged, so the log in the ordering test has no
    // entries for it.
    std::vector<LauncherAction> actions(const LauncherCommand&) const override {
        std::vector<LauncherAction> actions;
        for (const auto& id : script_.actionIDs) {
            actions.push_back(LauncherAction{.id = id, .commandAction = CommandAction(URLLaunch{})});
        }
        return actions;
    }
    void run(const ExtensionRuntimeRequest&,
             StoreCompletion<std::optional<ExtensionRuntimeResult>> completion) const override {
        log_.push_back(script_.name + ":run");
        deliver([answer = script_.run, name = script_.name, completion = std::move(completion)]() mutable {
            switch (answer) {
            case Answer::decline:
                completion(std::optional<ExtensionRuntimeResult>());
                break;
            case Answer::answer:
            // run has no empty kind of answer, so this is treated like answer.
            case Answer::empty:
                completion(std::optional(ExtensionRuntimeResult{.message = name}));
                break;
            case Answer::fail:
                completion(AsyncFailure(name + " failed"));
                break;
            }
        });
    }
    void cancel(const StoreExtensionCommandRequest&, OnceCallable<void()> completion) const override {
        log_.push_back(script_.name + ":cancel");
        deliver(std::move(completion));
    }

    static LauncherCommand command(const std::string& id) {
        return LauncherCommand(LauncherCommandIdentity(id, CommandCategory::extensions), {.title = id}, {},
                               std::nullopt, LauncherCommandSearchMetadata({}, 0), {CommandAction(URLLaunch{})});
    }

private:
    // Without a pending list the completion runs before the calling method returns, and tests that
    // read the answer straight after the call depend on that.
    void deliver(OnceCallable<void()> completion) const {
        if (pending_) {
            pending_->push_back(std::move(completion));
        } else {
            completion();
        }
    }

    Script script_;
    std::vector<std::string>& log_;
    // Not owned; null means answer at once.
    std::vector<OnceCallable<void()>>* pending_;
};

// The order of the scripts becomes the order of the registry. Each runtime keeps a reference to
// log and the pointer to pending, so both must outlive the registry and its copies of the
// runtimes.
ExtensionRuntimeRegistry registryOf(const std::vector<ScriptedRuntime::Script>& scripts, std::vector<std::string>& log,
                                    std::vector<OnceCallable<void()>>* pending = nullptr) {
    ExtensionRuntimeRegistry::Runtimes runtimes;
    for (const auto& script : scripts) {
        runtimes.push_back(std::make_shared<ScriptedRuntime>(script, log, pending));
    }
    return ExtensionRuntimeRegistry(std::move(runtimes));
}

} // namespace

TEST(ExtensionRuntimeRegistry, CommandsComeFromTheFirstRuntimeThatAnswers) {
    struct Case {
        const char* name;
        std::vector<ScriptedRuntime::Script> scripts;
        std::optional<std::vector<std::string>> commandIDs; // none: no answer
        std::optional<std::string> failure;
        std::vector<std::string> asked;
    };
    // In the commandIDs column {{}} is a list that is present but empty, while {} means that no
    // runtime answered. The last column shows where the search stopped: a failure ends it just as
    // an answer does.
    const Case cases[] = {
        {"earlier wins", {{"a", Answer::answer}, {"b", Answer::answer}}, {{"a"}}, {}, {"a:commands"}},
        {"empty list is an answer", {{"a", Answer::empty}, {"b", Answer::answer}}, {{}}, {}, {"a:commands"}},
        {"declines pass on", {{"a"}, {"b", Answer::answer}}, {{"b"}}, {}, {"a:commands", "b:commands"}},
        {"earlier failure fails", {{"a", Answer::fail}, {"b", Answer::answer}}, {}, "a failed", {"a:commands"}},
        {"nobody answers", {{"a"}, {"b"}}, {}, {}, {"a:commands", "b:commands"}},
        {"empty registry", {}, {}, {}, {}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        std::vector<std::string> log;
        // Starts out empty, so the check after the call proves that the completion ran.
        std::optional<AsyncResult<std::optional<ExtensionRuntime::Commands>>> answer;
        // The registry is a temporary that is gone after this statement, which works because these
        // runtimes complete within the call.
        registryOf(testCase.scripts, log).commands({}, [&](auto result) { answer.emplace(std::move(result)); });
        ASSERT_TRUE(answer);
        EXPECT_EQ(log, testCase.asked);
        if (testCase.failure) {
            ASSERT_TRUE(answer->failed());
            EXPECT_EQ(answer->failure().message(), *testCase.failure);
            // A failed result has no value to look at, so the checks below must be skipped.
            continue;
        }
        ASSERT_FALSE(answer->failed());
        // Has to stop the test on a mismatch, because the loop below dereferences the optional
        // inside the answer.
        ASSERT_EQ(answer->value().has_value(), testCase.commandIDs.has_value());
        if (testCase.commandIDs) {
            std::vector<std::string> ids;
            for (const auto& command : *answer->value()) {
                ids.push_back(command.id());
            }
            EXPECT_EQ(ids, *testCase.commandIDs);
        }
    }
}

TEST(ExtensionRuntimeRegistry, RunTakesTheFirstAnswerAndReportsAnUnansweredRequestAsAFailure) {
    struct Case {
        const char* name;
        std::vector<ScriptedRuntime::Script> scripts;
        std::string runtimeID;
        std::optional<ExtensionRuntimeResult> result;
        std::optional<std::string> failure;
        std::vector<std::string> asked;
    };
    // When no runtime takes the request, the caller gets a normal result whose feedback phase is
    // failure, not an AsyncFailure. For the id "raycast-nothing" the message is "Unsupported
    // native runtime: raycast-nothing".
    const auto unsupported = [](const std::string& id) {
        return ExtensionRuntimeResult{.message = "Unsupported native runtime: " + id,
                                      .feedbackPhase = CommandExecutionFeedback::Phase::failure};
    };
    // The registry does not pick a runtime by id: "x" matches neither name, yet "a" is asked first
    // and its answer is taken. The id shows up again only in the message for an unanswered
    // request.
    const Case cases[] = {
        {"earlier wins",
         {{"a", {}, Answer::answer}, {"b", {}, Answer::answer}},
         "x",
         ExtensionRuntimeResult{.message = "a"},
         {},
         {"a:run"}},
        {"declines pass on",
         {{"a"}, {"b", {}, Answer::answer}},
         "x",
         ExtensionRuntimeResult{.message = "b"},
         {},
         {"a:run", "b:run"}},
        {"earlier failure fails", {{"a", {}, Answer::fail}, {"b", {}, Answer::answer}}, "x", {}, "a failed", {"a:run"}},
        {"unknown id", {{"a"}, {"b"}}, "raycast-nothing", unsupported("raycast-nothing"), {}, {"a:run", "b:run"}},
        {"empty id, empty registry", {}, "", unsupported(""), {}, {}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        std::vector<std::string> log;
        std::optional<AsyncResult<ExtensionRuntimeResult>> answer;
        registryOf(testCase.scripts, log).run({.runtimeID = testCase.runtimeID}, [&](auto result) {
            answer.emplace(std::move(result));
        });
        ASSERT_TRUE(answer);
        EXPECT_EQ(log, testCase.asked);
        if (testCase.failure) {
            ASSERT_TRUE(answer->failed());
            EXPECT_EQ(answer->failure().message(), *testCase.failure);
        } else {
            ASSERT_FALSE(answer->failed());
            EXPECT_EQ(answer->value(), *testCase.result);
        }
    }
}

TEST(ExtensionRuntimeRegistry, AsksOneRuntimeAtATimeAndCancelReachesEveryRuntime) {
    std::vector<std::string> log;
    std::vector<OnceCallable<void()>> pending;
    const auto registry = registryOf({{"preferences"}, {"static"}, {"authentication"}, {"native"}}, log, &pending);

    bool cancelled = false;
    registry.cancel({}, [&] { cancelled = true; });
    // In step 0 only "preferences:cancel" has been logged. Running its parked completion makes the
    // registry call the next runtime, which logs and parks in turn, so the log grows by one entry
    // per step.
    for (std::size_t step = 0; step < 4; ++step) {
        EXPECT_EQ(log.size(), step + 1) << "the next runtime waits for the previous one";
        ASSERT_EQ(pending.size(), 1U);
        // The completion is taken out and the list cleared before it runs, because running it
        // pushes the next runtime's completion into the same list. Clearing afterwards would lose
        // that one and break the chain.
        auto next = std::move(pending.front());
        pending.clear();
        next();
    }
    // Set by the fourth completion, when no runtime is left to cancel.
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(log, (std::vector<std::string>{"preferences:cancel", "static:cancel", "authentication:cancel",
                                             "native:cancel"}));
}

TEST(ExtensionRuntimeRegistry, SynchronousQuestionsFollowRegistryOrder) {
    std::vector<std::string> log;
    const ExtensionRuntimeDescriptor authentication{.runtimeID = "raycast-authentication"};
    const ExtensionRuntimeCoverage second{.id = "second"};
    const auto registry =
        registryOf({{.name = "a", .actionIDs = {"a1", "a2"}},
                    {.name = "b", .opensNativeView = true, .descriptor = authentication, .coverage = second},
                    {.name = "c",
                     .opensNativeView = true,
                     .actionIDs = {"c1"},
                     .descriptor = ExtensionRuntimeDescriptor{.runtimeID = "later"},
                     .coverage = ExtensionRuntimeCoverage{.id = "third"}}},
                   log);

    std::vector<std::string> actionIDs;
    for (const auto& action : registry.actions(ScriptedRuntime::command("x"))) {
        actionIDs.push_back(action.id);
    }
    // Actions are joined from the whole registry in order, with no first answer that wins; b
    // simply adds none.
    EXPECT_EQ(actionIDs, (std::vector<std::string>{"a1", "a2", "c1"}));
    EXPECT_TRUE(registry.canOpenNativeView({}));
    EXPECT_EQ(registry.importedCommandRuntime({}, {}), authentication);
    EXPECT_EQ(registry.coverage("pkg", {}), second);
    // The view and descriptor questions stop at b, the first to say yes. Coverage also reaches c,
    // although b's value is the one returned.
    EXPECT_EQ(log, (std::vector<std::string>{"a:view", "b:view", "a:descriptor", "b:descriptor", "a:coverage",
                                             "b:coverage", "c:coverage"}));
    EXPECT_FALSE(ExtensionRuntimeRegistry({}).canOpenNativeView({}));
}

TEST(ExtensionRuntimeRegistryProvider, AnnotationsAnswerOnlyOnceTheRegistryIsStoredAndWhileTheProviderLives) {
    std::vector<std::string> log;
    const ExtensionRuntimeDescriptor descriptor{.runtimeID = "raycast-authentication"};
    auto provider = std::make_shared<ExtensionRuntimeRegistryProvider>();
    const auto client = ExtensionRuntimeAnnotationClient::live(provider);

    // The client may be used before a registry exists, and it then reports nothing instead of
    // failing.
    EXPECT_EQ(client.importedCommandRuntimeProvider({}, {}), std::nullopt);
    EXPECT_EQ(client.coverageProvider("pkg", {}), std::nullopt);

    provider->store(
        registryOf({{.name = "a", .descriptor = descriptor, .coverage = ExtensionRuntimeCoverage{.id = "a"}}}, log));
    EXPECT_EQ(client.importedCommandRuntimeProvider({}, {}), descriptor);
    EXPECT_EQ(client.coverageProvider("pkg", {}), ExtensionRuntimeCoverage{.id = "a"});
    // A registry can be stored once. The second attempt throws and leaves the first in place, as
    // the count of one runtime shows; the rejected registry had none.
    EXPECT_THROW(provider->store(registryOf({}, log)), std::logic_error);
    EXPECT_EQ(provider->registry()->runtimes().size(), 1U);

    // Drops the test's reference. The client must not keep the provider alive, or the two checks
    // below would still find the old answers.
    provider.reset();
    EXPECT_EQ(client.importedCommandRuntimeProvider({}, {}), std::nullopt);
    EXPECT_EQ(client.coverageProvider("pkg", {}), std::nullopt);
}
