/*
 * Follows an import through the store coordinator, from the request through its start and end
 * events to the snapshot message. A scripted client records what the coordinator passes to it and
 * finishes imports only when the manual executor is run, so a test can act while an import is
 * under way. An event log gathers what the coordinator reports. The tests cover clipboard input, a
 * second import during the first, message wording, cancelling at different moments, and commands
 * that cannot run.
 */
#include "KestrovaneShared/Text/Text.hpp"
#include "StoreFeature/Import/RaycastCommandBlocks.hpp"
#include "StoreFeature/StoreCoordinator.hpp"
#include "StoreRecordSamples.hpp"
#include "Support/LogCapture.hpp"
#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

#include <memory>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

using Purpose = ExtensionImportRequest::Purpose;

// Written out again here and not taken from the error class, so a change of wording has to be made
// on purpose in both places.
constexpr auto inProgressSentence = "Another extension is being imported. Wait for it to finish before trying again.";
constexpr auto unsupportedClipboardSentence =
    "Clipboard does not contain a supported Store URL, repository URL, or local extension path.";

// A store client whose imports finish on the manual executor, like the live
// client's main-thread completions. Cancelling an import stops its "child
// process" and makes the import fail, as a killed build does.
struct ScriptedImports {
    FakeClock clock;
    // Built on the clock, which must therefore be declared before it.
    ManualExecutor main{clock};
    // Empty stands for a clipboard without text, which must fail in the same way as text that
    // names no source.
    std::optional<std::string> clipboard;
    int clipboardReads = 0;
    std::vector<std::string> importedInputs;
    std::vector<std::string> failureLabels;
    bool childProcessRunning = false;
    StoreInstalledExtension record = fullExtension();
    std::vector<StoreInstalledExtension> installed;
    // When set, the import fails with this text; otherwise it succeeds with the record.
    std::optional<std::string> importFailure;

    // The returned client's functions point back to this object, so it must outlive the
    // coordinator. The tests declare it first for that reason.
    StoreClient client() {
        // Starting from the inert client means that functions not replaced below still give a
        // harmless fixed answer.
        auto client = StoreClient::inert();
        client.readClipboard = [this] {
            ++clipboardReads;
            return clipboard;
        };
        // Supported: a trimmed "owner/repo" text.
        client.normalizeImportInput = [](const std::string& text) -> std::optional<std::string> {
            auto canonical = text::trimmed(text);
            if (canonical.find('/') == std::string::npos) {
                return std::nullopt;
            }
            return "https://github.com/" + canonical;
        };
        // Notes the label for the test, then lets the inert client build the document.
        client.importFailureDetail = [this](const std::string& input, const std::exception& error) {
            failureLabels.push_back(input);
            return StoreClient::inert().importFailureDetail(input, error);
        };
        client.loadImportedSummaries = [this] { return installed; };
        client.importExtension = [this](const std::string& input, const CancellationToken& token,
                                        StoreCompletion<StoreInstalledExtension> completion) {
            importedInputs.push_back(input);
            childProcessRunning = true;
            // Takes effect at the moment of cancelling, before the executor runs, as stopping a
            // process would.
            token.onCancel([this] { childProcessRunning = false; });
            // Posting lets importExtension return with the import still running. That gap is where
            // the tests cancel or start a second import.
            main.post([this, token, completion = std::move(completion)]() mutable {
                childProcessRunning = false;
                // Checked before the scripted outcome, so a cancelled import fails even where it
                // was set to succeed.
                if (token.isCancelled()) {
                    completion(AsyncFailure("The build was stopped."));
                } else if (importFailure) {
                    completion(AsyncFailure(*importFailure));
                } else {
                    // Added before completing, so that summaries loaded in response to the
                    // completion already include the new extension.
                    installed.push_back(record);
                    completion(record);
                }
            });
        };
        return client;
    }
};

