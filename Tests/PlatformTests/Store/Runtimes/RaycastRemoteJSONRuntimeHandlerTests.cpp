/*
 * Checks the remote JSON list handler from HTTP request to launcher rows, and from rows to the
 * actions run on them. RemoteServer answers on the local machine with fixed replies and records
 * what it received, while RemoteRig holds an imported extension and fakes for the pasteboard and
 * the URL opener. A test asks the rig for a handler, optionally with its own HTTP client in front
 * of the live one, and passes it to `list` or `run`. Listing can finish later and is waited for;
 * running must answer before it returns.
 */
#include "KestrovaneShared/Text/Text.hpp"
#include "Platform/Network/CurlHTTPTransport.hpp"
#include "PlatformTests/SafetyTimeout.hpp"
#include "StoreFeature/Import/RaycastImportMetadataFiles.hpp"
#include "StoreFeature/Runtimes/RaycastRemoteJSONRuntimeHandler.hpp"
#include "StoreFeatureTests/Import/ImportServiceRig.hpp"
#include "StoreFeatureTests/Runtimes/StaticSurfaceTestSupport.hpp"
#include "Support/HTTP/LocalHTTPServer.hpp"
#include "Support/ShippedSymbols.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <condition_variable>
#include <future>
#include <mutex>

using namespace kestrovane;
using namespace kestrovane::test;
using namespace std::chrono_literals;
using Phase = CommandExecutionFeedback::Phase;

namespace {

using kestrovane::test::safetyTimeout;

// Copied out of the httplib request, which belongs to the server and does not outlast its handler.
struct RecordedRequest {
    std::string method;
    std::string path;
    httplib::Headers headers;
    std::string body;
};

// The endpoints the remote lists of these tests read, on 127.0.0.1.
class RemoteServer {
public:
    ~RemoteServer() {
        {
            // Setting the flag under the mutex and then notifying lets a handler held in "/stall"
            // return. This happens in the destructor body, while the mutex and the condition
            // variable still exist.
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        release_.notify_all();
    }

    [[nodiscard]] std::string url(const std::string& path) const { return server_.url(path); }
    [[nodiscard]] std::vector<RecordedRequest> recorded() const {
        // Returns a copy made under the lock, because the server's threads append to the same
        // vector.
        std::lock_guard lock(mutex_);
        return recorded_;
    }

private:
    void record(const httplib::Request& request) {
        std::lock_guard lock(mutex_);
        recorded_.push_back({request.method, request.path, request.headers, request.body});
    }

    void routes(httplib::Server& server) {
        // Registers one reply for both GET and POST, so the same path serves a list of either
        // method. The handlers run later on server threads and therefore own their copy of the
        // body.
        const auto route = [&](const std::string& path, int status, std::string body) {
            const auto handler = [this, status, body = std::move(body)](const httplib::Request& request,
                                                                        httplib::Response& response) {
                record(request);
                response.status = status;
                response.set_content(body, "application/json");
            };
            server.Get(path, handler);
            server.Post(path, handler);
        };
        route("/not-found", 404, "Not Found");
        route("/failed", 500, "");
        route("/huge-404", 404, std::string(1'000'000, 'x'));
        // 8,388,608 bytes is 8 x 1024 x 1024, the largest reply accepted; "/over" is one byte
        // longer. Both hold the same valid JSON, so only the size can explain a different row.
        route("/exact", 200, padded(R"({"items":[]})", 8'388'608));
        route("/over", 200, padded(R"({"items":[]})", 8'388'609));
        route("/results", 200, R"({"results":[{"title":"r1"},{"title":"r2"}]})");
        route("/data", 200, R"({"data":[{"title":"d1"}]})");
        route("/not-json", 200, "hello");
        route("/scalar", 200, "42");
        server.Get("/stall", [this](const httplib::Request& request, httplib::Response& response) {
            // Must come before the lock below: `record` takes the same mutex, which is not
            // recursive, and would deadlock if called while it is held.
            record(request);
            std::unique_lock lock(mutex_);
            // Waiting gives the mutex up, so other requests can still be recorded. The predicate
            // covers a release that came before the wait began.
            release_.wait(lock, [this] { return released_; });
            response.set_content("[]", "application/json");
        });
    }

    static std::string padded(std::string text, std::size_t size) {
        // Trailing spaces are insignificant in JSON, so padding changes the size but not the
        // content.
        text.resize(size, ' ');
        return text;
    }

    mutable std::mutex mutex_;
    std::condition_variable release_;
    bool released_ = false;
    std::vector<RecordedRequest> recorded_;
    // Kept last: it is built after the state its handlers use and destroyed before it, so no
    // handler sees a missing mutex or vector.
    LocalHTTPServer server_{[this](httplib::Server& server) { routes(server); }};
};

struct RemoteRig {
    ImportServiceRig imports;
    StoreInstalledExtension summary = [] {
        auto extension = staticSurfaceExtension();
        extension.commands = {staticSurfaceCommand()};
        extension.preferences = {{.name = "base", .title = "Base", .type = "textfield", .defaultValue = "default"}};
        return extension;
    }();
    std::vector<std::string> copied;
    std::vector<std::string> opened;
    bool opens = true;
    std::vector<std::chrono::milliseconds> timeouts;
    HTTPDataClient live = liveHTTPDataClient();
    RemoteServer server;

