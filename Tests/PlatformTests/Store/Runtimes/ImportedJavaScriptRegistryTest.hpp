/*
 * Provides the fixture that drives an imported extension as the launcher would, from a request to
 * rows and from a row to a result. SetUp builds the registry around callbacks that record desktop
 * effects or read the fixture's fields, so a test can change those fields between runs. The
 * helpers turn asynchronous answers into return values by running the main executor and moving the
 * clock forward. Successful loads are kept in `rows`, which tests read afterwards.
 */
#pragma once

#include "../JavaScript/JavaScriptTourTest.hpp"
#include "Platform/Store/LiveStoreFileSystem.hpp"
#include "StoreFeature/Import/RaycastImportMetadataFiles.hpp"
#include "StoreFeature/Import/RaycastImportedCommandFactory.hpp"
#include "StoreFeature/Runtimes/ExtensionRuntimeRegistry.hpp"
#include "StoreFeature/StoreKeptFiles.hpp"
#include "StoreFeatureTests/Runtimes/ImportNativeRuntimeRig.hpp"

#include <gtest/gtest.h>

#include <set>

namespace kestrovane::test {

// A fixture extension's commands run by the import-native runtime through the
// registry, in the host this build produced; the desktop effects are recorded.
class ImportedJavaScriptRegistryTest : public JavaScriptTourTest {
protected:
    void SetUp() override {
        JavaScriptTourTest::SetUp();
        // A skip or fatal failure in the base's SetUp returns from that function alone, so it is
        // checked here before anything is built on it. `registry` then stays null, and googletest
        // does not run the test body.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        auto parts = importNativeRuntimeParts(std::make_shared<const RaycastExtensionImportService>(rig.service()), {},
                                              client, effects(), main, clock);
        // Copied into the parts now, so a fixture that supplies a reader has to set it before this
        // SetUp runs.
        parts.clipboardReader = clipboardReader;
        // Writes into the import's directory, from which listedRow later builds the row. An absent
        // subtitle is passed on as it is, and the command gets its manifest's subtitle back.
        parts.setCommandSubtitle = [this](const std::string&, const std::string& command,
                                          const std::optional<std::string>& subtitle) {
            EXPECT_TRUE(writeCommandSubtitle(*subtitleWriter, imported.importDirectory, command, subtitle));
        };
        parts.showExtensionSettings = [this](const std::string& importID, const std::optional<std::string>& command) {
            settingsShown.push_back(importID + (command ? ":" + *command : ""));
        };
        parts.importedCommandRow = [this](const StoreInstalledExtension& summary,
                                          const StoreExtensionCommand& command) -> std::optional<LauncherCommand> {
            return listedRow(summary, command.name);
        };
        // Reads `turnedOff` at each question, so a test may change the set after the registry
        // exists. The import id is ignored, since one extension is loaded per test.
        parts.isCommandEnabled = [this](const std::string&, const std::string& command) {
            return !turnedOff.contains(command);
        };
        registry = std::make_unique<ExtensionRuntimeRegistry>(
            ExtensionRuntimeRegistry::Runtimes{std::make_shared<const RaycastExtensionRuntimeService>(parts)});
    }

    // Cancels by import id and command name, for the whole import, because a test may have started
    // several commands. With nothing imported the loop does nothing.
    void TearDown() override {
        for (const auto& command : imported.commands) {
            client.cancel(imported.id, command.name);
        }
    }

    // No query and an empty query are different requests: nullopt leaves the query out, while ""
    // is a search field with nothing typed.
    [[nodiscard]] StoreExtensionCommandRequest request(const std::string& command,
                                                       std::optional<std::string> query = std::nullopt) const {
        return {.importID = imported.id, .commandID = command, .query = std::move(query)};
    }

    // The rows the command's scope shows for `asked`; none when the load failed.
    std::optional<std::vector<LauncherCommand>> load(const StoreExtensionCommandRequest& asked) {
        // Three layers to tell apart: whether the callback has run, whether the load failed, and
        // whether a runtime gave any commands.
        std::optional<AsyncResult<std::optional<ExtensionRuntime::Commands>>> answer;
        registry->commands(asked, [&](auto result) { answer = std::move(result); });
        EXPECT_TRUE(settle([&] { return answer.has_value(); })) << asked.commandID;
        // The order of the tests matters, since value() may be read only once an answer exists and
        // has not failed. Any of the three cases records a test failure.
        if (!answer || answer->failed() || !answer->value()) {
            ADD_FAILURE() << asked.commandID << ": " << (answer && answer->failed() ? answer->failure().message() : "");
            return std::nullopt;
        }
        // Replaced on success only; after a failed load `rows` still holds the rows of the load
        // before.
        rows = *answer->value();
        return rows;
    }

    // A failed load gives an empty list here, but load has already recorded the failure, so it
    // cannot pass for a list without rows.
    std::vector<std::string> titles(const std::string& command, std::optional<std::string> query) {
        std::vector<std::string> found;
        for (const auto& row : load(request(command, std::move(query))).value_or(std::vector<LauncherCommand>{})) {
            found.push_back(row.presentation().title);
        }
        return found;
    }

