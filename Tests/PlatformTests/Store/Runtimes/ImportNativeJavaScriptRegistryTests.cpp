/*
 * Runs fixture extensions through the runtime registry and checks what a user would get from their
 * commands. The inherited helpers load a command into the shared `rows`, and the tests pass the
 * actions of those rows back into run, whose result may carry a detail, a form or a new scope.
 * Rows therefore have to be loaded before they are read, and a later load replaces them. Copies to
 * the clipboard are recorded in `copied`, where the tests look for them.
 */
#include "ImportedJavaScriptRegistryTest.hpp"
#include "KestrovaneCommandKitTests/LauncherCommandLists.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// The tour's commands.
using ImportNativeJavaScriptRegistryTest = ImportedJavaScriptRegistryTest;

} // namespace

TEST_F(ImportNativeJavaScriptRegistryTest, AJavaScriptListFiltersAsTheUserTypesAndRunsItsRowActions) {
    EXPECT_EQ(titles("towns", ""), (std::vector<std::string>{"Bergen", "Oslo", "Tromsø", "Trondheim"}));
    // Matching ignores case and keeps the order of the list: "tro" leaves Tromsø and Trondheim and
    // drops Bergen and Oslo.
    EXPECT_EQ(titles("towns", "tro"), (std::vector<std::string>{"Tromsø", "Trondheim"}))
        << "the query reached the host";

    // titles also stores the loaded rows in the fixture, so the size is asserted first and rows[0]
    // below is sure to exist.
    ASSERT_EQ(titles("fruit", std::nullopt).size(), 2U);
    EXPECT_EQ(rows[0].presentation().icon.tint, CommandIconTint::green) << "the icon's tint reaches the row";
    // Running the row's own request stands for pressing Return on it; the copy it makes ends up in
    // `copied` instead of on a real clipboard.
    const auto ran = run(requestOf(rows[0]));
    ASSERT_TRUE(ran);
    EXPECT_EQ(copied, std::vector<std::string>{"Apple"});
}

// The weather command draws its detail in the host (its markdown is an expression,
// which no static translation reads);
// opening it presents that detail.
TEST_F(ImportNativeJavaScriptRegistryTest, ADetailDrawnByTheHostIsPresented) {
    const auto weather = opened("weather");
    // opened loaded the command and ran its single row, and that row is still in `rows` for the id
    // check below.
    ASSERT_TRUE(weather && weather->detail());
    EXPECT_EQ(rows[0].id(), "raycast-import-native:detail") << "the host's snapshot, not a static translation";
    EXPECT_NE(weather->detail()->text.find("A clear day."), std::string::npos) << weather->detail()->text;
}

namespace {

// The "countdowns" fixture: a list that pushes a form and saves, a form whose
// submit computes, a plain static list, and three commands the host cannot run.
class ImportedCountdownsRegistryTest : public ImportNativeJavaScriptRegistryTest {
protected:
    // Set in the constructor because googletest runs it before SetUp, where the fixture is
    // prepared.
    ImportedCountdownsRegistryTest() { extensionFolder = KESTROVANE_COUNTDOWNS_EXTENSION; }
};

} // namespace

// The table follows the order of the imported commands, since entries are compared by index. The
// first three can run, two in the JavaScript host and one by static translation; the last three
// are blocked, and their summaries give the reason.
TEST_F(ImportedCountdownsRegistryTest, TheImportSaysWhichCommandsRunAndHow) {
    const struct Expected {
        const char* command;
        const char* status;
        const char* summary;
    } expected[] = {
        {"countdowns", "native-runtime-available",
         "Compiled extension command can run through Kestrovane's generic JavaScript host."},
        {"convert-timestamp", "native-runtime-available",
         "Compiled extension command can run through Kestrovane's generic JavaScript host."},
        {"holidays", "native-runtime-available",
         "Static Raycast List/Grid command can run as native Kestrovane scoped list items."},
        {"next-countdown", "native-runtime-blocked",
         "Menu-bar commands need a menu bar, which Kestrovane does not have."},
        {"open-calendar", "native-runtime-blocked", "It uses runAppleScript, which needs macOS."},
        {"export-countdowns", "native-runtime-blocked",
         "Its source file src/export-countdowns.tsx, .ts, .jsx or .js is missing from the extension."},
    };
    // Asserted, not expected: the loop indexes both sequences by the same number, so a shorter
    // import would be read past its end.
    ASSERT_EQ(imported.commands.size(), std::size(expected));
    for (std::size_t index = 0; index < std::size(expected); ++index) {
        const auto& command = imported.commands[index];
        ASSERT_EQ(command.name, expected[index].command);
        ASSERT_TRUE(command.nativeRuntime) << command.name;
        EXPECT_EQ(command.nativeRuntime->status, expected[index].status) << command.name;
        EXPECT_EQ(command.nativeRuntime->summary, expected[index].summary) << command.name;
    }
    // The counts follow from the table above, three available and three blocked. The blocked
    // commands appear here by title, not by the command name used in the table.
    EXPECT_EQ(imported.compatibility.summary,
              "Kestrovane can run 3 imported command(s) through generic native capabilities. 3 command(s) cannot run "
              "here: Next Countdown, Open Calendar, Export Countdowns.");
}