// Keeps events in the order they arrive. The sink refers to this log, so the log must live as long
// as events can come.
struct EventLog {
    std::vector<StoreImportEvent> events;
    StoreCoordinator::ImportEventSink sink() {
        return [this](const StoreImportEvent& event) { events.push_back(event); };
    }
    [[nodiscard]] std::vector<std::string> messages() const {
        std::vector<std::string> messages;
        for (const auto& event : events) {
            // The generic lambda works for each kind of event because all of them carry a message;
            // a new kind without one would not compile.
            std::visit([&](const auto& ended) { messages.push_back(ended.message); }, event.value);
        }
        return messages;
    }
};

ExtensionImportRequest inputRequest(std::string text, Purpose purpose = Purpose::userImport,
                                    std::optional<std::string> title = std::nullopt) {
    return {ExtensionImportRequest::Input{std::move(text)}, purpose, std::move(title)};
}

// Carries no text: reading the clipboard is left to the coordinator, which the tests count through
// clipboardReads.
ExtensionImportRequest clipboardRequest() {
    return {ExtensionImportRequest::Clipboard{}, Purpose::userImport, std::nullopt};
}

} // namespace

// The client receives the raw text with its spaces and line break, while the start event shows the
// normalised address. The two must not be mixed up.
TEST(StoreCoordinatorImport, ClipboardTextGoesToTheImportUnchangedWhileItsCanonicalFormIsShown) {
    ScriptedImports scripted;
    scripted.clipboard = "  owner/repo\n";
    StoreCoordinator store(scripted.client());
    EventLog log;
    LogCapture logs;

    store.importExtension(clipboardRequest(), log.sink());
    scripted.main.runUntilIdle();

    EXPECT_EQ(scripted.clipboardReads, 1);
    EXPECT_EQ(scripted.importedInputs, std::vector<std::string>{"  owner/repo\n"});
    ASSERT_EQ(log.events.size(), 2u);
    EXPECT_EQ(log.events[0].as<StoreImportEvent::Started>()->displayInput, "https://github.com/owner/repo");
    EXPECT_TRUE(log.events[1].is<StoreImportEvent::Succeeded>());
    // What the user imports must not appear in the log, in raw or in canonical form; both contain
    // "owner/repo".
    for (const auto& line : logs.lines()) {
        EXPECT_EQ(line.message.find("owner/repo"), std::string::npos) << line.message;
    }
}

TEST(StoreCoordinatorImport, UnsupportedPasteboardFailsUnderTheClipboardLabelAndFreesTheStore) {
    for (const auto& clipboard : {std::optional<std::string>(), std::optional<std::string>("just words")}) {
        ScriptedImports scripted;
        scripted.clipboard = clipboard;
        StoreCoordinator store(scripted.client());
        EventLog log;

        // The executor is not run in this test: the refusal has to arrive during the call itself,
        // without a start event before it and without reaching the client's import.
        store.importExtension(clipboardRequest(), log.sink());

        EXPECT_EQ(log.messages(), std::vector<std::string>{unsupportedClipboardSentence});
        EXPECT_TRUE(log.events[0].is<StoreImportEvent::Failed>());
        EXPECT_EQ(scripted.failureLabels, std::vector<std::string>{"Clipboard"});
        EXPECT_EQ(store.snapshot().importMessage, unsupportedClipboardSentence);
        EXPECT_FALSE(store.isImporting());
        EXPECT_TRUE(scripted.importedInputs.empty());
    }
}

// The executor stays idle between the two requests, so the first import is certain to be running
// when the second comes. The refusal goes only to the second request's sink and must not disturb
// the first.
TEST(StoreCoordinatorImport, SecondImportIsRefusedWhileTheFirstCompletes) {
    ScriptedImports scripted;
    StoreCoordinator store(scripted.client());
    EventLog first;
    EventLog second;

    store.importExtension(inputRequest("owner/one"), first.sink());
    store.importExtension(inputRequest("owner/two"), second.sink());

    EXPECT_EQ(second.messages(), std::vector<std::string>{inProgressSentence});
    // A refused request is labelled with the fixed word "Import" and not with its own input.
    EXPECT_EQ(scripted.failureLabels, std::vector<std::string>{"Import"});
    EXPECT_EQ(store.snapshot().importMessage, "Importing extension...") << "the refusal leaves the snapshot";
    EXPECT_TRUE(store.isImporting());

    scripted.main.runUntilIdle();
    EXPECT_EQ(scripted.importedInputs, std::vector<std::string>{"owner/one"});
    EXPECT_EQ(first.messages(), (std::vector<std::string>{"Importing extension...", "Imported Tools"}));
    EXPECT_EQ(store.snapshot().importedExtensions, std::vector<StoreInstalledExtension>{scripted.record});
    EXPECT_FALSE(store.isImporting());
}

