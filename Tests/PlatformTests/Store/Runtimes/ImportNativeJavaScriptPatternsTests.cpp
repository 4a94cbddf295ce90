/*
 * Runs the commands of one fixture extension through the imported registry and checks what the
 * launcher would get: messages, rows, confirmations, forms and failures. A test opens a command or
 * loads its list, picks a row or an action from the result, turns it back into a request with
 * requestOf and runs that, as the launcher does when the user chooses. Loading a list also fills
 * the fixture's `rows`, so it has to come before any step that takes an action from them. Closing
 * a command, or letting it idle past its limit, makes the next request run it anew.
 */
#include "ImportedJavaScriptRegistryTest.hpp"
#include "StoreFeature/StoreExtensionFormCodec.hpp"
#include "Support/HTTP/LocalHTTPServer.hpp"
#include "Support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>

using namespace kestrovane;
using namespace kestrovane::test;
using namespace std::chrono_literals;

namespace {

// The "javascript-patterns" fixture: one command for each way store extensions
// talk to the launcher, run as their authors wrote them.
class ImportNativeJavaScriptPatternsTest : public ImportedJavaScriptRegistryTest {
protected:
    // The folder and the clipboard reader are set in the constructor because GoogleTest calls it
    // before SetUp.
    ImportNativeJavaScriptPatternsTest() {
        extensionFolder = std::filesystem::path(KESTROVANE_FIXTURES_DIR) / "store" / "javascript-patterns";
        // The clipboard is read by a stand-in program that prints what was copied.
        const auto reader = readerFolder.path() / "paste";
        // The stream is a temporary, so the script is written and closed at the end of this
        // statement; a file still open for writing cannot be executed.
        std::ofstream(reader) << "#!/bin/sh\nprintf 'quiet words'\n";
        // A newly written file has no execute bit, and the reader is started as a program.
        std::filesystem::permissions(reader, std::filesystem::perms::owner_all);
        // The path is captured by value because the local is gone by the time a command reads the
        // clipboard.
        clipboardReader = [reader] { return GenericJSClipboardReader{reader.string(), {"--stdout"}}; };
    }

    // The command's request with the arguments typed beside the query, as the
    // launcher's inline argument fields hand them on.
    StoreExtensionCommandRequest typed(const std::string& command, const std::map<std::string, std::string>& values) {
        const LauncherCommand shell(LauncherCommandIdentity("imported:" + command, CommandCategory::extensions),
                                    {.title = command}, {}, std::nullopt, LauncherCommandSearchMetadata({}, 0),
                                    {CommandAction(request(command))});
        const StoreExtensionFormCodec codec([this](const std::string&) { return std::optional(imported); });
        StoreFormValues byArgumentID;
        for (const auto& [name, value] : values) {
            // Values are keyed by row and argument, so "name" of "greet" is stored under the row's
            // id followed by ":name". An argument missing from `values` gets no entry at all.
            byArgumentID[shell.id() + ":" + name] = value;
        }
        return *codec.inlineSubmission(shell, byArgumentID)->as<StoreExtensionCommandRequest>();
    }

    // The detail's action whose part in a confirmation is `role`.
    static std::optional<LauncherAction> answer(const CommandDetailDocument& confirmation, const std::string& role) {
        // The role in the request's context decides, not title or position. Without a match the
        // test is marked failed and nothing is returned, so callers assert on the result before
        // using it.
        for (const auto& action : confirmation.actions) {
            if (requestOf(action).context.contains("presentationRole") &&
                requestOf(action).context.at("presentationRole") == role) {
                return action;
            }
        }
        ADD_FAILURE() << confirmation.title << " offers no " << role;
        return std::nullopt;
    }

    // The titles of the rows `asked` shows.
    std::vector<std::string> titlesOf(const StoreExtensionCommandRequest& asked) {
        // A load that yields nothing gives an empty list, so the comparison in the test fails
        // instead of the test crashing.
        std::vector<std::string> found;
        for (const auto& row : load(asked).value_or(std::vector<LauncherCommand>{})) {
            found.push_back(row.presentation().title);
        }
        return found;
    }

    // The request the launcher sends when the open list reloads itself.
    StoreExtensionCommandRequest reload(const std::string& command) const {
        auto asked = request(command, "");
        asked.context["scopeLoad"] = "refresh";
        return asked;
    }

