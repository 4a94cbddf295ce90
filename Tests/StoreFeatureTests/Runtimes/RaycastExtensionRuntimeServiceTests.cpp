/*
 * Runs requests for imported commands through a service whose JavaScript session is scripted, and
 * checks the rows, messages and failures that come back along with the exact order of calls made
 * to the session. A case queues snapshots or failures, starts an asynchronous request, then drives
 * the rig's executor until the callback has filled an optional. The tests follow the path from a
 * first snapshot through polling, searching and effects to an answer, and the choice between a
 * static translation and a live session. Where a table row makes session calls it gets a rig of
 * its own, because queued answers are used up and the log keeps growing.
 */
#include "ImportNativeRuntimeRig.hpp"
#include "KestrovaneCommandKit/CommandScopeMessage.hpp"
#include "KestrovaneCommandKitTests/LauncherCommandLists.hpp"
#include "StoreFeature/Runtimes/ExtensionRuntimeRegistry.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;
using namespace std::chrono_literals;
using Log = std::vector<std::string>;
using Phase = CommandExecutionFeedback::Phase;

namespace {

// Two separate paths must end in this same text: the service's own deadline, and a bridge that
// reports initialContentTimedOut. It is compared exactly, after the "failed: " that outcome() puts
// in front.
const std::string timeoutText = "The extension did not produce content before the loading timeout.";

// Flattens an answer into one string so that a table can state the expected result whatever its
// form. A list becomes its item ids in order, so rows "root.list.filter" and "b" give "list
// root.list.filter,b". A detail or form is reduced to its kind, so their text and fields are not
// compared here.
std::string outcome(const std::optional<AsyncResult<GenericJSSnapshot>>& result) {
    // An empty optional means the callback has not run yet, which has to read differently from a
    // failure or an empty surface when a case goes wrong.
    if (!result) {
        return "<waiting>";
    }
    // The failure is handled before value() is read, because only a successful answer holds a
    // snapshot.
    if (result->failed()) {
        return "failed: " + result->failure().message();
    }
    const auto& content = result->value().surface.content;
    if (const auto* list = std::get_if<GenericJSList>(&content)) {
        std::string ids;
        for (const auto& item : list->items) {
            // The comma is written only once something stands before it, so a list without items
            // gives "list " with its trailing space and no stray comma.
            ids += (ids.empty() ? "" : ",") + item.id;
        }
        return "list " + ids;
    }
    return std::get_if<GenericJSDetail>(&content) ? "detail" : std::get_if<GenericJSForm>(&content) ? "form" : "none";
}

// What the host shows while a command awaits the user's answer.
GenericJSSnapshot confirmation() {
    // The two reserved ids are the ones the run cases later send back as the chosen action, so
    // both places must change together. A snapshot like this also keeps a command without a view
    // from being finished at once: its session has to survive until one of the two actions is
    // invoked.
    return {.surface = {GenericJSDetail{
                .title = "Delete the note?",
                .markdown = "It cannot be restored.",
                .actions = {
                    {.id = "__kestrovane-alert-confirm__", .title = "Delete", .kind = "alert", .style = "destructive"},
                    {.id = "__kestrovane-alert-dismiss__", .title = "Cancel", .kind = "alert"}}}}};
}

// A list whose rows each have the actions "<id>/open" and "<id>/copy".
GenericJSSnapshot listWithActions(const std::vector<std::string>& ids) {
    // Order matters: "open" is at position 0 and "copy" at position 1 in each row, and the restart
    // cases look actions up by these places. The title is "Row " plus the id, and the restart test
    // cuts those four characters off again to name the row.
    GenericJSList list;
    for (const auto& id : ids) {
        list.items.push_back({.id = id,
                              .title = "Row " + id,
                              .actions = {{.id = id + "/open", .title = "Open", .kind = "open"},
                                          {.id = id + "/copy", .title = "Copy", .kind = "copytoclipboard"}}});
    }
    return {.surface = {list}};
}

// The import is fixed to "imp-1", so a case about another import has to write its request out in
// full. Leaving out the query gives nullopt, which stays distinct from a query that is present but
// empty.
StoreExtensionCommandRequest commandRequest(std::string commandID, std::optional<std::string> query = std::nullopt,
                                            std::map<std::string, std::string> context = {}) {
    return {.importID = "imp-1",
            .commandID = std::move(commandID),
            .query = std::move(query),
            .context = std::move(context)};
}

} // namespace