TEST(StoreCoordinatorImport, StartAndEndMessagesFollowThePurposeAndTitle) {
    // A title matters only for catalog installs. Without one the text is "Installing extension",
    // but an empty title counts as given and leaves "Installing " with its trailing space. A user
    // import ignores the title, and the end message takes its name from the record.
    const struct Case {
        ExtensionImportRequest request;
        std::optional<std::string> failure;
        std::vector<std::string> messages;
    } cases[] = {
        {inputRequest("owner/repo", Purpose::catalogInstall),
         std::nullopt,
         {"Installing extension", "Installed Tools"}},
        {inputRequest("owner/repo", Purpose::catalogInstall, ""), std::nullopt, {"Installing ", "Installed Tools"}},
        {inputRequest("owner/repo", Purpose::catalogInstall, "Tools"),
         std::nullopt,
         {"Installing Tools", "Installed Tools"}},
        {inputRequest("owner/repo", Purpose::userImport, "Tools"),
         std::nullopt,
         {"Importing extension...", "Imported Tools"}},
        {inputRequest(" local folder\n"),
         "The folder has no package.json.",
         {"Importing extension...", "The folder has no package.json."}},
    };
    for (const auto& c : cases) {
        ScriptedImports scripted;
        scripted.importFailure = c.failure;
        StoreCoordinator store(scripted.client());
        EventLog log;

        store.importExtension(c.request, log.sink());
        scripted.main.runUntilIdle();

        EXPECT_EQ(log.messages(), c.messages);
        // The snapshot keeps only the latest message, so after the import it must equal the last
        // event's, whether it succeeded or failed.
        EXPECT_EQ(store.snapshot().importMessage, c.messages.back());
        EXPECT_EQ(log.events.back().is<StoreImportEvent::Failed>(), c.failure.has_value());
        if (c.failure) {
            // Text naming no supported source is shown trimmed.
            EXPECT_EQ(log.events[0].as<StoreImportEvent::Started>()->displayInput, "local folder");
            EXPECT_EQ(scripted.failureLabels, std::vector<std::string>{"local folder"});
        }
    }
}

// Cancelling must produce exactly one failure after the start, whichever moment it comes at, and
// leave the store ready for another import.
TEST(StoreCoordinatorImport, CancellingEndsTheImportOnceAndStopsTheClientsWork) {
    enum class When { whileStartIsReported, whileTheClientImports };
    const struct Case {
        When when;
        Purpose purpose;
    } cases[] = {
        {When::whileStartIsReported, Purpose::userImport},
        {When::whileTheClientImports, Purpose::userImport},
        {When::whileTheClientImports, Purpose::catalogInstall},
    };
    for (const auto& c : cases) {
        ScriptedImports scripted;
        StoreCoordinator store(scripted.client());
        std::vector<StoreImportEvent> events;
        // For the first case the sink itself cancels, so cancelImport runs while importExtension
        // is still on the stack. The coordinator has to notice this before it calls the client.
        store.importExtension(inputRequest("owner/repo", c.purpose), [&](const StoreImportEvent& event) {
            events.push_back(event);
            if (c.when == When::whileStartIsReported && event.is<StoreImportEvent::Started>()) {
                store.cancelImport();
            }
        });
        if (c.when == When::whileTheClientImports) {
            // Shows that the client's work had begun, without which the later check that it
            // stopped would prove nothing.
            ASSERT_TRUE(scripted.childProcessRunning);
            store.cancelImport();
        }
        // The client's own completion runs now and reports "The build was stopped." It must be
        // ignored, since the import has already ended; otherwise there would be a third event.
        scripted.main.runUntilIdle();

        ASSERT_EQ(events.size(), 2u);
        const auto* failed = events[1].as<StoreImportEvent::Failed>();
        ASSERT_TRUE(failed);
        EXPECT_EQ(failed->message, "Import cancelled.");
        EXPECT_EQ(store.snapshot().importMessage, "Import cancelled.");
        EXPECT_FALSE(store.isImporting());
        EXPECT_FALSE(scripted.childProcessRunning);
        // Cancelling during the start report means that the client was never asked to import.
        EXPECT_EQ(scripted.importedInputs.size(), c.when == When::whileTheClientImports ? 1u : 0u);
        EXPECT_EQ(scripted.failureLabels, std::vector<std::string>{"https://github.com/owner/repo"});

        // A state left over from the cancelled import would make this one be refused as already in
        // progress.
        EventLog next;
        store.importExtension(inputRequest("owner/next"), next.sink());
        scripted.main.runUntilIdle();
        EXPECT_TRUE(next.events.back().is<StoreImportEvent::Succeeded>()) << "the store took the next import";
    }
}