    // What the launcher shows when the command opens: its one command's result.
    std::optional<ExtensionRuntimeResult> opened(const StoreExtensionCommandRequest& asked) {
        const auto shown = load(asked);
        // A command that opens a view or runs without one is listed as a single row; any other
        // number means that there is no one request to run.
        if (!shown || shown->size() != 1U) {
            ADD_FAILURE() << asked.commandID << " did not answer one command";
            return std::nullopt;
        }
        return run(requestOf(shown->front()));
    }
    std::optional<ExtensionRuntimeResult> opened(const std::string& command) { return opened(request(command)); }

    // Expects success: a failed run is recorded as a test failure. Use failureOfRunning where the
    // failure itself is what the test checks.
    std::optional<ExtensionRuntimeResult> run(const ExtensionRuntimeRequest& asked) {
        std::optional<AsyncResult<ExtensionRuntimeResult>> answer;
        registry->run(asked, [&](auto result) { answer = std::move(result); });
        EXPECT_TRUE(settle([&] { return answer.has_value(); })) << asked.action;
        if (!answer || answer->failed()) {
            ADD_FAILURE() << (answer ? answer->failure().message() : "no answer");
            return std::nullopt;
        }
        return answer->value();
    }

    // The row the launcher's search lists for the command named `name`.
    std::optional<LauncherCommand> listedRow(const StoreInstalledExtension& summary, const std::string& name) const {
        // Builds the factory anew and reads the files on disk, so the row reflects what has been
        // written since the import, such as a changed subtitle.
        const auto files = std::make_shared<const LiveStoreFileSystem>();
        const RaycastImportedCommandFactory factory{
            .importsRoot = rig.importsRoot(), .fileSystem = files, .imageResolver = {.fileSystem = files}};
        return factory.commandNamed(summary, name);
    }

    // The message that running the command without a view named `command` fails
    // with; empty when it does not fail.
    std::string failureOfRunning(const std::string& command) {
        const auto shown = load(request(command));
        if (!shown || shown->size() != 1U) {
            // Returned in place of a message, so that a command which did not load cannot be
            // mistaken for one that ran without failing.
            return "(" + command + " did not load one command)";
        }
        std::optional<AsyncResult<ExtensionRuntimeResult>> answer;
        registry->run(requestOf(shown->front()), [&](auto result) { answer = std::move(result); });
        EXPECT_TRUE(settle([&] { return answer.has_value(); })) << command;
        return answer && answer->failed() ? answer->failure().message() : std::string();
    }

    // The palette action of `row` titled `title`.
    std::optional<LauncherAction> action(const LauncherCommand& row, const std::string& title) const {
        // Returns a copy, as the list of actions lasts no longer than the loop.
        for (auto& each : registry->actions(row)) {
            if (each.title == title) {
                return each;
            }
        }
        ADD_FAILURE() << row.presentation().title << " has no action " << title;
        return std::nullopt;
    }

    // Runs the main executor until `done` holds; while the command still loads,
    // time passes a poll at a time, so the launcher asks it again.
    bool settle(const std::function<bool()>& done) {
        // The clock moves inside the predicate, one poll interval for each check that finds the
        // work unfinished. `done` is tested first so that no time passes once the answer is there,
        // and again after the step because the step may have delivered it.
        return main.runUntil([&] {
            if (done()) {
                return true;
            }
            main.advance(GenericJSRuntimePolicy{}.pollInterval);
            return done();
        });
    }

    // The command must hold a runtime request, since the pointer is not checked. The reference is
    // into the command, so the command has to outlive its use.
    static const ExtensionRuntimeRequest& requestOf(const LauncherCommand& command) {
        return *command.execution().action.as<ExtensionRuntimeRequest>();
    }
    static const ExtensionRuntimeRequest& requestOf(const LauncherAction& action) {
        return *action.commandAction.as<ExtensionRuntimeRequest>();
    }

    std::unique_ptr<ExtensionRuntimeRegistry> registry;
    // The rows of the last successful load; a reference into them does not survive the next one.
    std::vector<LauncherCommand> rows;
    std::vector<std::string> copied;
    std::vector<std::string> pasted;
    // What the commands opened, and why the desktop does not open it; none when it does.
    std::vector<std::string> openedTargets;
    // Read at each open, so it can differ from one run to the next within a test.
    std::optional<std::string> openFailure;
    std::function<GenericJSClipboardReader()> clipboardReader;
    // The settings pages commands opened: the import id, then ":" and the command
    // whose own preferences show.
    std::vector<std::string> settingsShown;
    std::shared_ptr<KeptFileWriter> subtitleWriter = makeExtensionDataWriter();
    // The commands the user turned off in Settings, by name.
    std::set<std::string> turnedOff;

private:
    // The effects finish at once, inside the call, so a run does not wait on a real desktop. They
    // capture the fixture, which must outlive the registry's use of them.
    GenericJSRuntimeEffectClient effects() {
        return {.open =
                    [this](const std::string& value, const std::optional<std::string>&,
                           OnceCallable<void(std::optional<std::string>)> done) {
                        openedTargets.push_back(value);
                        // An absent reason reports that the target opened; a text reports that it
                        // did not, and why.
                        done(openFailure);
                    },
                .copy =
                    [this](const std::string& text, OnceCallable<void()> done) {
                        copied.push_back(text);
                        done();
                    },
                .paste =
                    [this](const std::string& text, OnceCallable<void(bool)> done) {
                        // Every paste is reported as landed.
                        pasted.push_back(text);
                        done(true);
                    },
                .closeMainWindow = [](OnceCallable<void()> done) { done(); }};
    }
};

} // namespace kestrovane::test
