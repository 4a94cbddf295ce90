/*
 * Checks what happens when commands made from static surfaces are run, and which actions the
 * palette offers for them. A harness gives the handler recorded desktop effects and scripted
 * prompts, so a test compares both the message shown and the effects that were asked for. Requests
 * are matched by runtime id and item kind, and those meant for something else get no answer.
 * Results are feedback with a phase, a detail document, or a scope of further commands whose own
 * requests can be run again through the same handler.
 */
#include "StoreFeature/Runtimes/RaycastStaticSurfaceCommandFactory.hpp"
#include "StoreFeature/Runtimes/RaycastStaticSurfaceContextCodec.hpp"
#include "StoreFeature/Runtimes/RaycastStaticSurfaceRuntimeHandler.hpp"
#include "StoreFeatureTests/Runtimes/ScriptedPrompts.hpp"
#include "StoreFeatureTests/Runtimes/StaticSurfaceTestSupport.hpp"
#include "Support/ShippedSymbols.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <stdexcept>

using namespace kestrovane;
using namespace kestrovane::test;
using Phase = CommandExecutionFeedback::Phase;

namespace {

// Has to match between the handler and the requests, since the handler ignores other runtime ids.
constexpr auto nativeRuntimeID = "raycast-import-native";

// A handler whose desktop effects are recorded (recordingEffectRunner).
struct HandlerHarness {
    // One line per effect, a verb followed by its argument, in the order asked. An empty list
    // proves that the handler stopped before touching the desktop.
    std::vector<std::string> effects;
    ScriptedPrompts prompts;

    // A new handler for each call, though all of them write to this harness's effects and use its
    // prompts. The harness must outlive them.
    RaycastStaticSurfaceRuntimeHandler handler() {
        // The recorder covers the pasteboard and the other effects. They are separate members, so
        // moving one out below leaves the other intact.
        auto recorded = recordingEffectRunner(effects);
        return {
            .runtimeID = nativeRuntimeID,
            .textPasteboard = std::move(recorded.textPasteboard),
            .formInputResolver = {.prompts = prompts.client()},
            .effects = std::move(recorded.effects),
        };
    }

    std::optional<ExtensionRuntimeResult> run(const ExtensionRuntimeRequest& request) {
        // Two levels: the outer one tells whether the completion was called, the inner one whether
        // the handler took the request. The completion writes to this local by reference, so it
        // has to be called before run returns.
        std::optional<std::optional<ExtensionRuntimeResult>> answer;
        handler().run(request, [&](std::optional<ExtensionRuntimeResult> result) { answer = std::move(result); });
        EXPECT_TRUE(answer) << "the run completed";
        // Folds both levels into one. An uncompleted run also gives an empty result, but the
        // expectation above has already failed by then.
        return answer.value_or(std::nullopt);
    }
};

// The display name "Row" turns up in messages, and the item id becomes the prefix of the ids of
// pushed rows.
ExtensionRuntimeRequest itemAction(std::string kind, std::map<std::string, std::string> context) {
    return {.runtimeID = nativeRuntimeID,
            .itemKind = "static-item-action",
            .itemID = "imp-1:things:item:0",
            .displayName = "Row",
            .action = std::move(kind),
            .context = std::move(context)};
}

// submitFieldID names the entry of formValuesJSON to act on, so the value under "v" plays the part
// that the target has for an item. Having the values present also keeps the handler from
// prompting.
ExtensionRuntimeRequest formSubmit(std::string kind, std::string value) {
    return {.runtimeID = nativeRuntimeID,
            .itemKind = "static-form",
            .itemID = "imp-1:things:form",
            .displayName = "Form",
            .action = "submit",
            .context = {{"submitKind", std::move(kind)},
                        {"submitFieldID", "v"},
                        {"formValuesJSON", nlohmann::json{{"v", value}}.dump()}}};
}

} // namespace