    // The rows once the list loaded its next page, as the launcher asks for it
    // when the last row shows; none when the list says it has no more.
    std::optional<std::vector<LauncherCommand>> nextPage() {
        // The last row carries the action that loads more, so `rows` must hold a loaded list. The
        // result is the whole list so far, not only the new page.
        auto next = requestOf(rows.back());
        if (!next.context.contains("scopeLoadMoreAction")) {
            ADD_FAILURE() << "the list has no more pages";
            return std::nullopt;
        }
        // Only the action is swapped; the rest of the row's request stays, so it still belongs to
        // the same list.
        next.action = next.context.at("scopeLoadMoreAction");
        const auto paged = run(next);
        return paged && paged->scope() ? std::optional(*paged->scope()) : std::nullopt;
    }

    // The launcher closed: the command's next open runs it anew.
    void closeCommand(const std::string& command) { client.cancel(imported.id, command); }

    // Kept for the whole test, since the script in it is started by path whenever a command reads
    // the clipboard.
    TemporaryDirectory readerFolder;
};

} // namespace

TEST_F(ImportNativeJavaScriptPatternsTest, ACommandGetsTheArgumentsTypedForIt) {
    const auto greeted = opened(typed("greet", {{"name", "Ada"}, {"greeting", "Howdy"}}));
    ASSERT_TRUE(greeted);
    EXPECT_EQ(greeted->message, "Howdy, Ada!");
    // With only the name typed, the command falls back to its own greeting, "Hello".
    const auto plain = opened(typed("greet", {{"name", "Ada"}}));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->message, "Hello, Ada!") << "an argument left empty reaches the command empty";
}

TEST_F(ImportNativeJavaScriptPatternsTest, ReadingTheClipboardRunsTheReaderTheLauncherNames) {
    const auto shouted = opened("shout-clipboard");
    ASSERT_TRUE(shouted);
    EXPECT_EQ(shouted->message, "QUIET WORDS");
    EXPECT_EQ(shouted->feedbackPhase, CommandExecutionFeedback::Phase::success);
}

TEST_F(ImportNativeJavaScriptPatternsTest, ACommandWithoutAViewAsksBeforeItActs) {
    // Either answer finishes the command, so each round opens it again.
    for (const auto& [role, message] : {std::pair{"confirm", "Forgot everything"}, {"cancel", "Kept everything"}}) {
        SCOPED_TRACE(role);
        const auto asked = opened("forget");
        ASSERT_TRUE(asked && asked->detail()) << "the confirmation is presented";
        EXPECT_EQ(asked->detail()->title, "Forget everything?");
        EXPECT_EQ(asked->detail()->text, "Every stored value is cleared.");
        ASSERT_EQ(asked->detail()->actions.size(), 2U);
        EXPECT_EQ(asked->detail()->actions[0].title, "Forget");
        EXPECT_EQ(asked->detail()->actions[0].iconTint, CommandIconTint::red) << "a destructive answer";
        EXPECT_EQ(asked->detail()->actions[1].title, "Cancel");
        const auto chosen = answer(*asked->detail(), role);
        ASSERT_TRUE(chosen);
        const auto done = run(requestOf(*chosen));
        ASSERT_TRUE(done);
        EXPECT_EQ(done->message, message);
        // Declining is not a failure: the command runs on to its own end and dismisses the
        // launcher just as after "confirm".
        EXPECT_TRUE(done->effects.contains(ExtensionRuntimeEffect::dismissLauncher)) << "the command has finished";
    }
}

TEST_F(ImportNativeJavaScriptPatternsTest, AListActionAsksBeforeItDeletes) {
    ASSERT_EQ(titles("notes", std::nullopt), (std::vector<std::string>{"Buy milk", "Call Ada", "Water plants"}));
    // The second row is "Call Ada", a middle one, so the check at the end can tell that its
    // neighbour "Water plants" stayed.
    const auto remove = action(rows[1], "Delete Note");
    ASSERT_TRUE(remove);
    // Running the action deletes nothing yet; it comes back with the question, and the deletion
    // waits for the answer's own request.
    const auto asked = run(requestOf(*remove));
    ASSERT_TRUE(asked && asked->detail()) << "the confirmation is presented";
    EXPECT_EQ(asked->detail()->title, "Delete \"Call Ada\"?");
    const auto confirm = answer(*asked->detail(), "confirm");
    ASSERT_TRUE(confirm);
    const auto deleted = run(requestOf(*confirm));
    ASSERT_TRUE(deleted);
    EXPECT_TRUE(deleted->effects.contains(ExtensionRuntimeEffect::refreshScope)) << "the list under it reloads";
    EXPECT_EQ(deleted->message, "Deleted Call Ada");

    // The deletion only asks for a refresh and the launcher does the reload, so the test sends
    // that request itself. Three notes less one leaves two.
    auto refresh = request("notes", "");
    refresh.context["scopeLoad"] = "refresh";
    ASSERT_TRUE(load(refresh));
    EXPECT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows.back().presentation().title, "Water plants");
}

