/*
 * Runs commands of an imported extension and compares their answers, as JSON, with the snapshots
 * written in the test. `exchange` sends one request through `client`, runs `main` until the
 * completion has stored an outcome, and turns that outcome into JSON. A render must come first,
 * because it opens the session that later invocations of the same command use. The table test
 * walks through whole conversations, and a second test looks at the effect of a single action.
 */
#include "JavaScriptTourTest.hpp"
#include "PlatformTests/Store/JavaScript/SnapshotOutcome.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace kestrovane;
using namespace kestrovane::test;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// One request to a command's session: its first render, a snapshot, or an
// action with form values; and the snapshot it must answer, as JSON.
struct Exchange {
    // A render carries neither an action nor values; `exchange` passes those on for an invocation
    // only.
    enum class Kind { render, invoke };
    Kind kind = Kind::invoke;
    std::string actionID{};
    std::map<std::string, std::string> values{};
    // Left empty when the step only prepares the next one. Such an answer must still not be a
    // failure, but its content is not compared.
    std::string expected{};
};

// A conversation with one command. Its exchanges run in order against the same session, so a later
// step sees the state that earlier ones left, as when a search follows the first render.
struct HostCommandCase {
    const char* name;
    const char* command;
    const char* mode;
    std::vector<Exchange> exchanges;
};

// Commands of the fixture extension run one request at a time through the bridge.
class GenericJSHostCommandTest : public JavaScriptTourTest {
protected:
    // Cancels what the test rendered, also when an expectation failed halfway, so that no session
    // is left open by the test. A command rendered twice is cancelled twice.
    void TearDown() override {
        for (const auto& command : started) {
            client.cancel(imported.id, command);
        }
    }

    // Places the preferences, the local storage and the assets inside the import's own folder, so
    // what a command stores stays with that import. `mode` is the row's "view" or "no-view".
    GenericJSRuntimeConfiguration configuration(const std::string& mode) const {
        const fs::path folder(imported.importDirectory);
        return {(folder / "raycast-preferences.json").string(),
                (folder / "local-storage.json").string(),
                (folder / "runtime" / "build" / "assets").string(),
                {},
                mode};
    }

    // Sends one step and waits for its answer. A failure or a missing answer comes back as an
    // object with the single key "failed", which lets the caller print the reason instead of
    // reading a value that is not there.
    json exchange(const HostCommandCase& row, const Exchange& step) {
        // Shared with the completion, so an answer that arrives after this method has given up
        // still writes to living memory.
        auto outcome = std::make_shared<SnapshotOutcome>();
        auto completion = [outcome](AsyncResult<GenericJSSnapshot> result) { *outcome = std::move(result); };
        if (step.kind == Exchange::Kind::render) {
            // Noted before the request goes out, so that `TearDown` cancels the command even if
            // its render fails or gets no answer.
            started.emplace_back(row.command);
            client.render(imported.id, row.command, imported.importDirectory, configuration(row.mode), completion);
        } else {
            client.invoke(imported.id, row.command, step.actionID, step.values, completion);
        }
        // An expectation and not an assertion: the method must return a value, and the check below
        // turns a missing answer into the "failed" object.
        EXPECT_TRUE(main.runUntil([&] { return outcome->has_value(); })) << row.name;
        if (!outcome->has_value() || (*outcome)->failed()) {
            return {{"failed", outcome->has_value() ? (*outcome)->failure().message() : "no answer"}};
        }
        return encodeGenericJSSnapshot((*outcome)->value());
    }

    std::vector<std::string> started;
};

// Keeps the table rows short: `{render, {}, {}, "..."}` is a render with no action and no values,
// followed by the expected JSON.
constexpr auto render = Exchange::Kind::render;

