/*
 * Checks how a snapshot, made of a surface, effects and an optional message, turns into a runtime
 * result. Each test hands a snapshot to one shared mapper together with an import id, a command id
 * and a command title. It then reads back either the message, phase and effects, or the list, form
 * or detail presentation. Actions come back as ExtensionRuntimeRequest values whose context says
 * which import, command and action they belong to.
 */
#include "StoreFeature/JavaScript/GenericJSRuntimeResultMapper.hpp"

#include <gtest/gtest.h>

namespace kestrovane {
namespace {

using Phase = CommandExecutionFeedback::Phase;
using Effect = GenericJSEffect;

// Built during static initialisation, so it cannot depend on anything a test sets up. Ids expected
// from it begin with raycast-import-native.
const auto resultMapper = GenericJSRuntimeSnapshotMapper::importNative().resultMapper;

struct MessageCase {
    const char* name;
    GenericJSSurface surface;
    std::vector<Effect> effects;
    // Input: the snapshot's own message, used when the effects yield none.
    std::optional<std::string> snapshotMessage;
    // Expected text in the result; nullopt means no message at all.
    std::optional<std::string> message;
    Phase phase;
    // True expects exactly the showHUD effect and false expects an empty set, so a surplus effect
    // fails the row too.
    bool showsHUD;
};

TEST(GenericJSRuntimeResultMapper, TheLastToastOrHudGivesTheMessageAndOnlyTheNoneSurfaceShowsItAsHUD) {
    // In last_wins the trailing copy effect is passed over, so the toast before it beats the
    // earlier hud and its "failure" style sets the phase. An empty hud still counts as the last
    // one: "Done" is not revived, and the snapshot message is used without a HUD. An empty surface
    // brace is the none surface.
    const MessageCase cases[] = {
        {"last_wins",
         {},
         {{"hud", "Saved"}, {"toast", "Failed to save", std::nullopt, "failure"}, {"copy", "x"}},
         std::nullopt,
         "Failed to save",
         Phase::failure,
         true},
        {"empty_later_hud_hides_earlier_toast",
         {},
         {{"toast", "Done"}, {"hud", ""}},
         "From snapshot",
         "From snapshot",
         Phase::success,
         false},
        {"style_compared_exactly",
         {},
         {{"toast", "Oops", std::nullopt, "Failure"}},
         std::nullopt,
         "Oops",
         Phase::success,
         true},
        {"snapshot_message_no_hud", {}, {}, "Hello", "Hello", Phase::success, false},
        {"snapshot_message_never_fails", {}, {{"toast"}}, "Hello", "Hello", Phase::success, false},
        {"toast_on_a_list_no_hud", {GenericJSList{}}, {{"toast", "Copied"}}, "m", "Copied", Phase::success, false},
        {"form_toast_failure",
         {GenericJSForm{}},
         {{"toast", "Invalid", std::nullopt, "failure"}},
         std::nullopt,
         "Invalid",
         Phase::failure,
         false},
        {"nothing", {}, {}, std::nullopt, std::nullopt, Phase::success, false},
    };
    for (const auto& row : cases) {
        const GenericJSSnapshot snapshot{row.surface, row.effects, row.snapshotMessage};
        const auto result = resultMapper.result(snapshot, "acme", "c", "T");
        EXPECT_EQ(result.message, row.message) << row.name;
        EXPECT_EQ(result.feedbackPhase, row.phase) << row.name;
        EXPECT_EQ(result.effects,
                  row.showsHUD ? std::set{ExtensionRuntimeEffect::showHUD} : std::set<ExtensionRuntimeEffect>{})
            << row.name;
    }
}

TEST(GenericJSRuntimeResultMapper, AFormOffersEveryActionAndReturnRunsTheFirstWhateverItsKind) {
    const GenericJSAction generate{
        .id = "form/0", .title = "Generate", .kind = "action", .shortcut = R"({"modifiers":["cmd"],"key":"return"})"};
    const GenericJSAction copy{.id = "form/1", .title = "Copy Code", .kind = "copytoclipboard", .content = "42"};
    // The same action is both the submit action and the first entry of actions; the result must
    // still list two actions, not three.
    const GenericJSForm shown{.fields = {{.id = "length", .title = "Length", .kind = "textfield"}},
                              .submit = generate,
                              .actions = {generate, copy}};
    const auto result = resultMapper.result({.surface = {shown}}, "acme", "codes", "New Code");
    ASSERT_TRUE(result.form());
    const auto& form = *result.form();
    EXPECT_EQ(form.submitTitle, "Generate");
    const auto* submit = form.submitAction.as<ExtensionRuntimeRequest>();
    ASSERT_NE(submit, nullptr);
    EXPECT_EQ(submit->action, "form/0");
    ASSERT_EQ(form.actions.size(), 2u);
    EXPECT_EQ(form.actions[0].title, "Generate");
    // The shortcut arrives as JSON text and must equal the parsed launcher shortcut, not merely be
    // present.
    EXPECT_EQ(form.actions[0].shortcut, LauncherKeyboardShortcut("Cmd Return"));
    EXPECT_EQ(form.actions[1].title, "Copy Code");
    const auto* copied = form.actions[1].commandAction.as<ExtensionRuntimeRequest>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->action, "form/1");
    EXPECT_EQ(copied->itemID, "form");
    // A copy action is not carried out by the mapper: it becomes a request like any other, with
    // its kind and its zero-based position, "1" for the second action, as context texts.
    EXPECT_EQ(copied->context.at("actionKind"), "copytoclipboard");
    EXPECT_EQ(copied->context.at("actionPosition"), "1");
    EXPECT_EQ(copied->context.at("importID"), "acme");
    EXPECT_EQ(copied->context.at("commandID"), "codes");
}

TEST(GenericJSRuntimeResultMapper, EachSurfaceGivesItsPresentation) {
    // No surface gives no presentation, unlike the empty list below, which gives a scope that is
    // present but empty.
    EXPECT_EQ(resultMapper.result({}, "acme", "c", "T").presentation, std::nullopt);

    const auto emptyList = resultMapper.result({.surface = {GenericJSList{}}}, "acme", "c", "T");
    ASSERT_TRUE(emptyList.scope());
    EXPECT_TRUE(emptyList.scope()->empty());

    const auto form = resultMapper.result({.surface = {GenericJSForm{}}}, "acme", "create", "Create Issue");
    ASSERT_TRUE(form.form());
    EXPECT_EQ(form.form()->id, "raycast-import-native:acme:create:form");
    EXPECT_TRUE(form.form()->actions.empty());

    // Without a title of its own, the detail takes the command title "Weather", which also ends
    // its id.
    const GenericJSDetail untitled{.markdown = "Sunny"};
    const auto detail = resultMapper.result({.surface = {untitled}}, "acme-weather", "forecast", "Weather");
    ASSERT_TRUE(detail.detail());
    EXPECT_EQ(detail.detail()->title, "Weather");
    EXPECT_EQ(detail.detail()->id, "raycast-import-native:acme-weather:forecast:detail:Weather");
    EXPECT_TRUE(detail.detail()->actions.empty());

    // Its own title "Today" replaces the command title in the id.
    GenericJSDetail titled{.title = "Today", .markdown = "Sunny", .actions = {{"copy", "Copy", "copytoclipboard"}}};
    const auto withActions = resultMapper.result({.surface = {titled}}, "acme-weather", "forecast", "Weather");
    ASSERT_TRUE(withActions.detail());
    EXPECT_EQ(withActions.detail()->id, "raycast-import-native:acme-weather:forecast:detail:Today");
    ASSERT_EQ(withActions.detail()->actions.size(), 1u);
    const auto& copy = withActions.detail()->actions[0];
    // The action id names only the surface and the action; the import and command ids travel in
    // the request context.
    EXPECT_EQ(copy.id, "raycast-import-native:detail:copy");
    const auto* request = copy.commandAction.as<ExtensionRuntimeRequest>();
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->context.at("sourceSurface"), "detail");
    EXPECT_EQ(request->context.at("importID"), "acme-weather");
    EXPECT_EQ(request->context.at("commandID"), "forecast");
}

} // namespace
} // namespace kestrovane
