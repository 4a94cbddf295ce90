/*
 * Builds the import-native runtime for tests, with its JavaScript engine and desktop effects
 * replaced by scripted fakes. The rig writes an imported extension to disk and assembles the
 * service from its parts; calls from the service then reach the fake JavaScript client, which logs
 * them and completes them from the script. Time moves when a test drives the fake clock. The
 * clients and the service hold plain pointers into the rig, so it must outlive them and must not
 * be moved or copied while they are in use.
 */
#pragma once

#include "StoreFeature/Import/RaycastImportMetadataFiles.hpp"
#include "StoreFeature/JavaScript/GenericJSRuntimeError.hpp"
#include "StoreFeature/Runtimes/RaycastExtensionRuntimeService.hpp"
#include "StoreFeatureTests/Import/ImportServiceRig.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

namespace kestrovane::test {

// A JavaScript runtime client that answers from a script, in order, and writes
// every call, and every effect performed, to one log.
struct ScriptedJavaScript {
    std::vector<std::string> log;
    // Used up front to back by render, snapshot, invoke and restart alike, so the script has to
    // follow the order in which the calls arrive. A held render takes nothing from it, and neither
    // do isPrepared, cancel and hold.
    std::deque<AsyncResult<GenericJSSnapshot>> answers;
    // What every call answers once the script has run out; none fails the test.
    std::optional<GenericJSSnapshot> afterwards;
    // Names of the commands that isPrepared reports as ready; the path it is asked about is
    // ignored.
    std::set<std::string> prepared;
    // Gains one entry per render, held or not, in step with the render lines in the log.
    std::vector<GenericJSRuntimeConfiguration> configurations;
    bool pasteFindsAWindow = true;
    // When set, a render waits here for the test to answer it.
    bool holdsRender = false;
    // Holds a single completion, so a second held render would replace the first before it was
    // answered.
    GenericJSRuntimeClient::Completion heldRender;

    void answer(GenericJSRuntimeClient::Completion& completion) {
        if (!answers.empty()) {
            // The answer is taken off the queue before the completion runs, since the completion
            // may call the client again and must then get the next one.
            auto next = std::move(answers.front());
            answers.pop_front();
            completion(std::move(next));
        } else if (afterwards) {
            // Passed as a copy, so it serves any number of further calls.
            completion(*afterwards);
        } else {
            ADD_FAILURE() << "unscripted call after " << (log.empty() ? "nothing" : log.back());
            // The test has already failed here, but completing the call keeps the code under test
            // from waiting for an answer that never comes.
            completion(AsyncFailure("unscripted"));
        }
    }

    GenericJSRuntimeClient client() {
        return {
            .isPrepared = [this](const std::filesystem::path&,
                                 const std::string& commandName) { return prepared.contains(commandName); },
            .render =
                [this](const std::string& importID, const std::string& commandName, const std::filesystem::path&,
                       const GenericJSRuntimeConfiguration& configuration, GenericJSRuntimeClient::Completion done) {
                    // Logged before it is answered, as in the other calls, so that whatever the
                    // completion sets off appears later in the log.
                    log.push_back("render " + importID + " " + commandName);
                    configurations.push_back(configuration);
                    if (holdsRender) {
                        heldRender = std::move(done);
                    } else {
                        answer(done);
                    }
                },
            .snapshot =
                [this](const std::string&, const std::string&, const std::optional<std::string>& actionID,
                       GenericJSRuntimeClient::Completion done) {
                    // A snapshot without an action id is logged as "snapshot -".
                    log.push_back("snapshot " + actionID.value_or("-"));
                    answer(done);
                },
            .invoke =
                [this](const std::string&, const std::string&, const std::string& actionID,
                       const std::map<std::string, std::string>& values, GenericJSRuntimeClient::Completion done) {
                    std::string shown;
                    // The map is walked in key order, so the text does not depend on how the
                    // values were filled in: b=2 and a=1 for the action "go" give "invoke go
                    // {a=1,b=2}", and no values give "invoke go {}".
                    for (const auto& [name, value] : values) {
                        shown += (shown.empty() ? "" : ",") + name + "=" + value;
                    }
                    log.push_back("invoke " + actionID + " {" + shown + "}");
                    answer(done);
                },
            .restart =
                [this](const std::string& importID, const std::string& commandName,
                       GenericJSRuntimeClient::Completion done) {
                    log.push_back("restart " + importID + " " + commandName);
                    answer(done);
                },
            .cancel =
                [this](const std::string& importID, const std::string& commandName) {
                    log.push_back("cancel " + importID + " " + commandName);
                },
            .hold =
                [this](const std::string& importID, const std::string& commandName, bool held) {
                    log.push_back(std::string(held ? "hold " : "release ") + importID + " " + commandName);
                },
            .policy = {},
        };
    }