    // Writes the extension's record into the imports folder, where the import service looks for
    // it; `summary` alone exists only in memory.
    RemoteRig() { writeImportRecord(summary, imports.importsRoot() / summary.id); }

    // Values a test stores here belong to the extension in `summary`, and they are where
    // authentication settings name their keys.
    void writePreferences(const std::string& text) {
        writeFile(imports.importsRoot() / summary.id / "raycast-preferences.json", text);
    }

    // The handler's closures point into this rig, so the rig must outlive it. They read `opens` at
    // the time of the call, which lets a test change the outcome without building a new handler.
    RaycastRemoteJSONRuntimeHandler handler(std::optional<HTTPDataClient> http = std::nullopt) {
        return {
            .runtimeID = "raycast-import-native",
            .importService = std::make_shared<const RaycastExtensionImportService>(imports.service()),
            .textPasteboard = {.readText = {},
                               .copyText =
                                   [this](std::string text, OnceCallable<void()> done) {
                                       copied.push_back(std::move(text));
                                       done();
                                   },
                               .pasteText = {}},
            .httpDataClient = http.value_or(live),
            .urlOpenClient = {.open =
                                  [this](const std::string& url, const std::optional<std::string>&,
                                         ExtensionRuntimeURLOpenClient::Answer answer) {
                                      // Recorded before the answer, so a failed open counts as an
                                      // attempt too.
                                      opened.push_back(url);
                                      answer(opens ? std::nullopt
                                                   : std::optional<std::string>(
                                                         "No application is set to open web addresses."));
                                  }},
            .commandMapper = {"raycast-import-native"},
        };
    }

    // The rows of one listing, waited for on this thread.
    std::vector<LauncherCommand> list(const RaycastRemoteJSONRuntimeHandler& handler,
                                      const StaticRaycastRemoteJSONList& described, const std::string& query = "",
                                      const std::map<std::string, std::string>& context = {}) {
        // A promise works whether the callback runs before `listCommands` returns or later on
        // another thread.
        std::promise<std::vector<LauncherCommand>> promise;
        auto rows = promise.get_future();
        handler.listCommands(described, summary, staticSurfaceCommand(), query, context,
                             [&promise](std::vector<LauncherCommand> found) { promise.set_value(std::move(found)); });
        EXPECT_EQ(rows.wait_for(safetyTimeout), std::future_status::ready);
        return rows.get();
    }