TEST_F(ImportNativeJavaScriptPatternsTest, AnActionOnAListLeftIdleRunsOnTheSameItemOnceTheCommandRestarts) {
    ASSERT_EQ(titles("notes", std::nullopt).size(), 3U);
    // Taken while the session is alive, so the action run below refers to a session that has ended
    // by then.
    const auto copy = action(rows[2], "Copy Note");
    ASSERT_TRUE(copy);
    main.advance(61s); // the session ends for being idle
    const auto ran = run(requestOf(*copy));
    ASSERT_TRUE(ran);
    // The restarted command has to find the item again: the third row was "Water plants", and that
    // text must be the one copied.
    EXPECT_EQ(copied, std::vector<std::string>{"Water plants"});
}

TEST_F(ImportNativeJavaScriptPatternsTest, APagedListLoadsItsNextPageWhenAsked) {
    ASSERT_EQ(titles("letters", std::nullopt),
              (std::vector<std::string>{"Letter A", "Letter B", "Letter C", "Letter D"}));
    const auto paged = nextPage();
    ASSERT_TRUE(paged);
    // Four letters from the first page plus four from the second, which shows that the next page
    // is added to the rows already there.
    ASSERT_EQ(paged->size(), 8U);
    EXPECT_EQ(paged->back().presentation().title, "Letter H");
}

TEST_F(ImportNativeJavaScriptPatternsTest, AFetchedListPagesThroughTheServerItNames) {
    // Page 0 gives two entries and says more follow; any other page gives one and says it is the
    // last, so the full list has three.
    LocalHTTPServer server([](httplib::Server& routes) {
        routes.Get("/entries", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.get_param_value("page") == "0"
                                     ? R"({"entries":["Entry 1","Entry 2"],"next":true})"
                                     : R"({"entries":["Entry 3"],"next":false})",
                                 "application/json");
        });
    });
    ASSERT_EQ(titlesOf(typed("feed", {{"server", server.origin()}})), (std::vector<std::string>{"Entry 1", "Entry 2"}));
    const auto paged = nextPage();
    ASSERT_TRUE(paged);
    ASSERT_EQ(paged->size(), 3U);
    EXPECT_EQ(paged->back().presentation().title, "Entry 3");
    EXPECT_FALSE(requestOf(paged->back()).context.contains("scopeLoadMoreAction")) << "the last page";
}

TEST_F(ImportNativeJavaScriptPatternsTest, ACachedListShowsTheLastRunAtOnceAndKeepsAskingUntilTheFreshOneArrives) {
    // Holds back the answer to the second run until the test has seen the cached rows. The future
    // is shared because the handler is copied and may wait more than once, which a plain future
    // does not allow.
    std::promise<void> secondRunMayAnswer;
    const auto mayAnswer = secondRunMayAnswer.get_future().share();
    // Atomic because the handler runs on the server's threads. It is declared before the server,
    // so it outlives the handler that counts with it.
    std::atomic<int> runs = 0;
    LocalHTTPServer server([&](httplib::Server& routes) {
        routes.Get("/runs", [&, mayAnswer](const httplib::Request&, httplib::Response& response) {
            const int run = ++runs;
            // The first run answers at once and fills the cache. Later ones wait ten seconds at
            // most, so a test that ends early does not leave the server waiting for good.
            if (run > 1) {
                (void)mayAnswer.wait_for(std::chrono::seconds(10));
            }
            response.set_content("[\"Run " + std::to_string(run) + "\"]", "application/json");
        });
    });
    const auto open = typed("runs", {{"server", server.origin()}});
    ASSERT_EQ(titlesOf(open), std::vector<std::string>{"Run 1"});
    // Without this the second opening could be served by the command still running, and no cached
    // start would be tested.
    closeCommand("runs");
    ASSERT_EQ(titlesOf(open), std::vector<std::string>{"Run 1"}) << "the cached rows show at once";
    EXPECT_TRUE(requestOf(rows.front()).context.contains("scopeRefreshIntervalMS"))
        << "the open list reloads itself while the command still loads";

    secondRunMayAnswer.set_value();
    // The launcher's reloads, each as the list's refresh interval passes.
    for (int ask = 0; ask < 2000 && rows.front().presentation().title != "Run 2"; ++ask) {
        // The loop is bounded, so a fresh answer that does not come ends in the failed check below
        // instead of a hang.
        ASSERT_TRUE(load(reload("runs")));
    }
    EXPECT_EQ(rows.front().presentation().title, "Run 2");
    EXPECT_FALSE(requestOf(rows.front()).context.contains("scopeRefreshIntervalMS")) << "loaded, it stops asking";
}