TEST_F(GenericJSHostCommandTest, CommandsAnswerTheSnapshotsTheyShow) {
    // In the form row the first two steps open the form and report a change, and only the
    // submission is compared. The submitted values must appear both in the fields and in the
    // toast, where the date 2026-03-04T12:00:00Z reads 2026-03-04T12:00:00.000Z. The search row
    // sends two queries to one session: "tr" leaves Tromsø and Trondheim, then "oslo" leaves Oslo
    // alone, so the second query must replace the first.
    const HostCommandCase cases[] = {
        {"a no-view command copies and shows a heads-up message",
         "copy",
         "no-view",
         {{render, {}, {}, R"({"surface":{"type":"none"},"effects":[
             {"kind":"copy","value":"Hello from the tour"},{"kind":"hud","value":"Copied the greeting"},
             {"kind":"close-main-window"}]})"}}},
        {"a list with sections and accessories",
         "fruit",
         "view",
         {{render, {}, {}, R"({"surface":{"type":"list","list":{"isLoading":false,"isShowingDetail":false,
             "searchPlaceholder":"Search fruit","items":[
             {"id":"Apple","section":"In the bowl","sectionSubtitle":"2","title":"Apple","subtitle":"red","keywords":[],
              "icon":"circle","iconTint":"green","accessories":[{"text":"3 left"},{"text":"Autumn","textTint":"orange"}],
              "actions":[{"id":"Apple/0","title":"Copy to Clipboard","kind":"copytoclipboard","content":"Apple"},
                         {"id":"Apple/1","title":"Open in Browser","kind":"openinbrowser",
                          "target":"https://en.wikipedia.org/wiki/Apple"}]},
             {"id":"Banana","section":"In the bowl","sectionSubtitle":"2","title":"Banana","subtitle":"yellow",
              "keywords":[],"icon":"circle","iconTint":"red",
              "accessories":[{"text":"0 left"},{"text":"All year","textTint":"orange"}],
              "actions":[{"id":"Banana/0","title":"Copy to Clipboard","kind":"copytoclipboard","content":"Banana"},
                         {"id":"Banana/1","title":"Open in Browser","kind":"openinbrowser",
                          "target":"https://en.wikipedia.org/wiki/Banana"}]}]}},"effects":[]})"}}},
        {"a detail with metadata",
         "weather",
         "view",
         {{render, {}, {}, R"({"surface":{"type":"detail","detail":{"title":"Oslo","markdown":"# Sunny\nA clear day.",
             "isLoading":false,"metadata":[
             {"title":"Temperature","value":"21 °C","kind":"label","valueTint":"orange"},
             {"title":"","value":"","kind":"separator"},
             {"title":"Wind","value":"Light","values":["Light"],"kind":"tag","valueTint":"green"},
             {"title":"Source","value":"Met","kind":"link","target":"https://www.met.no"}],
             "actions":[{"id":"detail/0","title":"Open in Browser","kind":"openinbrowser",
                         "target":"https://www.met.no"}]}},"effects":[]})"}}},
        {"a form with a dropdown, a checkbox and a date, submitted",
         "note",
         "view",
         {{render, {}, {}, ""},
          {Exchange::Kind::invoke, "__kestrovane-form-change__", {{"title", "Milk"}, {"priority", "high"}}, ""},
          {Exchange::Kind::invoke,
           "form/0",
           {{"title", "Milk"}, {"priority", "high"}, {"pinned", "true"}, {"due", "2026-03-04T12:00:00Z"}},
           R"({"surface":{"type":"form","form":{"title":"New Note","fields":[
             {"id":"title","title":"Title","kind":"textfield","placeholder":"What to remember","value":"Milk",
              "options":[]},
             {"id":"priority","title":"Priority","kind":"dropdown","value":"high","options":[
              {"title":"Low","value":"low"},{"title":"Normal","value":"normal"},{"title":"High","value":"high"}]},
             {"id":"pinned","title":"","kind":"checkbox","placeholder":"Pinned","value":"true","options":[]},
             {"id":"due","title":"Due","kind":"datepicker","value":"2026-03-04T12:00:00Z","options":[]}],
             "submit":{"id":"form/0","title":"Save Note","kind":"submitform"},
             "actions":[{"id":"form/0","title":"Save Note","kind":"submitform"}],"isLoading":false}},
             "effects":[{"kind":"toast","value":"Saved Milk — high, pinned, due 2026-03-04T12:00:00.000Z",
                         "style":"success"}]})"}}},
        {"a list searching as the user types, which says it filters itself",
         "towns",
         "view",
         {{render, {}, {}, ""},
          {Exchange::Kind::invoke,
           "__kestrovane-search__",
           {{"query", "tr"}},
           R"({"surface":{"type":"list","list":{"isLoading":false,"isShowingDetail":false,"filtering":false,
             "searchPlaceholder":"Search towns","items":[
             {"id":"Tromsø","title":"Tromsø","keywords":[],"accessories":[],"actions":[]},
             {"id":"Trondheim","title":"Trondheim","keywords":[],"accessories":[],"actions":[]}]}},"effects":[]})"},
          {Exchange::Kind::invoke,
           "__kestrovane-search__",
           {{"query", "oslo"}},
           R"({"surface":{"type":"list","list":{"isLoading":false,"isShowingDetail":false,"filtering":false,
             "searchPlaceholder":"Search towns","items":[
             {"id":"Oslo","title":"Oslo","keywords":[],"accessories":[],"actions":[]}]}},"effects":[]})"}}},
    };
    for (const auto& row : cases) {
        for (const auto& step : row.exchanges) {
            const auto answer = exchange(row, step);
            EXPECT_FALSE(answer.contains("failed")) << row.name << ": " << answer.dump();
            // Both sides are compared as parsed JSON, so the line breaks, spaces and key order of
            // the raw strings do not matter, while the order of array elements does.
            if (!step.expected.empty()) {
                EXPECT_EQ(answer, json::parse(step.expected)) << row.name << " after " << step.actionID;
            }
        }
    }
}

TEST_F(GenericJSHostCommandTest, ACopyActionOfAListRowAnswersItsCopyEffect) {
    // The exchanges stay empty because this test sends its steps by hand; the row supplies only
    // the command, the mode and the name for messages.
    const HostCommandCase row{"copy from a row", "fruit", "view", {}};
    (void)exchange(row, {render});
    // Action ids are made of the row's id and the action's position: "Banana/0" is the first
    // action of the Banana row, the copy action, and "Banana/1" would open the browser.
    const auto answer = exchange(row, {Exchange::Kind::invoke, "Banana/0"});
    EXPECT_EQ(answer["effects"], json::parse(R"([{"kind":"copy","value":"Banana"}])"));
}

} // namespace