    ExtensionRuntimeResult run(const RaycastRemoteJSONRuntimeHandler& handler, ExtensionRuntimeRequest request) {
        // There is no waiting here: a result that arrives after `run` returns counts as missing,
        // and the test goes on with an empty result.
        std::optional<ExtensionRuntimeResult> answer;
        handler.run(request, [&answer](ExtensionRuntimeResult result) { answer = std::move(result); });
        EXPECT_TRUE(answer.has_value());
        return answer.value_or(ExtensionRuntimeResult{});
    }
};

StaticRaycastRemoteJSONList remoteListAt(std::string url) {
    return {.url = std::move(url), .method = "GET", .kind = "generic-json"};
}

std::vector<std::string> titlesAndSubtitles(const std::vector<LauncherCommand>& rows) {
    std::vector<std::string> found;
    for (const auto& row : rows) {
        found.push_back(row.presentation().title + " | " + row.presentation().subtitle);
    }
    return found;
}

} // namespace

TEST(RaycastRemoteJSONRuntimeHandler, ResponsesBecomeItemEmptyOrErrorRows) {
    RemoteRig rig;
    const auto handler = rig.handler();
    // The subtitle is cut to 200 characters: "HTTP 404 - " takes 11, then come 188 of the body's
    // million, then the ellipsis.
    const auto cut = "HTTP 404 - " + std::string(188, 'x') + "…";
    const struct Case {
        const char* path;
        std::vector<std::string> rows;
    } cases[] = {
        {"/not-found", {"Could Not Load List Things | HTTP 404 - Not Found"}},
        {"/failed", {"Could Not Load List Things | HTTP 500"}},
        {"/huge-404", {"Could Not Load List Things | " + cut}},
        {"/exact", {"No Results | List Things"}},
        {"/over", {"Could Not Load List Things | The response is larger than allowed."}},
        {"/results", {"r1 | List Things", "r2 | List Things"}},
        {"/data", {"d1 | List Things"}},
        {"/not-json",
         {"Could Not Load List Things | The response is not a JSON object or array, or it nests more "
          "than 64 levels deep."}},
        {"/scalar",
         {"Could Not Load List Things | The response is not a JSON object or array, or it nests more "
          "than 64 levels deep."}},
    };
    // A failed status wins over the body, and an empty body leaves just the code, as for
    // "/failed". Rows are found under "results" and "data" alike, while an empty "items" gives the
    // "No Results" row instead of an error. The scalar 42 is valid JSON but is refused like plain
    // text, since only an object or an array can hold rows.
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.path);
        const auto rows = rig.list(handler, remoteListAt(rig.server.url(testCase.path)));
        EXPECT_EQ(titlesAndSubtitles(rows), testCase.rows);
        if (std::string(testCase.path) == "/huge-404") {
            const auto& detail = runtimeRequest(rows.at(0)).context.at("detailText");
            // The detail has its own, larger bound than the subtitle: 65,536 bytes of a 1,000,000
            // byte reply.
            EXPECT_EQ(detail.size(), 64U * 1024U) << "the detail keeps a bounded part of the body";
        }
    }
}

TEST(RaycastRemoteJSONRuntimeHandler, RequestsCarryTheirHeadersBodyAndLimits) {
    RemoteRig rig;
    // The spaces around the token are deliberate: the header expected below is "Bearer t0k",
    // without them.
    rig.writePreferences(R"({"base":"http://127.0.0.1:1","token":" t0k ","user":"ann","pass":"secret"})");
    std::vector<std::pair<HTTPRequest, std::int64_t>> sent;
    const auto handler = rig.handler(
        HTTPDataClient{.boundedData = [&](const HTTPRequest& request, std::int64_t maximumBytes,
                                          const CancellationToken& token, HTTPDataClient::Completion completion) {
            // Notes the request and the size limit, then passes both on to the live client, so one
            // run shows what the handler asked for and what arrived at the server.
            sent.emplace_back(request, maximumBytes);
            rig.live.boundedData(request, maximumBytes, token, std::move(completion));
        }});

    auto bearer = remoteListAt(rig.server.url("/results") + "?q={query}");
    bearer.auth = StaticRaycastRemoteJSONBearerAuth{"token"};
    auto basic = remoteListAt(rig.server.url("/data"));
    basic.method = "POST";
    // Two placeholder forms that differ in escaping: "${query}" is escaped for a JSON string,
    // while "{query}" is inserted as typed. For the query say "hi" the first gives say \"hi\" and
    // the second keeps bare quotes.
    basic.bodyTemplate = R"({"q":"${query}","raw":"{query}"})";
    basic.auth = StaticRaycastRemoteJSONBasicAuth{"user", "pass"};

    EXPECT_EQ(titlesAndSubtitles(rig.list(handler, bearer, "a b&c")).size(), 2U);
    EXPECT_EQ(titlesAndSubtitles(rig.list(handler, basic, "say \"hi\"")).size(), 1U);

    const auto recorded = rig.server.recorded();
    ASSERT_EQ(recorded.size(), 2U);
    EXPECT_EQ(recorded[0].method, "GET");
    // The server's path leaves out the query string, so the encoded query is checked on the sent
    // URL further down.
    EXPECT_EQ(recorded[0].path, "/results");
    EXPECT_EQ(recorded[0].headers.find("Accept")->second, "application/json");
    EXPECT_EQ(recorded[0].headers.find("Authorization")->second, "Bearer t0k");
    // A GET without a body carries no content type; the POST below does.
    EXPECT_EQ(recorded[0].headers.count("Content-Type"), 0U);
    EXPECT_EQ(recorded[1].method, "POST");
    EXPECT_EQ(recorded[1].headers.find("Authorization")->second, "Basic YW5uOnNlY3JldA==");
    EXPECT_EQ(recorded[1].headers.find("Content-Type")->second, "application/json");
    EXPECT_EQ(recorded[1].body, R"({"q":"say \"hi\"","raw":"say "hi""})");
    ASSERT_EQ(sent.size(), 2U);
    // In a URL the query is percent-encoded. Left bare, the "&" in "a b&c" would end the parameter
    // after "a b".
    EXPECT_EQ(sent[0].first.url, rig.server.url("/results") + "?q=a%20b%26c");
    EXPECT_EQ(sent[0].first.timeout, std::chrono::milliseconds(60s));
    EXPECT_EQ(sent[0].second, 8'388'608);
}