// Outcomes depend on the target, so a few targets make the recorded effects fail. An effect that
// fails is still recorded: it was attempted, and the message then gives the reason.
TEST(RaycastStaticSurfaceRuntimeHandler, ItemActionsReportWhatHappenedWithTheirPhase) {
    struct Case {
        std::string kind;
        std::map<std::string, std::string> context;
        std::string message;
        Phase phase;
        std::vector<std::string> effects;
        // Whether the launcher should close and the message appear on its own. In this table that
        // is true of "show-message" alone.
        bool headsUp = false;
    };
    // "open-url" checks its target first, so "not a url" fails without an effect, while
    // "open-target" passes the same text on. A paste that finds no window reports "Copied" and
    // still counts as success. Without a target the row's name is used in the message, so
    // "show-message" shows "Row". Kinds are matched exactly, which is why "Copy-Text" is
    // unsupported.
    const Case cases[] = {
        {"open-url",
         {{"target", "https://example.com"}},
         "Opened https://example.com",
         Phase::success,
         {"open https://example.com"}},
        {"open-url",
         {{"target", "https://refused.example"}},
         "No application is set to open https://refused.example.",
         Phase::failure,
         {"open https://refused.example"}},
        {"open-url", {{"target", "not a url"}}, "Invalid URL: not a url", Phase::failure, {}},
        {"open-target", {{"target", "not a url"}}, "Opened not a url", Phase::success, {"open not a url"}},
        {"copy-text", {{"target", "hello"}}, "Copied Row", Phase::success, {"copy hello"}},
        {"paste-text", {{"target", "hello"}}, "Pasted Row", Phase::success, {"paste hello"}},
        {"paste-text", {{"target", "no window"}}, "Copied Row", Phase::success, {"paste no window"}},
        {"show-in-finder", {{"target", "/tmp/a"}}, "Revealed /tmp/a", Phase::success, {"reveal /tmp/a"}},
        {"show-in-finder", {}, "Revealed Row", Phase::success, {"reveal "}},
        {"show-in-finder",
         {{"target", "/tmp/hidden"}},
         "No file manager is installed to show this file.",
         Phase::failure,
         {"reveal /tmp/hidden"}},
        {"trash-item", {{"target", "/tmp/a"}}, "Trashed Row", Phase::success, {"trash /tmp/a"}},
        {"trash-item",
         {{"target", "/missing"}},
         "Could not trash /missing: No such file or directory",
         Phase::failure,
         {"trash /missing"}},
        {"quick-look", {{"target", "/ok"}}, "Previewing /ok", Phase::success, {"preview /ok"}},
        {"quick-look", {{"target", "/no"}}, "No application is set to open /no.", Phase::failure, {"preview /no"}},
        {"show-message", {{"target", "Done"}}, "Done", Phase::success, {}, true},
        {"show-message", {}, "Row", Phase::success, {}, true},
        {"Copy-Text", {}, "Unsupported static item action: Copy-Text", Phase::failure, {}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.kind + " " + testCase.message);
        // A new harness for each row, otherwise the effects of earlier rows would pile up in the
        // list.
        HandlerHarness harness;
        const auto result = harness.run(itemAction(testCase.kind, testCase.context));
        ASSERT_TRUE(result);
        EXPECT_EQ(result->message, testCase.message);
        EXPECT_EQ(result->feedbackPhase, testCase.phase);
        EXPECT_EQ(harness.effects, testCase.effects);
        // Plain feedback must not also bring a detail or a scope; the other tests cover those.
        EXPECT_FALSE(result->presentation);
        const std::set<ExtensionRuntimeEffect> headsUp = {ExtensionRuntimeEffect::dismissLauncher,
                                                          ExtensionRuntimeEffect::showHUD};
        EXPECT_EQ(result->effects, testCase.headsUp ? headsUp : std::set<ExtensionRuntimeEffect>{});
    }
}