// A snapshot is read again only while it is marked as loading and has nothing real to show. The
// row "root.list.filter" does not count as content by itself, but one more row beside it ends the
// wait even though the list is still loading. A form that does not say whether it is loading is
// taken as ready.
TEST(RaycastExtensionRuntimeService, ContentWaitPollsOnlyWhileTheSurfaceIsStillLoading) {
    using Kind = GenericJSRuntimeError::Kind;
    const struct Case {
        const char* name;
        // This snapshot is handed to the wait directly, so judging it costs no read; that is why
        // the ready cases expect 0 polls.
        GenericJSSnapshot first;
        // Rereads are answered in order, one for each poll. In "filter row only, loading" the
        // first reread still has just the filter row and the second adds "b", which gives 2 polls
        // and the outcome "list root.list.filter,b".
        std::vector<AsyncResult<GenericJSSnapshot>> rereads;
        // Answers the reads that come after the queue is empty. The case that never gets content
        // needs it, since it reads the same empty list 600 times.
        std::optional<GenericJSSnapshot> afterwards;
        // The 600 polls of the endless case are one every 50 ms over 30 s (30,000 / 50 = 600), so
        // changing either the interval or the deadline changes this number.
        std::size_t polls;
        std::string outcome;
        // Giving up on content also ends the session, whether the service's deadline passed or the
        // bridge reported the time-out. Another failure, such as "boom", is handed on as it is and
        // leaves the session alone.
        bool cancelled = false;
    } cases[] = {
        {"detail", detailSnapshot("# Hi"), {}, {}, 0, "detail"},
        {"loading list with a real row",
         listSnapshot({"root.list.filter", "a"}, true),
         {},
         {},
         0,
         "list root.list.filter,a"},
        {"filter row only, not loading", listSnapshot({"root.list.filter"}), {}, {}, 0, "list root.list.filter"},
        {"form without isLoading", formSnapshot(std::nullopt), {}, {}, 0, "form"},
        {"filter row only, loading",
         listSnapshot({"root.list.filter"}, true),
         {listSnapshot({"root.list.filter"}, true), listSnapshot({"root.list.filter", "b"}, true)},
         {},
         2,
         "list root.list.filter,b"},
        {"loading form", formSnapshot(true), {formSnapshot(false)}, {}, 1, "form"},
        {"never content", listSnapshot({}, true), {}, listSnapshot({}, true), 600, "failed: " + timeoutText, true},
        {"bridge times out",
         listSnapshot({}, true),
         {javaScriptFailure(Kind::initialContentTimedOut)},
         {},
         1,
         "failed: " + timeoutText,
         true},
        {"bridge fails otherwise",
         listSnapshot({}, true),
         {javaScriptFailure(Kind::remote, "boom")},
         {},
         1,
         "failed: boom"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ImportNativeRuntimeRig rig;
        rig.javaScript.answers.assign(testCase.rereads.begin(), testCase.rereads.end());
        rig.javaScript.afterwards = testCase.afterwards;
        // The callback writes here by reference while the executor is driven, so the optional has
        // to be declared outside the call and stay alive until driving is over.
        std::optional<AsyncResult<GenericJSSnapshot>> result;
        rig.service().waitForContent(testCase.first, "imp-1", "list", "act",
                                     [&](AsyncResult<GenericJSSnapshot> answer) { result = std::move(answer); });
        rig.driveUntil([&] { return result.has_value(); });
        EXPECT_EQ(outcome(result), testCase.outcome);
        // The rereads must carry the action id given to waitForContent, here "act"; without one
        // the log shows "snapshot -" instead.
        EXPECT_EQ(rig.count("snapshot act"), testCase.polls);
        EXPECT_EQ(rig.count("cancel imp-1 list"), testCase.cancelled ? 1U : 0U);
    }
}

// Holds the render back for 10 s to tell two possible starting points of the deadline apart. If it
// counted from the render, the wait would fail 20 s after the first snapshot; the checks below
// place the failure exactly 30 s after it.
TEST(RaycastExtensionRuntimeService, TheDeadlineCountsFromTheFirstSnapshotNotFromTheRender) {
    ImportNativeRuntimeRig rig;
    // Without the hold the first snapshot would not be under the test's control, and the two
    // starting points could not be told apart.
    rig.javaScript.holdsRender = true;
    rig.javaScript.afterwards = listSnapshot({"root.list.filter"}, true);
    const auto service = rig.service();
    const auto found = service.importedCommand("imp-1", "list");
    ASSERT_TRUE(found.has_value());
    std::optional<AsyncResult<GenericJSSnapshot>> result;
    // The false asks for a first load rather than a refresh, so the service renders the command
    // instead of reading an existing session.
    service.initialSnapshot(found->first, found->second, false, {},
                            [&](AsyncResult<GenericJSSnapshot> answer) { result = std::move(answer); });
    // Time that passes before any snapshot exists must not be charged to the extension.
    rig.imports.base.executor.advance(10s);
    rig.javaScript.heldRender(listSnapshot({}, true));

    // One polling interval short of the limit: 29,950 ms is 599 intervals of 50 ms, and the next
    // 50 ms reach both the 600th poll and the deadline.
    rig.imports.base.executor.advance(29'950ms);
    EXPECT_FALSE(result.has_value()) << "still within 30 s of the first snapshot";
    rig.imports.base.executor.advance(50ms);
    EXPECT_EQ(outcome(result), "failed: " + timeoutText);
    EXPECT_EQ(rig.count("snapshot -"), 600U);
}

// A refresh first reads the root of the running session, and only a sessionMissing failure makes
// it render the command again. That holds for a command without a view and also when the session
// is lost during a later poll. Another failure ends the refresh, so a command that broke is not
// quietly started a second time.
TEST(RaycastExtensionRuntimeService, ARefreshRendersAnewOnlyWhenTheSessionHasGone) {
    using Kind = GenericJSRuntimeError::Kind;
    const struct Case {
        const char* name;
        const char* command;
        // Reads and renders take from the same queue. In "lost while waiting" the first read gives
        // a loading list, the second poll gives sessionMissing, and the third answer, row "b",
        // goes to the new render.
        std::vector<AsyncResult<GenericJSSnapshot>> answers;
        // The whole log is compared, so an extra read or render fails the case just as a missing
        // one does.
        Log log;
        std::string outcome;
    } cases[] = {
        {"running session", "list", {listSnapshot({"a"})}, {"snapshot __kestrovane-root__"}, "list a"},
        {"lost session of a command without a view",
         "quiet",
         {javaScriptFailure(Kind::sessionMissing), detailSnapshot("fresh")},
         {"snapshot __kestrovane-root__", "render imp-1 quiet"},
         "detail"},
        {"lost while waiting",
         "list",
         {listSnapshot({}, true), javaScriptFailure(Kind::sessionMissing), listSnapshot({"b"})},
         {"snapshot __kestrovane-root__", "snapshot __kestrovane-root__", "render imp-1 list"},
         "list b"},
        {"other failure",
         "list",
         {javaScriptFailure(Kind::remote, "boom")},
         {"snapshot __kestrovane-root__"},
         "failed: boom"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ImportNativeRuntimeRig rig;
        rig.javaScript.answers.assign(testCase.answers.begin(), testCase.answers.end());
        const auto service = rig.service();
        const auto found = service.importedCommand("imp-1", testCase.command);
        std::optional<AsyncResult<GenericJSSnapshot>> result;
        // The true marks the request as a refresh, which is what makes reading the session come
        // before rendering.
        service.initialSnapshot(found->first, found->second, true, {},
                                [&](AsyncResult<GenericJSSnapshot> answer) { result = std::move(answer); });
        rig.driveUntil([&] { return result.has_value(); });
        EXPECT_EQ(rig.javaScript.log, testCase.log);
        EXPECT_EQ(outcome(result), testCase.outcome);
    }
}

// Loading a scope renders or reads the command, and a list is then searched even when no query was
// given, using an empty one. Effects wait until the search has answered and are then performed in
// the order they were asked for: the render's "open" comes before the search's "copy". A detail is
// not searched and becomes one row with the command's title.
TEST(RaycastExtensionRuntimeService, ScopeLoadsSearchEveryListAndPerformTheRendersEffectsFirst) {
    const struct Case {
        const char* name;
        std::optional<std::string> query;
        // The value of "scopeLoad" is matched with its case: "refresh" reads the running session,
        // while "Refresh" in the last case is treated as a first load and renders.
        std::map<std::string, std::string> context;
        // In "refresh with a query" the root read gives "a", the search answers with only the
        // filter row while loading, and one poll under the search action's id brings "c". The rows
        // shown are therefore those of the search, not of the root.
        std::vector<AsyncResult<GenericJSSnapshot>> answers;
        Log log;
        // nullopt and a list of titles mean different things: nullopt tells the caller that there
        // is nothing new and the present rows stay, which is what a refresh with an empty snapshot
        // must give.
        std::optional<std::vector<std::string>> titles;
    } cases[] = {
        {"first load without a query",
         std::nullopt,
         {},
         {listSnapshot({"a"}, false, {{.kind = "open", .value = "https://a.example"}}),
          listSnapshot({"b"}, false, {{.kind = "copy", .value = "x"}})},
         {"render imp-1 list", "invoke __kestrovane-search__ {query=}", "open https://a.example", "copy x"},
         std::vector<std::string>{"Row b"}},
        {"refresh with a query",
         "abc",
         {{"scopeLoad", "refresh"}},
         {listSnapshot({"a"}), listSnapshot({"root.list.filter"}, true), listSnapshot({"c"})},
         {"snapshot __kestrovane-root__", "invoke __kestrovane-search__ {query=abc}", "snapshot __kestrovane-search__"},
         std::vector<std::string>{"Row c"}},
        {"refresh of a detail gives its row again",
         std::nullopt,
         {{"scopeLoad", "refresh"}},
         {detailSnapshot("# Done")},
         {"snapshot __kestrovane-root__"},
         std::vector<std::string>{"Title of list"}},
        {"refresh that shows nothing keeps the rows",
         std::nullopt,
         {{"scopeLoad", "refresh"}},
         {GenericJSSnapshot{}},
         {"snapshot __kestrovane-root__"},
         std::nullopt},
        {"first load of a detail",
         std::nullopt,
         {{"scopeLoad", "Refresh"}},
         {detailSnapshot("# Done")},
         {"render imp-1 list"},
         std::vector<std::string>{"Title of list"}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ImportNativeRuntimeRig rig;
        // A command that is not prepared would give no rows here and start no session, so "list"
        // has to be marked first.
        rig.javaScript.prepared = {"list"};
        rig.javaScript.answers.assign(testCase.answers.begin(), testCase.answers.end());
        std::optional<AsyncResult<std::optional<ExtensionRuntime::Commands>>> result;
        rig.service().commands(commandRequest("list", testCase.query, testCase.context),
                               [&](auto answer) { result = std::move(answer); });
        rig.driveUntil([&] { return result.has_value(); });
        ASSERT_TRUE(result.has_value());
        // A load can fail as a whole; its message is printed because value() cannot be read in
        // that case.
        ASSERT_FALSE(result->failed()) << result->failure().message();
        EXPECT_EQ(rig.javaScript.log, testCase.log);
        const auto& commands = result->value();
        EXPECT_EQ(commands ? std::optional(test::commandTitles(*commands)) : std::nullopt, testCase.titles);
    }
}

// A translation of the source that covers all it does answers without starting a session, even
// when prepared JavaScript is at hand. Command and import ids must match exactly, so "Static"
// finds nothing, and an import id written as a path such as "../imp-1" is not followed to the
// import it would lead to.
TEST(RaycastExtensionRuntimeService, CommandsComeFromTheStaticTranslationBeforeJavaScriptWhereItDoesAllTheSourceDoes) {
    const struct Case {
        const char* name;
        // The remote case carries its response in the context, and the row "r" comes back although
        // the query is "q", so the rows of a given response are not narrowed by the query's text
        // here.
        StoreExtensionCommandRequest request;
        // nullopt stands for a request this service has no rows for; it is a successful answer,
        // not a failure, as the assertion before the comparison requires.
        std::optional<std::vector<std::string>> titles;
    } cases[] = {
        {"static list wins over prepared JavaScript", commandRequest("static"), std::vector<std::string>{"One", "Two"}},
        {"remote list answers from a given response",
         commandRequest("remote", "q", {{"fetchResponseJSON", R"({"items":[{"title":"r"}]})"}}),
         std::vector<std::string>{"r"}},
        {"no view, no session", commandRequest("quiet"), std::vector<std::string>{"Title of quiet"}},
        {"not prepared", commandRequest("list"), std::nullopt},
        {"name differs in case", commandRequest("Static"), std::nullopt},
        {"unknown import", {.importID = "other", .commandID = "static"}, std::nullopt},
        {"import id that is a path", {.importID = "../imp-1", .commandID = "static"}, std::nullopt},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ImportNativeRuntimeRig rig;
        // The remote list's JavaScript is not prepared: with it, the source's own drawing of the rows would win.
        rig.javaScript.prepared = {"static", "quiet"};
        std::optional<AsyncResult<std::optional<ExtensionRuntime::Commands>>> result;
        rig.service().commands(testCase.request, [&](auto answer) { result = std::move(answer); });
        rig.driveUntil([&] { return result.has_value(); });
        ASSERT_TRUE(result.has_value() && !result->failed());
        const auto& commands = result->value();
        EXPECT_EQ(commands ? std::optional(test::commandTitles(*commands)) : std::nullopt, testCase.titles);
        // This is checked for the unanswered requests too, so looking up an unknown or unprepared
        // command must not touch the session either.
        EXPECT_TRUE(rig.javaScript.log.empty()) << "no session is started";
    }
}

// The counterpart of the static cases: these sources do something a translation would drop, such
// as fetching, offering row actions, computing on submit or showing typed arguments. With
// JavaScript prepared, each must be rendered by the session exactly once.
TEST(RaycastExtensionRuntimeService, PreparedJavaScriptRunsWhereTheTranslationWouldLeaveSomethingOut) {
    const struct Case {
        const char* name;
        std::string source;
    } cases[] = {
        {"a list fetched from one address", "const { data } = useFetch('https://x.example');\n"
                                            "<List><List.Item title=\"A\" /></List>"},
        {"rows with actions", "<List><List.Item title=\"A\" actions={<ActionPanel><Action.CopyToClipboard "
                              "content=\"a\" /></ActionPanel>} /></List>"},
        {"a form that computes", "<Form actions={<ActionPanel><Action.SubmitForm onSubmit={(v) => "
                                 "Clipboard.copy(new Date(Number(v.t)).toISOString())} /></ActionPanel>}>"
                                 "<Form.TextField id=\"t\" /></Form>"},
        {"rows that show its arguments", "export default function Command(props) {\n"
                                         "  const { city } = props.arguments;\n"
                                         "  return <List><List.Item title=\"Weather\" subtitle={city} /></List>;\n}"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ImportNativeRuntimeRig rig;
        // Replaces the source behind the "static" command, so the same command that answers from
        // its translation elsewhere is now judged by different text. The file has to be written
        // before the request is made.
        writeFile(std::filesystem::path(rig.summary.sourceDirectory) / "src" / "static.tsx", testCase.source);
        rig.javaScript.prepared = {"static"};
        // The same snapshot answers however many calls the load makes, since only the render is
        // counted and not the searches or reads that follow it.
        rig.javaScript.afterwards = listSnapshot({"1"});
        std::optional<AsyncResult<std::optional<ExtensionRuntime::Commands>>> result;
        rig.service().commands(commandRequest("static"), [&](auto answer) { result = std::move(answer); });
        rig.driveUntil([&] { return result.has_value(); });
        ASSERT_TRUE(result.has_value() && !result->failed());
        EXPECT_EQ(rig.count("render imp-1 static"), 1U);
    }
}

// A menu-bar command may be opened although it cannot run, because opening is how the user gets to
// see the reason. The request for its rows then fails with a message built from the command's
// title, before a session is started.
TEST(RaycastExtensionRuntimeService, ACommandThatCannotRunHereOpensOnlyToSayWhy) {
    ImportNativeRuntimeRig rig;
    auto menu = ImportNativeRuntimeRig::command("menu", "menu-bar", "src/static.tsx");
    menu.title = "Next Countdown";
    rig.summary.commands.push_back(menu);
    // The added command exists only in the rig's copy of the summary until the record is written,
    // so this has to come before the service looks the command up.
    writeImportRecord(rig.summary, rig.summary.importDirectory);
    // Marking the command as prepared shows that the refusal comes from its mode and not from
    // JavaScript that has yet to be prepared.
    rig.javaScript.prepared = {"menu"};
    const auto service = rig.service();
    EXPECT_TRUE(service.canOpenNativeView(commandRequest("menu")));
    std::optional<AsyncResult<std::optional<ExtensionRuntime::Commands>>> result;
    service.commands(commandRequest("menu"), [&](auto answer) { result = std::move(answer); });
    rig.driveUntil([&] { return result.has_value(); });
    ASSERT_TRUE(result.has_value() && result->failed());
    EXPECT_EQ(result->failure().message(),
              "Next Countdown cannot run here: Menu-bar commands need a menu bar, which Kestrovane does not have.");
    EXPECT_TRUE(rig.javaScript.log.empty()) << "no session is started";
}

// A view opens if the command can be translated statically or has prepared JavaScript, so "static"
// and "remote" open without being prepared while "quiet" does not.
TEST(RaycastExtensionRuntimeService, NativeViewsOpenForStaticTranslationsOrPreparedJavaScript) {
    const struct Case {
        StoreExtensionCommandRequest request;
        bool opens;
    } cases[] = {
        {commandRequest("static"), true}, {commandRequest("remote"), true},
        {commandRequest("list"), true},   {commandRequest("quiet"), false},
        {commandRequest("LIST"), false},  {{.importID = "x", .commandID = "list"}, false},
    };
    ImportNativeRuntimeRig rig;
    // "LIST" is marked as prepared but the import has no such command, so preparation alone must
    // not open a view: the id has to match a command exactly, including its case.
    rig.javaScript.prepared = {"list", "LIST"};
    const auto service = rig.service();
    for (const auto& testCase : cases) {
        EXPECT_EQ(service.canOpenNativeView(testCase.request), testCase.opens) << testCase.request.commandID;
    }
}

// Covers how a run picks its session call from the action and context, and how the snapshot that
// comes back turns into a message, a presentation or an effect on the launcher. Commands without a
// view end their session after answering, unless they ask for a confirmation. Actions answered by
// a list normally refresh the scope, while a push or the next page presents the list itself.
TEST(RaycastExtensionRuntimeService, RunsOfJavaScriptRequests) {
    using Kind = GenericJSRuntimeError::Kind;
    // Serialised once so that the "present" case can carry it as text in its context. That case
    // shows the detail and performs its "open" effect without a call to the session; text that
    // cannot be read, such as "{", falls back to invoking the action.
    const auto stored = *writeGenericJSSnapshot(detailSnapshot("# Stored", {{.kind = "open", .value = "https://s"}}));
    // For a command without a view the launcher is already closed when it answers, so this effect
    // must be dropped there: the log has one "close", not two. A list action that asks for it does
    // get its "close".
    const auto closing = GenericJSEffect{.kind = "close-main-window"};
    const auto toast = GenericJSEffect{.kind = "toast", .value = "Done"};
    // The kinds of presentation are kept apart because the same list snapshot can give any of two
    // results: "scope" when its rows are shown, or "nothing" when it only causes the scope below
    // to be refreshed.
    enum class Shows { nothing, detail, scope };
    const struct Case {
        const char* name;
        std::string action;
        // The keys present decide the call: with "runtimeRefreshTarget" set to "presentation" the
        // read ignores "scopeRootActionID" and logs "snapshot -", while without it the read is
        // "snapshot root-x". A "query" key with an empty value still causes a search, but a detail
        // is not searched even for "abc".
        std::map<std::string, std::string> context;
        std::vector<AsyncResult<GenericJSSnapshot>> answers;
        // Effects appear in the same log as session calls, which pins their order: in the scope
        // refresh, "copy first" and "copy second" both come after the search. Form values are
        // logged as text sorted by key, with true as 1 and false as 0, so the submit case reads
        // {a=x,b=1,f=0,n=3}.
        Log log;
        // An empty string also stands for an answer without a message. A paste that finds no
        // window turns the following "Pasted" into "Copied to Clipboard", but a failure toast
        // after such a paste keeps its own text.
        std::string message;
        Phase phase = Phase::success;
        Shows shows = Shows::nothing;
        // Set when the answer belongs to the list under the current view, as after a dismissed
        // confirmation, so that the list is loaded again instead of being pushed on top.
        bool refreshesScope = false;
        // Asks the caller to dismiss the launcher. Only the command without a view that was
        // answered through its confirmation sets it; the direct run closes the launcher itself,
        // which shows up as "close" in its log.
        bool dismisses = false;
        bool pasteFindsAWindow = true;
    } cases[] = {
        {"command not found",
         "render",
         {{"commandID", "list"}},
         {},
         {},
         "Imported JavaScript command was not found.",
         Phase::failure},
        {"no view: launcher closed once it answered, close effect dropped, session ended",
         "execute-no-view",
         {{"importID", "imp-1"}, {"commandID", "quiet"}},
         {GenericJSSnapshot{.effects = {closing, toast}}},
         {"render imp-1 quiet", "close", "cancel imp-1 quiet"},
         "Done"},
        {"no view that reports a failure still ends its session",
         "execute-no-view",
         {{"importID", "imp-1"}, {"commandID", "quiet"}},
         {GenericJSSnapshot{.effects = {{.kind = "toast", .value = "Nope", .style = "failure"}}}},
         {"render imp-1 quiet", "close", "cancel imp-1 quiet"},
         "Nope",
         Phase::failure},
        {"no view asking for a confirmation presents it and keeps its session",
         "execute-no-view",
         {{"importID", "imp-1"}, {"commandID", "quiet"}},
         {confirmation()},
         {"render imp-1 quiet"},
         "",
         Phase::success,
         Shows::detail},
        {"no view answered after its confirmation ends and closes the launcher",
         "__kestrovane-alert-confirm__",
         {{"importID", "imp-1"}, {"commandID", "quiet"}, {"sourceSurface", "detail"}},
         {GenericJSSnapshot{.effects = {{.kind = "hud", .value = "Deleted"}}}},
         {"invoke __kestrovane-alert-confirm__ {}", "cancel imp-1 quiet"},
         "Deleted",
         Phase::success,
         Shows::nothing,
         false,
         true},
        {"a confirmation answered on a list refreshes the list under it",
         "__kestrovane-alert-dismiss__",
         {{"importID", "imp-1"}, {"commandID", "list"}, {"sourceSurface", "detail"}},
         {listSnapshot({"a"})},
         {"invoke __kestrovane-alert-dismiss__ {}"},
         "",
         Phase::success,
         Shows::nothing,
         true},
        {"the next page keeps the list's rows",
         "__kestrovane-load-more__",
         {{"importID", "imp-1"}, {"commandID", "list"}},
         {listSnapshot({"a", "b"})},
         {"invoke __kestrovane-load-more__ {}"},
         "",
         Phase::success,
         Shows::scope},
        {"a paste with no window to paste into says the text was copied",
         "paste-it",
         {{"importID", "imp-1"}, {"commandID", "list"}},
         {GenericJSSnapshot{.effects = {{.kind = "paste", .value = "hi"}, {.kind = "hud", .value = "Pasted"}}}},
         {"invoke paste-it {}", "paste hi"},
         "Copied to Clipboard",
         Phase::success,
         Shows::nothing,
         false,
         false,
         false},
        {"a paste with no window before a failure still reports the failure",
         "paste-it",
         {{"importID", "imp-1"}, {"commandID", "list"}},
         {GenericJSSnapshot{
             .effects = {{.kind = "paste", .value = "hi"}, {.kind = "toast", .value = "Nope", .style = "failure"}}}},
         {"invoke paste-it {}", "paste hi"},
         "Nope",
         Phase::failure,
         Shows::nothing,
         false,
         false,
         false},
        {"stored snapshot presented without the session",
         "present",
         {{"importID", "imp-1"}, {"commandID", "list"}, {"jsSnapshot", stored}},
         {},
         {"open https://s"},
         "",
         Phase::success,
         Shows::detail},
        {"unreadable stored snapshot goes to the session",
         "present",
         {{"importID", "imp-1"}, {"commandID", "list"}, {"jsSnapshot", "{"}},
         {detailSnapshot("# Live")},
         {"invoke present {}"},
         "",
         Phase::success,
         Shows::detail},
        {"item without a readable row goes to the session",
         "present-item",
         {{"importID", "imp-1"}, {"commandID", "list"}},
         {detailSnapshot("# Item")},
         {"invoke present-item {}"},
         "",
         Phase::success,
         Shows::detail},
        {"presentation refresh reads the current surface",
         "render",
         {{"importID", "imp-1"},
          {"commandID", "list"},
          {"runtimeRefreshTarget", "presentation"},
          {"scopeRootActionID", "root-x"}},
         {detailSnapshot("# Now")},
         {"snapshot -"},
         "",
         Phase::success,
         Shows::detail},
        {"scope refresh reads the root and searches even the empty query",
         "render",
         {{"importID", "imp-1"}, {"commandID", "list"}, {"scopeRootActionID", "root-x"}, {"query", ""}},
         {listSnapshot({"a"}, false, {{.kind = "copy", .value = "first"}}),
          listSnapshot({"b"}, false, {{.kind = "copy", .value = "second"}})},
         {"snapshot root-x", "invoke __kestrovane-search__ {query=}", "copy first", "copy second"},
         "",
         Phase::success,
         Shows::scope},
        {"a detail is not searched",
         "render",
         {{"importID", "imp-1"}, {"commandID", "list"}, {"query", "abc"}},
         {detailSnapshot("# D")},
         {"snapshot -"},
         "",
         Phase::success,
         Shows::detail},
        {"an action answered by a list refreshes the scope",
         "item-open",
         {{"importID", "imp-1"}, {"commandID", "list"}},
         {listSnapshot({"a"}, false, {closing})},
         {"invoke item-open {}", "close"},
         "",
         Phase::success,
         Shows::nothing,
         true},
        {"a pushing action keeps its presentation",
         "item-open",
         {{"importID", "imp-1"}, {"commandID", "list"}, {"actionKind", "push"}},
         {listSnapshot({"a"})},
         {"invoke item-open {}"},
         "",
         Phase::success,
         Shows::scope},
        {"form values travel as text",
         "submit",
         {{"importID", "imp-1"},
          {"commandID", "list"},
          {"formValuesJSON", R"({"a":"x","n":3,"b":true,"f":false})"},
          {"actionKind", "submitform"}},
         {formSnapshot(true), detailSnapshot("# Sent")},
         {"invoke submit {a=x,b=1,f=0,n=3}", "snapshot submit"},
         "",
         Phase::success,
         Shows::detail},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ImportNativeRuntimeRig rig;
        rig.javaScript.answers.assign(testCase.answers.begin(), testCase.answers.end());
        rig.javaScript.pasteFindsAWindow = testCase.pasteFindsAWindow;
        std::optional<AsyncResult<std::optional<ExtensionRuntimeResult>>> result;
        rig.service().run({.runtimeID = "raycast-import-native",
                           .itemKind = "generic-js",
                           .itemID = "x",
                           .displayName = "X",
                           .action = testCase.action,
                           .context = testCase.context},
                          [&](auto answer) { result = std::move(answer); });
        rig.driveUntil([&] { return result.has_value(); });
        // The inner optional is empty when no handler serves the request, so it has to be checked
        // before the answer is taken out of the two layers.
        ASSERT_TRUE(result.has_value() && !result->failed() && result->value().has_value());
        const auto& answer = *result->value();
        EXPECT_EQ(rig.javaScript.log, testCase.log);
        EXPECT_EQ(answer.message.value_or(""), testCase.message);
        EXPECT_EQ(answer.feedbackPhase, testCase.phase);
        // Detail is tested before scope, so an answer that held both would count as a detail.
        const auto shows = answer.detail() ? Shows::detail : answer.scope() ? Shows::scope : Shows::nothing;
        EXPECT_EQ(shows, testCase.shows);
        EXPECT_EQ(answer.effects.contains(ExtensionRuntimeEffect::refreshScope), testCase.refreshesScope);
        EXPECT_EQ(answer.effects.contains(ExtensionRuntimeEffect::dismissLauncher), testCase.dismisses);
    }

    // A run of two steps in which the first succeeds and the second fails: the root read asks for
    // a copy, then the search breaks. Effects are held back until the whole run has succeeded, so
    // the copy must not happen and the search's message becomes the result.
    ImportNativeRuntimeRig rig;
    rig.javaScript.answers = {listSnapshot({"a"}, false, {{.kind = "copy", .value = "never"}}),
                              javaScriptFailure(Kind::remote, "search broke")};
    std::optional<AsyncResult<std::optional<ExtensionRuntimeResult>>> failed;
    rig.service().run({.runtimeID = "raycast-import-native",
                       .itemKind = "generic-js",
                       .action = "render",
                       .context = {{"importID", "imp-1"}, {"commandID", "list"}, {"query", "q"}}},
                      [&](auto answer) { failed = std::move(answer); });
    rig.driveUntil([&] { return failed.has_value(); });
    ASSERT_TRUE(failed.has_value() && failed->failed());
    EXPECT_EQ(failed->failure().message(), "search broke");
    EXPECT_EQ(rig.count("copy never"), 0U) << "a failed run performs no effect";
}

// Rows from three builders pass through one service, which has to hand each back to the builder
// that understands it. Rows made for another runtime id get no actions, and neither does a row for
// a command without a view.
TEST(RaycastExtensionRuntimeService, ActionsComeFromTheBuilderThatMadeTheCommand) {
    ImportNativeRuntimeRig rig;
    const auto service = rig.service();
    const auto mapper = GenericJSRuntimeSnapshotMapper::importNative().commandMapper;
    auto withAction = listSnapshot({"a"});
    std::get<GenericJSList>(withAction.surface.content).items[0].actions = {
        {.id = "go", .title = "Go", .kind = "open", .target = "https://go.example"}};
    const auto javaScriptRow = mapper.surfaceCommands(withAction, "imp-1", "list", "List").at(0);
    const RaycastStaticSurfaceCommandFactory factory{"raycast-import-native"};
    // The commands are picked by index, so their order in the rig's summary must not change
    // without changing these numbers as well.
    const auto staticRow = factory.itemCommands({{.title = "One"}}, rig.summary, rig.summary.commands[2]).at(0);
    const RaycastRemoteJSONCommandMapper remote{"raycast-import-native"};
    const auto remoteRow = remote.errorCommand(rig.summary, rig.summary.commands[3], "HTTP 500");
    const RaycastStaticSurfaceCommandFactory elsewhere{"another-runtime"};

    EXPECT_EQ(service.actions(javaScriptRow), mapper.actions(javaScriptRow).value());
    // The comparison before this would also hold if both sides were empty, so the row must be
    // shown to have actions at all.
    EXPECT_FALSE(service.actions(javaScriptRow).empty());
    EXPECT_EQ(service.actions(staticRow).back().title, "Open Native Detail");
    ASSERT_EQ(service.actions(remoteRow).size(), 1U);
    EXPECT_EQ(service.actions(remoteRow)[0].title, "Open Detail");
    EXPECT_TRUE(service.actions(mapper.noViewCommand("imp-1", "quiet", "Quiet")).empty());
    EXPECT_TRUE(service.actions(elsewhere.itemCommands({{.title = "One"}}, rig.summary, rig.summary.commands[2]).at(0))
                    .empty());
}

// The service gives no answer of its own for an item kind it does not know, and the registry turns
// that into a success with an "Unsupported native runtime" message. The callback is expected
// before run() returns, so nothing is driven here.
TEST(RaycastExtensionRuntimeService, RequestsNoHandlerServesAreLeftToTheRegistryAndCancelAndHoldReachTheSession) {
    ImportNativeRuntimeRig rig;
    const ExtensionRuntimeRegistry registry({std::make_shared<const RaycastExtensionRuntimeService>(rig.service())});
    std::optional<AsyncResult<ExtensionRuntimeResult>> result;
    registry.run({.runtimeID = "raycast-import-native", .itemKind = "mystery", .action = "open"},
                 [&](AsyncResult<ExtensionRuntimeResult> answer) { result = std::move(answer); });
    ASSERT_TRUE(result.has_value() && !result->failed());
    EXPECT_EQ(result->value().message, "Unsupported native runtime: raycast-import-native");

    bool cancelled = false;
    // The same call both takes and gives up the hold: true reaches the session as "hold" and false
    // as "release", in the order of the calls.
    registry.hold(commandRequest("list"), true);
    registry.hold(commandRequest("list"), false);
    registry.cancel(commandRequest("list"), [&] { cancelled = true; });
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(rig.javaScript.log, (Log{"hold imp-1 list", "release imp-1 list", "cancel imp-1 list"}));
}

// Checks the plain conversions that stand between a request and a session: form values to text, a
// request's context to a start, and the summary, command and start to a session configuration.
TEST(RaycastExtensionRuntimeService, FormValuesAndTheSessionConfiguration) {
    const struct Case {
        // Text that is absent, is not JSON or is not an object gives no values rather than an
        // error. Inside an object each value becomes text: 1.5 stays "1.5", true becomes "1", null
        // becomes "null" and the array [1] is kept as "[1]".
        std::optional<std::string> json;
        RaycastExtensionRuntimeService::Values values;
    } cases[] = {
        {std::nullopt, {}},
        {"[1,2]", {}},
        {"not json", {}},
        {R"({"s":"text","n":3,"x":1.5,"t":true,"f":false,"z":null,"a":[1]})",
         {{"s", "text"}, {"n", "3"}, {"x", "1.5"}, {"t", "1"}, {"f", "0"}, {"z", "null"}, {"a", "[1]"}}},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(RaycastExtensionRuntimeService::formValues(testCase.json), testCase.values)
            << testCase.json.value_or("<absent>");
    }

    // The directory has a space and a letter outside ASCII, so the paths below show that it is
    // joined as it stands and not escaped.
    StoreInstalledExtension summary{
        .packageName = "my-ext", .author = "ann", .importDirectory = "/home/ann/.kestrovane/raycast-imports/my ext é"};
    // Only the type "checkbox" in exactly this spelling marks a preference as boolean, so "Big"
    // with "Checkbox" and the password are both left out of the keys.
    summary.preferences = {{.name = "dark", .type = "checkbox"},
                           {.name = "token", .type = "password"},
                           {.name = "Big", .type = "Checkbox"}};
    StoreExtensionCommand command{.name = "run", .mode = "view"};
    // "dark" is declared by the command as well as by the extension. The keys of the extension
    // come first and repeats are kept, which gives "dark", "dark", "loud".
    command.preferences = {{.name = "dark", .type = "checkbox"}, {.name = "loud", .type = "checkbox"}};
    using Start = RaycastExtensionRuntimeService::Start;
    // The arguments are parsed into a map, while the launch context stays the JSON text it was
    // given as.
    const auto launched = Start::of(
        {{"argumentsJSON", R"({"city":"Oslo"})"}, {"launchType", "background"}, {"launchContextJSON", R"({"n":1})"}});
    EXPECT_EQ(launched,
              (Start{.arguments = {{"city", "Oslo"}}, .launchType = "background", .launchContext = R"({"n":1})"}));
    // A context without any of the launch keys must equal a default start, so starting a command
    // by hand needs no special entries.
    EXPECT_EQ(Start::of({}), Start{}) << "a command the user started";
    const auto configuration = RaycastExtensionRuntimeService::javaScriptConfiguration(summary, command, launched);
    EXPECT_EQ(configuration,
              (GenericJSRuntimeConfiguration{
                  .preferencesPath = "/home/ann/.kestrovane/raycast-imports/my ext é/raycast-preferences.json",
                  .storagePath = "/home/ann/.kestrovane/raycast-imports/my ext é/local-storage.json",
                  .assetsPath = "/home/ann/.kestrovane/raycast-imports/my ext é/runtime/build/assets",
                  .booleanPreferenceKeys = {"dark", "dark", "loud"},
                  .commandMode = "view",
                  .arguments = {{"city", "Oslo"}},
                  .launchType = "background",
                  .launchContext = R"({"n":1})",
                  .commandName = "run",
                  .extensionName = "my-ext",
                  .ownerOrAuthorName = "ann",
              }));
    // With an empty summary only the command's two checkbox preferences remain, so the extension's
    // part may be missing without disturbing the command's.
    EXPECT_TRUE(RaycastExtensionRuntimeService::javaScriptConfiguration({}, command, {}).booleanPreferenceKeys.size() ==
                2);
}

// When an action finds its session gone, the service restarts the command and runs the action on
// the matching row of the new list. It looks for the item's id, then for the item and action at
// the remembered positions. It restarts only once: a second sessionMissing is reported as the
// failure.
TEST(RaycastExtensionRuntimeService, AnActionOnAListWhoseSessionEndedRestartsItAndRunsOnTheSameItem) {
    using Kind = GenericJSRuntimeError::Kind;
    const auto gone = javaScriptFailure(Kind::sessionMissing);
    const struct Case {
        const char* name;
        std::string action;
        std::string itemID;
        // With "old-b/copy", item position 1 and action position 1, the new list of "a" and "b"
        // gives row "b" and its second action, so "b/copy" is invoked. The texts "1x" and "-1" are
        // not taken as positions, and the old action id is sent again unchanged.
        std::map<std::string, std::string> context;
        // The restart takes its answer from the same queue as the invocations: first the missing
        // session, then the restarted list, then the result of the repeated action.
        std::vector<AsyncResult<GenericJSSnapshot>> answers;
        // When the row cannot be found, as with position 5 in a list of one, the log must end at
        // the restart. Invoking anything then could act on an item the user did not choose.
        Log log;
        std::string outcome;
    } cases[] = {
        {"the item found by its id",
         "b/copy",
         "b",
         {{"itemPosition", "1"}, {"actionPosition", "1"}},
         {gone, listWithActions({"c", "b"}), detailSnapshot("# b copied")},
         {"invoke b/copy {}", "restart imp-1 list", "invoke b/copy {}"},
         "detail"},
        {"ids that changed: the item and action at the same places",
         "old-b/copy",
         "old-b",
         {{"itemPosition", "1"}, {"actionPosition", "1"}},
         {gone, listWithActions({"a", "b"}), detailSnapshot("# b copied")},
         {"invoke old-b/copy {}", "restart imp-1 list", "invoke b/copy {}"},
         "detail"},
        {"positions that are not whole counts keep the action as it was",
         "old-b/copy",
         "old-b",
         {{"itemPosition", "1x"}, {"actionPosition", "-1"}},
         {gone, listWithActions({"a", "b"}), detailSnapshot("# b copied")},
         {"invoke old-b/copy {}", "restart imp-1 list", "invoke old-b/copy {}"},
         "detail"},
        {"the row is gone",
         "z/open",
         "z",
         {{"itemPosition", "5"}, {"actionPosition", "0"}},
         {gone, listWithActions({"a"})},
         {"invoke z/open {}", "restart imp-1 list"},
         "failed: The extension started again and no longer shows \"Z\". Choose it again from the list."},
        {"a scope refresh reads the restarted root",
         "render",
         "list",
         {{"scopeRootActionID", "root-x"}},
         {gone, listWithActions({"a"})},
         {"snapshot root-x", "restart imp-1 list"},
         "list a"},
        {"a session never started again stays gone",
         "a/open",
         "a",
         {{"itemPosition", "0"}},
         {gone, gone},
         {"invoke a/open {}", "restart imp-1 list"},
         "failed: JavaScript runtime session is not active."},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ImportNativeRuntimeRig rig;
        rig.javaScript.answers.assign(testCase.answers.begin(), testCase.answers.end());
        auto context = testCase.context;
        // Adds the ids that the cases share; insert() would leave an entry alone if a case had set
        // the key itself.
        context.insert({{"importID", "imp-1"}, {"commandID", "list"}});
        std::optional<AsyncResult<GenericJSSnapshot>> result;
        std::optional<AsyncResult<std::optional<ExtensionRuntimeResult>>> ran;
        rig.service().run({.runtimeID = "raycast-import-native",
                           .itemKind = "generic-js",
                           .itemID = testCase.itemID,
                           .displayName = "Z",
                           .action = testCase.action,
                           .context = context},
                          [&](auto answer) { ran = std::move(answer); });
        rig.driveUntil([&] { return ran.has_value(); });
        ASSERT_TRUE(ran.has_value());
        EXPECT_EQ(rig.javaScript.log, testCase.log);
        std::string shown = "none";
        if (ran->failed()) {
            shown = "failed: " + ran->failure().message();
        } else if (const auto& answer = ran->value(); answer && answer->detail()) {
            shown = "detail";
        } else if (answer && answer->scope()) {
            // Drops the "Row " in front of the title, four characters, so "Row a" is compared as
            // "list a". Only the first row is looked at.
            shown = "list " + test::commandTitles(*answer->scope()).front().substr(4);
        }
        EXPECT_EQ(shown, testCase.outcome);
    }
}

// Follows typed arguments along both routes into a session: straight from a list load, and through
// the row of a command without a view, whose session starts only when that row is run.
TEST(RaycastExtensionRuntimeService, TypedArgumentsAndTheClipboardReaderStartTheCommand) {
    ImportNativeRuntimeRig rig;
    rig.javaScript.prepared = {"list", "quiet"};
    rig.javaScript.afterwards = listSnapshot({"a"});
    // The service is built by hand because the clipboard reader must be put into its parts before
    // construction; the remaining parts are the rig's own, so its session still records the calls.
    auto service = RaycastExtensionRuntimeService([&] {
        auto parts = importNativeRuntimeParts(
            std::make_shared<const RaycastExtensionImportService>(rig.imports.service()), rig.http,
            rig.javaScript.client(), rig.javaScript.effects(), rig.imports.base.executor, rig.imports.base.clock);
        parts.clipboardReader = [] { return GenericJSClipboardReader{"/usr/bin/xclip", {"-o"}, {{"DISPLAY", ":1"}}}; };
        return parts;
    }());
    // The empty "unit" has to reach the session as an empty string, so an argument left blank is
    // not the same as one that is missing.
    const std::map<std::string, std::string> typed{{"argumentsJSON", R"({"city":"Oslo","unit":""})"}};
    std::optional<AsyncResult<std::optional<ExtensionRuntime::Commands>>> listed;
    service.commands(commandRequest("list", std::nullopt, typed), [&](auto answer) { listed = std::move(answer); });
    rig.driveUntil([&] { return listed.has_value(); });
    ASSERT_EQ(rig.javaScript.configurations.size(), 1U);
    // This refers to an entry of a container that the later run adds to, so it is read only before
    // that run.
    const auto& started = rig.javaScript.configurations[0];
    EXPECT_EQ(started.arguments, (std::map<std::string, std::string>{{"city", "Oslo"}, {"unit", ""}}));
    // No launch type was given in the context, so the start falls back to one made by the user.
    EXPECT_EQ(started.launchType, "userInitiated");
    EXPECT_EQ(started.clipboardReadExecutablePath, "/usr/bin/xclip");
    EXPECT_EQ(started.clipboardReadArguments, std::vector<std::string>{"-o"});
    EXPECT_EQ(started.clipboardReadEnvironment, (std::map<std::string, std::string>{{"DISPLAY", ":1"}}));

    std::optional<AsyncResult<std::optional<ExtensionRuntime::Commands>>> quiet;
    service.commands(commandRequest("quiet", std::nullopt, typed), [&](auto answer) { quiet = std::move(answer); });
    // Nothing is driven before this check: the row of a command without a view is expected at
    // once, because listing it needs no session.
    ASSERT_TRUE(quiet && !quiet->failed() && quiet->value());
    // Takes the request out of the row just as it would be run, so the arguments are tested on
    // what the row really carries and not on a request built here.
    const auto run = *quiet->value()->at(0).execution().action.as<ExtensionRuntimeRequest>();
    EXPECT_EQ(run.context.at("argumentsJSON"), typed.at("argumentsJSON")) << "the run carries what was typed";
    std::optional<AsyncResult<std::optional<ExtensionRuntimeResult>>> ran;
    service.run(run, [&](auto answer) { ran = std::move(answer); });
    rig.driveUntil([&] { return ran.has_value(); });
    // The count goes from one to two only now, which shows that listing the quiet command did not
    // start it.
    ASSERT_EQ(rig.javaScript.configurations.size(), 2U);
    EXPECT_EQ(rig.javaScript.configurations[1].arguments.at("city"), "Oslo");
}

// A toast that arrives with the search's answer must reach the user as a message and must not be
// mistaken for a row of the list.
TEST(RaycastExtensionRuntimeService, AToastGivenWhileAListLoadsTravelsBesideItsRowsNeverAsOne) {
    ImportNativeRuntimeRig rig;
    rig.javaScript.prepared = {"list"};
    // The first answer serves the render and the second the search that follows it, so the toast
    // belongs to the very snapshot whose rows are shown.
    rig.javaScript.answers = {
        listSnapshot({"a"}),
        listSnapshot({"a"}, false, {{.kind = "toast", .value = "Could not load the feed", .style = "failure"}})};
    std::optional<AsyncResult<std::optional<ExtensionRuntime::Commands>>> listed;
    rig.service().commands(commandRequest("list"), [&](auto answer) { listed = std::move(answer); });
    rig.driveUntil([&] { return listed.has_value(); });
    ASSERT_TRUE(listed && !listed->failed() && listed->value());
    auto rows = *listed->value();
    // This has to run before the titles are read: it takes the message out of the rows, and with
    // it the failure phase that came from the toast's style.
    EXPECT_EQ(CommandScopeMessage::takeFrom(rows), (CommandScopeMessage{"Could not load the feed", Phase::failure}));
    EXPECT_EQ(test::commandTitles(rows), std::vector<std::string>{"Row a"}) << "the first row is the list's own";
}

// Snapshots passed over while waiting may already carry effects, and these would be lost if only
// the last snapshot were returned. They are gathered in order of arrival and handed over with the
// content.
TEST(RaycastExtensionRuntimeService, WhatLoadingSnapshotsAskForIsKeptUntilTheContentArrives) {
    ImportNativeRuntimeRig rig;
    const GenericJSEffect opened{.kind = "open", .value = "https://a.example"};
    const GenericJSEffect failed{.kind = "toast", .value = "First source failed", .style = "failure"};
    // The snapshot that ends the wait has no effects of its own, so both expected ones must come
    // from the loading snapshots: "open" from the one passed in and the toast from the first
    // reread.
    rig.javaScript.answers = {listSnapshot({}, true, {failed}), listSnapshot({"b"})};
    std::optional<AsyncResult<GenericJSSnapshot>> result;
    rig.service().waitForContent(listSnapshot({}, true, {opened}), "imp-1", "list", std::nullopt,
                                 [&](AsyncResult<GenericJSSnapshot> answer) { result = std::move(answer); });
    rig.driveUntil([&] { return result.has_value(); });
    ASSERT_TRUE(result && !result->failed());
    EXPECT_EQ(result->value().effects, (std::vector<GenericJSEffect>{opened, failed}));
}