TEST(RaycastRemoteJSONRuntimeHandler, AStalledReplyEndsInTheTimeOutRow) {
    RemoteRig rig;
    std::vector<std::optional<std::chrono::milliseconds>> asked;
    // The list's own 60 s is recorded; the transfer waits 200 ms so the test stays short.
    const auto handler = rig.handler(
        HTTPDataClient{.boundedData = [&](const HTTPRequest& request, std::int64_t maximumBytes,
                                          const CancellationToken& token, HTTPDataClient::Completion completion) {
            // Taken before the timeout is shortened, so the check at the end sees the handler's
            // own value and not the 200 ms.
            asked.push_back(request.timeout);
            auto impatient = request;
            impatient.timeout = 200ms;
            rig.live.boundedData(impatient, maximumBytes, token, std::move(completion));
        }});
    // The reply is still held back when this row arrives; the server's handler is let go only when
    // the rig is destroyed.
    EXPECT_EQ(titlesAndSubtitles(rig.list(handler, remoteListAt(rig.server.url("/stall")))),
              std::vector<std::string>{"Could Not Load List Things | The request timed out."});
    EXPECT_EQ(asked, (std::vector<std::optional<std::chrono::milliseconds>>{60s}));
}

TEST(RaycastRemoteJSONRuntimeHandler, AGivenResponseIsListedWithoutAnyRequest) {
    RemoteRig rig;
    const auto handler =
        rig.handler(HTTPDataClient{.boundedData = [](const HTTPRequest& request, std::int64_t, const CancellationToken&,
                                                     HTTPDataClient::Completion completion) {
            // Completes even though the test has already failed, because `list` would otherwise
            // wait for rows that do not come.
            ADD_FAILURE() << "unexpected request " << request.url;
            completion(HTTPDataError(HTTPDataError::Kind::other));
        }});
    // The response comes in through the context under "fetchResponseJSON". The address is one the
    // test does not serve, so the row can only come from the given text.
    const auto rows = rig.list(handler, remoteListAt("https://x.example/{query}"), "q",
                               {{"fetchResponseJSON", R"([{"title":"given"}])"}});
    EXPECT_EQ(titlesAndSubtitles(rows), std::vector<std::string>{"given | List Things"});
}