// Forms share the item kinds with two differences seen here: "quick-look" is not supported, and an
// empty "show-message" stays empty where an item would fall back to its name.
TEST(RaycastStaticSurfaceRuntimeHandler, FormSubmitsReportWhatHappenedWithTheirPhase) {
    struct Case {
        std::string kind, value, message;
        Phase phase;
        std::vector<std::string> effects;
    };
    const Case cases[] = {
        {"open-url",
         "mailto:a@example.com",
         "Opened mailto:a@example.com",
         Phase::success,
         {"open mailto:a@example.com"}},
        {"open-url", "two words", "Invalid URL: two words", Phase::failure, {}},
        {"open-target", "~/notes.txt", "Opened ~/notes.txt", Phase::success, {"open ~/notes.txt"}},
        {"copy-text", "x", "Copied Form", Phase::success, {"copy x"}},
        {"paste-text", "x", "Pasted Form", Phase::success, {"paste x"}},
        {"show-in-finder", "/tmp", "Revealed /tmp", Phase::success, {"reveal /tmp"}},
        {"trash-item",
         "/missing",
         "Could not trash /missing: No such file or directory",
         Phase::failure,
         {"trash /missing"}},
        {"show-message", "", "", Phase::success, {}},
        {"quick-look", "/ok", "Unsupported static form action: quick-look", Phase::failure, {}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.kind + " " + testCase.value);
        HandlerHarness harness;
        const auto result = harness.run(formSubmit(testCase.kind, testCase.value));
        ASSERT_TRUE(result);
        EXPECT_EQ(result->message, testCase.message);
        EXPECT_EQ(result->feedbackPhase, testCase.phase);
        EXPECT_EQ(harness.effects, testCase.effects);
    }

    // Without formValuesJSON the handler has to ask for the fields described in fieldsJSON. No
    // answer is scripted for the prompt, so the form counts as canceled.
    HandlerHarness cancelled;
    auto request = formSubmit("copy-text", "");
    request.context.erase("formValuesJSON");
    request.context["fieldsJSON"] = R"([{"id":"v","title":"Value","type":"text","placeholder":"","options":[]}])";
    const auto result = cancelled.run(request);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->message, "Canceled Form");
    // Canceling is the user's choice and not an error, so it is reported with the success phase.
    EXPECT_EQ(result->feedbackPhase, Phase::success);
    // One field, one prompt: it shows that the question was really asked before the run ended.
    EXPECT_EQ(cancelled.prompts.shown.size(), 1U);
}

TEST(RaycastStaticSurfaceRuntimeHandler, DetailsShowTheRowAndTheMergedMetadata) {
    HandlerHarness harness;
    // The action "anything" shows that a static item opens its detail whatever the action says;
    // the item kind alone decides.
    const auto item = harness.run({.runtimeID = nativeRuntimeID,
                                   .itemKind = "static-item",
                                   .itemID = "i",
                                   .displayName = "Row",
                                   .action = "anything",
                                   .context = {{"commandTitle", "Cmd"}}});
    ASSERT_TRUE(item && item->detail());
    EXPECT_EQ(item->message, "Opened Row");
    // Only the command title is given, so each other line shows "-". The layout stays the same
    // however little the row knows.
    EXPECT_EQ(item->detail()->text, "Row\n\nCommand: Cmd\nSection: -\nSubtitle: -\nAccessory: -\nQuick Look: -\n"
                                    "Source: -\n\nNative Actions\n- None\n\nDetail\n-");
    EXPECT_EQ(item->detail()->systemImage, "list.bullet.rectangle");

    // Metadata is trimmed and left out when blank, while the body keeps its trailing space. Both
    // parts present are separated by an empty line; with an empty body the text starts at the
    // "Metadata" heading.
    const struct {
        std::string markdown, metadata, text;
    } details[] = {
        {"Body", "  \n ", "Body"},
        {"", "word", "Metadata\nword"},
        {"Body ", " meta ", "Body \n\nMetadata\nmeta"},
    };
    for (const auto& [markdown, metadata, text] : details) {
        const auto detail = harness.run({.runtimeID = nativeRuntimeID,
                                         .itemKind = "static-detail",
                                         .itemID = "d",
                                         .displayName = "Det",
                                         .context = {{"markdown", markdown}, {"metadataText", metadata}}});
        ASSERT_TRUE(detail && detail->detail());
        EXPECT_EQ(detail->detail()->text, text);
        EXPECT_EQ(detail->detail()->subtitle, "Imported Raycast detail");
    }
    // No result, as opposed to a failure message, tells the caller that the request is not for
    // this handler. A foreign runtime id and an unknown item kind are both treated so.
    EXPECT_EQ(harness.run({.runtimeID = "other", .itemKind = "static-item"}), std::nullopt);
    EXPECT_EQ(harness.run({.runtimeID = nativeRuntimeID, .itemKind = "remote-json-item"}), std::nullopt);
}