TEST_F(ImportNativeJavaScriptPatternsTest, AnEmptyListOffersItsEmptyViewAndItsActions) {
    // The empty view is presented as a single row, so the list has one entry although nothing is
    // stored.
    ASSERT_EQ(titles("countdowns", std::nullopt), std::vector<std::string>{"No countdowns yet"});
    EXPECT_EQ(rows.front().presentation().subtitle, "Add one to count the days down.");
    ASSERT_TRUE(action(rows.front(), "Add New Year")) << "its actions are in the palette";
    // The row's own request is the same as its first action, so running it adds the countdown that
    // the reload then shows.
    ASSERT_TRUE(run(requestOf(rows.front()))) << "Return runs its first action";
    EXPECT_EQ(titlesOf(reload("countdowns")), std::vector<std::string>{"New Year"});
}

TEST_F(ImportNativeJavaScriptPatternsTest, LocallyStoredValuesOutliveTheCommand) {
    ASSERT_EQ(titles("countdowns", std::nullopt).size(), 1U);
    // The only row is the empty view, whose request stores "New Year".
    ASSERT_TRUE(run(requestOf(rows.front())));
    // Ending the command drops what it held in memory, so the row found afterwards can only come
    // from storage.
    closeCommand("countdowns");
    EXPECT_EQ(titles("countdowns", std::nullopt), std::vector<std::string>{"New Year"});
}

TEST_F(ImportNativeJavaScriptPatternsTest, CommandsWrittenWithTheOlderNamesStillRun) {
    const auto ran = opened("old-names");
    ASSERT_TRUE(ran);
    EXPECT_EQ(copied, std::vector<std::string>{"written the old way"});
    EXPECT_EQ(ran->message, "Copied — with the names of old");
    EXPECT_EQ(ran->feedbackPhase, CommandExecutionFeedback::Phase::success);
}

TEST_F(ImportNativeJavaScriptPatternsTest, ACommandUsingWhatKestrovaneLacksFailsNamingIt) {
    // The outer optional stays empty until the callback has run, which keeps "no answer yet" apart
    // from a failure.
    std::optional<AsyncResult<std::optional<ExtensionRuntime::Commands>>> answer;
    registry->commands(request("ticker"), [&](auto result) { answer = std::move(result); });
    ASSERT_TRUE(settle([&] { return answer.has_value(); }));
    ASSERT_TRUE(answer->failed());
    EXPECT_EQ(answer->failure().message(), "This command uses MenuBarExtra, which Kestrovane does not provide.");
}

TEST_F(ImportNativeJavaScriptPatternsTest, AFormSavesOnlyOnceItsRequiredFieldIsFilled) {
    const auto form = opened("new-note");
    ASSERT_TRUE(form && form->form());
    // Each call copies the submit action of the form opened above and puts the values into its
    // context as JSON, so both submissions start from the same form.
    const auto submitted = [&](const std::string& valuesJSON) {
        auto submit = *form->form()->submitAction.as<ExtensionRuntimeRequest>();
        submit.context["formValuesJSON"] = valuesJSON;
        return run(submit);
    };
    // An empty string counts as not filled in. The refusal is a normal result that carries the
    // form again, with the error on the field at fault, rather than a failed run.
    const auto refused = submitted(R"({"title":"","body":"eggs"})");
    ASSERT_TRUE(refused && refused->form()) << "the form stays";
    const auto& title = refused->form()->fields.front();
    EXPECT_EQ(title.title, "Title");
    EXPECT_EQ(title.error, "This field is required.");

    // The earlier refusal must not use the form up: the same submit action goes through once the
    // title is there.
    const auto saved = submitted(R"({"title":"Groceries","body":"eggs"})");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->message, "Saved Groceries");
}