TEST(StoreCoordinatorImport, CancelWithoutARunningImportDoesNothing) {
    ScriptedImports scripted;
    StoreCoordinator store(scripted.client());
    int notifications = 0;
    const auto connection = store.snapshotChanged.connect([&] { ++notifications; });

    store.cancelImport();

    EXPECT_EQ(notifications, 0);
    // Equality includes the revision, so this also shows that the call did not raise it.
    EXPECT_EQ(store.snapshot(), StoreSnapshot{});
}

// An import some of whose commands cannot run is no plain success: its last sentence
// names each of them and why, in the snapshot as in the event.
TEST(StoreCoordinatorImport, TheSuccessMessageNamesEachCommandThatCannotRun) {
    // Makes a command that carries a reason for not running. The reason is built from
    // command.name, because the parameter has already been moved from by then.
    const auto blocked = [](std::string name, std::string title) {
        StoreExtensionCommand command{.name = std::move(name), .title = std::move(title), .mode = "view"};
        command.nativeRuntime = RaycastCommandBlocks::blocked("Its source file src/" + command.name +
                                                              ".tsx, .ts, .jsx or .js is missing from the extension.");
        return command;
    };
    const auto runs = minimalCommand("copy");
    // The wording depends on how many commands are blocked out of how many: one of two gives "1 of
    // its 2 commands", a sole command gives "its command", and two of two give "none of its 2
    // commands". The reasons follow in command order.
    const struct Case {
        std::vector<StoreExtensionCommand> commands;
        std::string message;
    } cases[] = {
        {{runs}, "Imported Tools"},
        {{runs, blocked("search", "Search")},
         "Imported Tools, but 1 of its 2 commands cannot run. Search cannot run here: Its source file "
         "src/search.tsx, .ts, .jsx or .js is missing from the extension."},
        {{blocked("search", "Search")},
         "Imported Tools, but its command cannot run. Search cannot run here: Its source file src/search.tsx, .ts, "
         ".jsx or .js is missing from the extension."},
        {{blocked("a", "A"), blocked("b", "B")},
         "Imported Tools, but none of its 2 commands can run. A cannot run here: Its source file src/a.tsx, .ts, .jsx "
         "or .js is missing from the extension. B cannot run here: Its source file src/b.tsx, .ts, .jsx or .js is "
         "missing from the extension."},
    };
    for (const auto& c : cases) {
        ScriptedImports scripted;
        scripted.record.commands = c.commands;
        StoreCoordinator store(scripted.client());
        EventLog log;

        store.importExtension(inputRequest("owner/repo"), log.sink());
        scripted.main.runUntilIdle();

        // Blocked commands do not turn the import into a failure, even when none can run; only the
        // message tells.
        ASSERT_TRUE(log.events.back().is<StoreImportEvent::Succeeded>());
        EXPECT_EQ(log.messages().back(), c.message);
        EXPECT_EQ(store.snapshot().importMessage, c.message);
    }
}