TEST(RaycastRemoteJSONRuntimeHandler, RowsOfferTheirActionsAndRunThem) {
    RemoteRig rig;
    const auto handler = rig.handler();
    const RaycastRemoteJSONCommandMapper mapper{"raycast-import-native"};
    // Goes straight to the mapper, so no server is involved. Row B lacks an id and has a blank
    // URL, which covers both fallbacks.
    const auto rows =
        mapper.commands(R"([{"title":"A","url":"https://x.example/a","id":"k1"},{"title":"B","url":"  "}])",
                        remoteListAt("https://x.example"), rig.summary, staticSurfaceCommand(), "");
    const auto error = mapper.errorCommand(rig.summary, staticSurfaceCommand(), "HTTP 500");

    // The blank URL of row B takes away both URL actions, and without an id its key is "1", its
    // position counted from zero. The error row offers nothing but its detail. Only opening the
    // browser closes the launcher.
    const struct Case {
        const LauncherCommand* row;
        std::vector<std::string> actions; // title | subtitle | shortcut | closes
    } cases[] = {
        {&rows[0],
         {"Open Detail | List Things | Return | 0", "Open in Browser | https://x.example/a | Ctrl O | 1",
          "Copy URL | https://x.example/a |  | 0", "Copy Key | k1 |  | 0"}},
        {&rows[1], {"Open Detail | List Things | Return | 0", "Copy Key | 1 |  | 0"}},
        {&error, {"Open Detail | Remote JSON list failed | Return | 0"}},
    };
    // Collects the icon names of rows and actions as a set, since many repeat. The check after the
    // loop fails for a name that has no drawing, which would leave an icon missing.
    std::set<std::string> symbols{"doc.text"};
    for (const auto& testCase : cases) {
        symbols.insert(testCase.row->presentation().icon.systemImage);
        std::vector<std::string> shown;
        for (const auto& action : handler.actions(runtimeRequest(*testCase.row))) {
            shown.push_back(action.title + " | " + action.subtitle + " | " +
                            (action.shortcut ? action.shortcut->displayText() : "") + " | " +
                            (action.dismissesLauncher ? "1" : "0"));
            symbols.insert(action.systemImage);
        }
        EXPECT_EQ(shown, testCase.actions);
    }
    symbols.insert(mapper.emptyCommand(rig.summary, staticSurfaceCommand(), "").presentation().icon.systemImage);
    EXPECT_THAT(symbolsWithoutDrawing(symbols), ::testing::IsEmpty());
    // The identifier contains the row's key, so equal actions on different rows stay distinct. It
    // ends in "open-browser", while the action a request carries is "open-url"; the two are not
    // interchangeable.
    EXPECT_EQ(handler.actions(runtimeRequest(rows[0]))[1].id,
              "raycast-import-native:imp-1:things:remote-json-item:k1:open-browser");

    // Starts from the request the row itself carries, so its context travels along and only the
    // action changes.
    auto request = [](const LauncherCommand& row, std::string action) {
        auto sent = runtimeRequest(row);
        sent.action = std::move(action);
        return sent;
    };
    const struct Run {
        ExtensionRuntimeRequest request;
        bool opens;
        std::string message;
        Phase phase;
    } runs[] = {
        {request(rows[0], "open-url"), true, "Opened https://x.example/a", Phase::success},
        {request(rows[0], "open-url"), false, "No application is set to open web addresses.", Phase::failure},
        {request(rows[1], "open-url"), true, "No URL available for B", Phase::failure},
        {request(rows[1], "copy-url"), true, "Copied URL", Phase::success},
        {request(rows[0], "copy-key"), true, "Copied Key", Phase::success},
    };
    // The same row and action run twice with a different `opens`, to show that the opener's own
    // words become the message and turn the phase into failure. None of these actions shows a new
    // view, so the presentation stays empty.
    for (const auto& run : runs) {
        rig.opens = run.opens;
        const auto result = rig.run(handler, run.request);
        EXPECT_EQ(result.message, run.message);
        EXPECT_EQ(result.feedbackPhase, run.phase) << run.message;
        EXPECT_FALSE(result.presentation.has_value());
    }
    // Two entries, one from the successful open and one from the failed one. Row B's open is
    // turned down before the opener is called and leaves no trace here.
    EXPECT_EQ(rig.opened, (std::vector<std::string>{"https://x.example/a", "https://x.example/a"}));
    EXPECT_EQ(rig.copied, (std::vector<std::string>{"  ", "k1"}));

    // The request is used unchanged, which opens the detail. For an error row, the message given
    // to the mapper becomes the detail's text, and there is no metadata.
    const auto detail = rig.run(handler, runtimeRequest(error));
    EXPECT_EQ(detail.message, "Opened List Things");
    ASSERT_NE(detail.detail(), nullptr);
    EXPECT_EQ(detail.detail()->title, "List Things");
    EXPECT_EQ(detail.detail()->subtitle, "Remote JSON list failed");
    EXPECT_EQ(detail.detail()->text, "HTTP 500");
    EXPECT_EQ(detail.detail()->systemImage, "exclamationmark.triangle");
    EXPECT_TRUE(detail.detail()->metadata.empty());

    const auto item = rig.run(handler, runtimeRequest(rows[0]));
    ASSERT_NE(item.detail(), nullptr);
    std::vector<std::string> metadata;
    for (const auto& entry : item.detail()->metadata) {
        metadata.push_back(entry.title + "=" + entry.value);
    }
    // Compared as a vector because the order of the entries is part of what the user sees.
    EXPECT_EQ(metadata, (std::vector<std::string>{"Key=k1", "Status=Remote", "URL=https://x.example/a"}));
}