    // Effects complete within the call and write to the same log as the JavaScript calls, so a
    // test can check the order of the two against each other.
    GenericJSRuntimeEffectClient effects() {
        return {
            .open =
                [this](const std::string& value, const std::optional<std::string>&,
                       OnceCallable<void(std::optional<std::string>)> done) {
                    log.push_back("open " + value);
                    done(std::nullopt);
                },
            .copy =
                [this](const std::string& text, OnceCallable<void()> done) {
                    log.push_back("copy " + text);
                    done();
                },
            .paste =
                [this](const std::string& text, OnceCallable<void(bool)> done) {
                    log.push_back("paste " + text);
                    done(pasteFindsAWindow);
                },
            .closeMainWindow =
                [this](OnceCallable<void()> done) {
                    log.push_back("close");
                    done();
                },
        };
    }
};

// Each id becomes one row titled after it, so "a" gives "Row a".
inline GenericJSSnapshot listSnapshot(std::vector<std::string> ids, bool loading = false,
                                      std::vector<GenericJSEffect> effects = {}) {
    GenericJSList list{.isLoading = loading};
    for (auto& id : ids) {
        list.items.push_back({.id = id, .title = "Row " + id});
    }
    return {.surface = {list}, .effects = std::move(effects)};
}

inline GenericJSSnapshot detailSnapshot(std::string markdown, std::vector<GenericJSEffect> effects = {}) {
    return {.surface = {GenericJSDetail{.markdown = std::move(markdown)}}, .effects = std::move(effects)};
}

// Takes an optional so that a form which says nothing about loading can be told from one that says
// false.
inline GenericJSSnapshot formSnapshot(std::optional<bool> loading) {
    return {.surface = {GenericJSForm{.title = "Form", .isLoading = loading}}};
}

// Wraps a real GenericJSRuntimeError, so a scripted failure is described from the exception object
// and not from made-up text.
inline AsyncFailure javaScriptFailure(GenericJSRuntimeError::Kind kind, const std::string& payload = {}) {
    return AsyncFailure::describing(std::make_exception_ptr(GenericJSRuntimeError(kind, payload)));
}

// The import-native runtime's parts over `importService`, with inert desktop
// clients for its static surfaces and remote lists.
inline RaycastExtensionRuntimeService::Parts
importNativeRuntimeParts(const std::shared_ptr<const RaycastExtensionImportService>& importService, HTTPDataClient http,
                         GenericJSRuntimeClient javaScript, GenericJSRuntimeEffectClient effects, MainExecutor& main,
                         const Clock& clock) {
    // One string feeds the service, both handlers, the command factory and the mapper, so their
    // ids cannot drift apart.
    const std::string runtimeID = "raycast-import-native";
    // The executor and the clock are stored as addresses and must outlive the service. The import
    // service is shared with the remote handler, so both see the same imports.
    return {
        .runtimeID = runtimeID,
        .importService = importService,
        .staticSurfaceHandler = {.runtimeID = runtimeID,
                                 .textPasteboard = ExtensionRuntimePasteboardClient::inert(),
                                 .formInputResolver = {},
                                 .effects = {}},
        .staticSurfaceCommandFactory = {.runtimeID = runtimeID},
        .remoteJSONHandler = {.runtimeID = runtimeID,
                              .importService = importService,
                              .textPasteboard = ExtensionRuntimePasteboardClient::inert(),
                              .httpDataClient = std::move(http),
                              .urlOpenClient = ExtensionRuntimeURLOpenClient::inert(),
                              .commandMapper = {runtimeID}},
        .supportResolver = RaycastExtensionRuntimeSupportResolver(),
        .javaScriptRuntime = std::move(javaScript),
        .javaScriptMapper = GenericJSRuntimeSnapshotMapper::importNative(),
        .javaScriptEffects = std::move(effects),
        .clipboardReader = {},
        .mainExecutor = &main,
        .clock = &clock,
    };
}

// The import-native runtime over one imported extension "imp-1" whose commands
// are a JavaScript list, a JavaScript command without a view, a static list and
// a remote list, with a scripted JavaScript client on the fake clock.
struct ImportNativeRuntimeRig {
    ImportServiceRig imports;
    ScriptedJavaScript javaScript;
    StoreInstalledExtension summary;
    std::string remoteURL = "https://remote.example/items";
    // Fails the test on any request, then completes it with an error so that nothing is left
    // waiting. A test that expects requests must replace this before it calls service(), which
    // hands over a copy.
    HTTPDataClient http{.boundedData = [](const HTTPRequest& request, std::int64_t, const CancellationToken&,
                                          HTTPDataClient::Completion completion) {
        ADD_FAILURE() << "unexpected request " << request.url;
        completion(HTTPDataError(HTTPDataError::Kind::other));
    }};