// Follows one form from the list to the disk: the list is seeded, its action pushes the form, the
// submit saves, and both the returned scope and the storage file must show the new entry.
TEST_F(ImportedCountdownsRegistryTest, AListThatPushesAFormSavesThroughItsJavaScript) {
    const auto storage = std::filesystem::path(imported.importDirectory) / "local-storage.json";
    // The value under "countdowns" is itself JSON kept as a string, hence the escaped quotes. It
    // has to be written before the first load, which is expected to list "Launch" from it.
    writeFile(storage, R"({"countdowns":"[{\"name\":\"Launch\",\"date\":\"2027-01-01\"}]"})");
    ASSERT_EQ(titles("countdowns", std::nullopt), std::vector<std::string>{"Launch"});
    const auto actions = registry->actions(rows[0]);
    // The action is looked up by its title, so the test does not depend on its place in the list.
    const auto create = std::ranges::find(actions, std::string("New Countdown"), &LauncherAction::title);
    ASSERT_NE(create, actions.end());

    const auto pushed = run(*create->commandAction.as<ExtensionRuntimeRequest>());
    ASSERT_TRUE(pushed && pushed->form());
    EXPECT_EQ(pushed->form()->title, "New Countdown");
    // A copy, because the form values must be added to the request's context before it is run, and
    // `pushed` is const.
    auto submit = *pushed->form()->submitAction.as<ExtensionRuntimeRequest>();
    submit.context["formValuesJSON"] = R"({"name":"Vacation","date":"2026-07-01"})";
    const auto saved = run(submit);

    ASSERT_TRUE(saved && saved->scope());
    // The submit answers with a scope of its own, so the saved entry is visible without loading
    // the command again: "Launch" from the seed, then "Vacation".
    EXPECT_EQ(test::commandTitles(*saved->scope()), (std::vector<std::string>{"Launch", "Vacation"}));
    EXPECT_TRUE(copied.empty()) << "nothing is put on the clipboard";
    EXPECT_NE(readFile(storage).value_or("").find("Vacation"), std::string::npos);
}

TEST_F(ImportedCountdownsRegistryTest, AFormWhoseSubmitComputesRunsItsJavaScript) {
    const auto form = opened("convert-timestamp");
    ASSERT_TRUE(form && form->form());
    auto submit = *form->form()->submitAction.as<ExtensionRuntimeRequest>();
    EXPECT_EQ(submit.itemKind, "generic-js");
    // Form values travel as one JSON string in the context, and the number is given as text.
    // 1700000000 seconds after the Unix epoch is 22:13:20 UTC on 14 November 2023, the value
    // expected in `copied`.
    submit.context["formValuesJSON"] = R"({"timestamp":"1700000000"})";
    (void)run(submit);
    EXPECT_EQ(copied, std::vector<std::string>{"2023-11-14T22:13:20.000Z"});
}

TEST_F(ImportedCountdownsRegistryTest, APlainStaticListStillTranslates) {
    EXPECT_EQ(titles("holidays", std::nullopt),
              (std::vector<std::string>{"Labour Day", "Midsummer Eve", "Christmas Day"}));
    for (const auto& row : rows) {
        // The item kind tells the two paths apart: a translated row carries "static-item", while
        // the form above carries "generic-js".
        EXPECT_EQ(row.execution().action.as<ExtensionRuntimeRequest>()->itemKind, "static-item") << row.id();
    }
}

TEST_F(ImportedCountdownsRegistryTest, CommandsThatCannotRunSayWhyInsteadOfStarting) {
    for (const auto* name : {"next-countdown", "open-calendar", "export-countdowns"}) {
        SCOPED_TRACE(name);
        const StoreExtensionCommandRequest request{.importID = imported.id, .commandID = name};
        EXPECT_TRUE(registry->canOpenNativeView(request)) << "Return reaches the runtime, which tells why";
        // The outer optional says whether the callback has run; the result inside it says whether
        // the load failed.
        std::optional<AsyncResult<std::optional<ExtensionRuntime::Commands>>> answer;
        registry->commands(request, [&](auto result) { answer = std::move(result); });
        // The predicate does not advance the clock as the fixture's settle does, since the refusal
        // does not wait for a polling host.
        ASSERT_TRUE(main.runUntil([&] { return answer.has_value(); }));
        ASSERT_TRUE(answer->failed());
        EXPECT_NE(answer->failure().message().find(" cannot run here: "), std::string::npos)
            << answer->failure().message();
    }
}