// Pushed rows travel as JSON text inside the action that opens them, so a deeper level is JSON
// text within JSON text. Each run unpacks one level, and the rows it makes carry the next one in
// their own context.
TEST(RaycastStaticSurfaceRuntimeHandler, OpenCommandsPushesRowsThatPushFurther) {
    const std::vector<StaticRaycastItem> inner = {{.title = "Deep"}};
    const std::vector<StaticRaycastItem> pushed = {
        {.title = "First",
         .actions =
             {{.kind = "open-commands", .title = "More", .target = "", .pushedItemsJSON = encodedJsonText(inner)}}},
        {.title = "Second", .iconSystemImage = "star"},
    };
    HandlerHarness harness;
    // Only commandName is given here, yet the pushed rows report "things" as their commandID too.
    // The action title "Show" serves as the message and as the subtitle of rows without one of
    // their own.
    const auto result = harness.run(itemAction("open-commands", {{"actionTitle", "Show"},
                                                                 {"pushedItemsJSON", encodedJsonText(pushed)},
                                                                 {"commandName", "things"},
                                                                 {"importID", "imp-1"}}));
    ASSERT_TRUE(result && result->scope());
    EXPECT_EQ(result->message, "Opened Show");
    const auto& commands = *result->scope();
    ASSERT_EQ(commands.size(), 2U);
    // Ids grow from the id of the row that was opened: its item id, then ":pushed:" and the
    // position. Rows at different depths therefore cannot clash, as the doubled suffix further
    // down shows.
    EXPECT_EQ(commands[1].id(), "raycast-import-native:imp-1:things:item:0:pushed:1");
    EXPECT_EQ(commands[1].presentation().subtitle, "Show");
    EXPECT_EQ(commands[1].presentation().icon.systemImage, "star");
    EXPECT_EQ(commands[1].search().priority(), 21);
    EXPECT_EQ(runtimeRequest(commands[1]).itemKind, "static-item");
    // Pushed rows carry seventeen entries, two fewer than the nineteen of rows made directly by
    // the factory.
    EXPECT_EQ(runtimeRequest(commands[1]).context.size(), 17U);
    EXPECT_EQ(runtimeRequest(commands[1]).context.at("commandID"), "things");

    const auto& first = runtimeRequest(commands[0]);
    EXPECT_EQ(first.action, "open-commands");
    // Runs the request exactly as it was produced, which proves that its context is enough to open
    // the next level.
    const auto deeper = harness.run(first);
    ASSERT_TRUE(deeper && deeper->scope());
    ASSERT_EQ(deeper->scope()->size(), 1U);
    EXPECT_EQ(deeper->scope()->front().id(), "raycast-import-native:imp-1:things:item:0:pushed:0:pushed:0");
    // The subtitle is now "More", the title of the inner action, and no longer "Show".
    EXPECT_EQ(deeper->scope()->front().presentation().subtitle, "More");

    // Empty text and a row without its actions entry both count as unreadable. The handler still
    // answers, with an empty scope, and names the row because no action title is given.
    for (const auto* broken : {"", R"([{"title":"No actions"}])"}) {
        const auto empty = harness.run(itemAction("open-commands", {{"pushedItemsJSON", broken}}));
        ASSERT_TRUE(empty && empty->scope());
        EXPECT_TRUE(empty->scope()->empty());
        EXPECT_EQ(empty->message, "Opened Row");
    }
}