    explicit ImportNativeRuntimeRig(std::string remote = {}) {
        if (!remote.empty()) {
            // Must happen before the files are written, because the address becomes part of
            // remote.tsx. It is placed between single quotes there, so it must not contain one.
            remoteURL = std::move(remote);
        }
        const auto folder = imports.importsRoot() / "imp-1";
        // Only "static" and "remote" name an entry file, and these are the two sources written
        // below; "list" and "quiet" have none.
        summary = {.id = "imp-1",
                   .title = "Tools",
                   .packageName = "tools",
                   .sourceDirectory = (folder / "source").string(),
                   .importDirectory = folder.string(),
                   .commands = {command("list", "view"), command("quiet", "no-view"),
                                command("static", "view", "src/static.tsx"),
                                command("remote", "view", "src/remote.tsx")},
                   .preferences = {{.name = "dark", .title = "Dark", .type = "checkbox"}}};
        writeImportRecord(summary, folder);
        writeFile(folder / "source" / "src" / "static.tsx",
                  "<List><List.Item title=\"One\" /><List.Item title=\"Two\" /></List>");
        writeFile(folder / "source" / "src" / "remote.tsx",
                  "const { data } = useFetch<Item[]>('" + remoteURL + "');\n<List><List.Item title=\"A\" /></List>");
    }

    static StoreExtensionCommand command(std::string name, std::string mode, std::optional<std::string> entry = {}) {
        // The name is copied, not moved, because the title is built from it as well.
        StoreExtensionCommand made{.name = name, .title = "Title of " + name, .mode = std::move(mode)};
        made.analysis.entrypoint = std::move(entry);
        return made;
    }

    // Each call builds a new service, but they share one script, one log, one executor and one
    // clock.
    RaycastExtensionRuntimeService service() {
        return RaycastExtensionRuntimeService(importNativeRuntimeParts(
            std::make_shared<const RaycastExtensionImportService>(imports.service()), http, javaScript.client(),
            javaScript.effects(), imports.base.executor, imports.base.clock));
    }

    // Moves the fake clock in poll steps until `done` holds, for at most 31 s.
    template <typename Done> void driveUntil(Done&& done) {
        // Runs the work that is already queued first, so if that satisfies done the clock does not
        // move.
        imports.base.executor.runUntilIdle();
        // 620 steps of 50 ms make the 31 s. Running out of steps is not reported, so the caller
        // has to check the condition afterwards.
        for (int step = 0; step < 620 && !done(); ++step) {
            imports.base.executor.advance(std::chrono::milliseconds(50));
        }
    }

    // Compares whole log lines, so "render imp-1 list" is counted but "render" alone finds
    // nothing.
    [[nodiscard]] std::size_t count(const std::string& call) const {
        return static_cast<std::size_t>(std::count(javaScript.log.begin(), javaScript.log.end(), call));
    }
};

} // namespace kestrovane::test