// The palette has one entry for each action of the row, in order, and then one that opens the
// detail.
TEST(RaycastStaticSurfaceRuntimeHandler, PaletteActionsBindEachItemAction) {
    // The first action alone has detail text, to show that it is not handed on to the others. Its
    // shortcut and the third one's cannot be parsed, but they end differently: the first gets
    // Return, the third gets none.
    const std::vector<StaticRaycastItemAction> itemActions = {
        {.kind = "open-url",
         .title = "Open",
         .target = "https://a.example",
         .shortcut = "bogus+shortcut",
         .detailMarkdown = "first only"},
        {.kind = "copy-text", .title = "Copy", .target = "x", .shortcut = "cmd+shift+c"},
        {.kind = "copy-text", .title = "Copy Again", .target = "y", .shortcut = "nonsense key"},
    };
    RaycastStaticSurfaceCommandFactory factory{.runtimeID = nativeRuntimeID};
    const auto command = factory.itemCommands({{.title = "Row", .actions = itemActions}}, staticSurfaceExtension(),
                                              staticSurfaceCommand())[0];
    HandlerHarness harness;
    const auto actions = harness.handler().actions(command);
    ASSERT_TRUE(actions);
    // Three actions plus the entry that opens the detail.
    ASSERT_EQ(actions->size(), 4U);
    // Ids end in the action's kind and position, so the two "copy-text" actions stay apart as :1
    // and :2. Of these entries only the one that opens a web address closes the launcher.
    const struct {
        std::string id, symbol;
        std::optional<LauncherKeyboardShortcut> shortcut;
        bool dismisses;
    } expected[] = {
        {"raycast-import-native:imp-1:things:item:0:open-url:0", "arrow.up.right.square",
         LauncherKeyboardShortcut("Return"), true},
        {"raycast-import-native:imp-1:things:item:0:copy-text:1", "doc.on.doc",
         LauncherKeyboardShortcut::parse("cmd+shift+c"), false},
        {"raycast-import-native:imp-1:things:item:0:copy-text:2", "doc.on.doc", std::nullopt, false},
        {"raycast-import-native:static-item-action:imp-1:things:item:0:open", "doc.text.magnifyingglass", std::nullopt,
         false},
    };
    for (std::size_t index = 0; index < actions->size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ((*actions)[index].id, expected[index].id);
        EXPECT_EQ((*actions)[index].systemImage, expected[index].symbol);
        EXPECT_EQ((*actions)[index].shortcut, expected[index].shortcut);
        EXPECT_EQ((*actions)[index].dismissesLauncher, expected[index].dismisses);
    }
    // Each entry has its own request: the second must copy "x", not the target of the first action
    // that the row itself is bound to.
    const auto* second = (*actions)[1].commandAction.as<ExtensionRuntimeRequest>();
    EXPECT_EQ(second->context.at("target"), "x");
    EXPECT_FALSE(second->context.contains("detailMarkdown")) << "a later action does not inherit the first's text";
    // The last entry turns the request back into a plain "static-item" with "open", since the
    // row's own kind is "static-item-action" and would run the first action instead.
    const auto* open = (*actions)[3].commandAction.as<ExtensionRuntimeRequest>();
    EXPECT_EQ(open->itemKind, "static-item");
    EXPECT_EQ(open->action, "open");

    // Without actions, opening the detail is the only entry and takes Return, which it leaves to
    // the first action when there is one.
    const auto plain = factory.itemCommands({{.title = "Plain"}}, staticSurfaceExtension(), staticSurfaceCommand())[0];
    const auto plainActions = harness.handler().actions(plain);
    ASSERT_TRUE(plainActions);
    ASSERT_EQ(plainActions->size(), 1U);
    EXPECT_EQ(plainActions->front().title, "Open Native Detail");
    EXPECT_EQ(plainActions->front().shortcut, LauncherKeyboardShortcut("Return"));

    const auto form =
        factory.formCommand({.submit = {.title = "Send"}}, staticSurfaceExtension(), staticSurfaceCommand());
    const auto formActions = harness.handler().actions(form);
    ASSERT_TRUE(formActions);
    ASSERT_EQ(formActions->size(), 1U);
    EXPECT_EQ(formActions->front().id, "raycast-import-native:imp-1:things:form:submit");
    EXPECT_EQ(formActions->front().title, "Send");
    // Choosing the palette entry and running the form command itself must do the same thing, so
    // both hold an equal action.
    EXPECT_EQ(formActions->front().commandAction, form.execution().action);

    // A command of another runtime gives no list at all, which differs from an empty list: the
    // handler does not claim the command.
    RaycastStaticSurfaceCommandFactory other{.runtimeID = "raycast-static-action"};
    EXPECT_EQ(harness.handler().actions(other.formCommand({}, staticSurfaceExtension(), staticSurfaceCommand())),
              std::nullopt);
}

// Includes a kind that does not exist, so that the symbol used as a fallback is checked along with
// the known ones.
TEST(RaycastStaticSurfaceRuntimeHandler, EveryActionKindsSymbolShipsWithTheProgram) {
    // A set, because several kinds may share a symbol and each needs to be looked up just once.
    std::set<std::string> symbols;
    for (const auto* kind : {"open-url", "open-target", "copy-text", "paste-text", "show-in-finder", "show-message",
                             "quick-look", "open-detail", "open-commands", "trash-item", "no-such-kind"}) {
        symbols.insert(RaycastStaticSurfaceRuntimeHandler::symbolOfKind(kind));
    }
    EXPECT_THAT(symbolsWithoutDrawing(symbols), ::testing::IsEmpty());
}
