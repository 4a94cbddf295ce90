/*
 * Runs the Correo Argentino lookup client over real HTTP against a local server that records each
 * form post and plays back scripted answers. The fixture's fetch starts a lookup, runs the queued
 * worker jobs and waits for the state, after which a test compares that state and the recorded
 * posts. Together the cases fix which form a number is sent to, when a second form is tried, and
 * how server errors, unreadable pages and oversized bodies end. A last test checks, without any
 * server, how a lookup state becomes a display snapshot.
 */
#include "TrackingFeature/CorreoArgentinoLookupClient.hpp"

#include "Platform/Network/CurlHTTPTransport.hpp"
#include "PlatformTests/SafetyTimeout.hpp"
#include "Support/HTTP/LocalHTTPServer.hpp"
#include "Support/ImmediateExecutor.hpp"
#include "Support/ManualExecutor.hpp"
#include "TrackingFeature/TrackingNumberParser.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include <deque>
#include <future>
#include <mutex>

namespace kestrovane {
namespace {

using namespace std::chrono_literals;

using kestrovane::test::safetyTimeout;
// The server handles posts on this path only, so a post sent anywhere else would never show up
// among the recorded ones.
constexpr std::string_view formPath = "/sites/all/modules/custom/ca_forms/api/wsFacade.php";
// The row's four cells become the four fields of one event, with the date rewritten: "15/03/2024
// 10.45" is expected back as "2024-03-15 10:45".
const std::string foundPage =
    "<table><tr><td>15/03/2024 10.45</td><td>CORDOBA</td><td>EN DISTRIBUCION</td><td></td></tr>";
const std::string notFoundPage = "<p>No se encontraron resultados</p>";
const std::string invalidNumber =
    "Numero de seguimiento invalido. Usa 9 digitos para envios nacionales o el codigo internacional completo.";

struct RecordedPost {
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
};

// A carrier stand-in on 127.0.0.1 that records each form post and answers from a script.
class RecordingCarrier {
public:
    // Answers form a queue, and each one serves a single post in the order added.
    void answer(int status, std::string body) {
        std::lock_guard lock(mutex_);
        answers_.emplace_back(status, std::move(body));
    }
    [[nodiscard]] std::vector<RecordedPost> posts() const {
        std::lock_guard lock(mutex_);
        return posts_;
    }
    [[nodiscard]] std::string origin() const { return server_.origin(); }

private:
    // Called from the server's handler while the test may be reading or adding answers, which is
    // why the state is used under the mutex.
    void record(const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(mutex_);
        RecordedPost post{request.body, {}};
        // Looking headers up in a fixed order makes the recorded list independent of the order on
        // the wire. A header that was not sent is stored as an empty string.
        for (const auto* name : {"Accept", "Content-Type", "Origin", "Referer", "Sec-Fetch-Dest", "Sec-Fetch-Mode",
                                 "Sec-Fetch-Site", "X-Requested-With", "User-Agent"}) {
            post.headers.emplace_back(name, request.get_header_value(name));
        }
        posts_.push_back(std::move(post));
        // The front answer is copied before it is popped. With an empty queue, the post gets
        // status 200 and the not-found page.
        auto [status, body] = answers_.empty() ? std::pair{200, notFoundPage} : answers_.front();
        if (!answers_.empty()) {
            answers_.pop_front();
        }
        response.status = status;
        response.set_content(body, "text/html");
    }

    mutable std::mutex mutex_;
    std::deque<std::pair<int, std::string>> answers_;
    std::vector<RecordedPost> posts_;
    // Declared last, so the mutex and containers exist before a handler can run and the server is
    // destroyed before they are.
    test::LocalHTTPServer server_{[this](httplib::Server& server) {
        server.Post(std::string(formPath), [this](const httplib::Request& request, httplib::Response& response) {
            record(request, response);
        });
    }};
};

using test::ImmediateExecutor;

class CorreoArgentinoLookupClientTest : public ::testing::Test {
protected:
    // The lookup is queued on the manual pool, so nothing is sent until runAll(). The bounded wait
    // turns a lost completion into a test failure instead of a hang, and the Loading state
    // returned then equals none of the states the lookup tests expect.
    TrackingLookupState fetch(const TrackingQuery& query) {
        auto promise = std::make_shared<std::promise<TrackingLookupState>>();
        auto future = promise->get_future();
        client.fetch(query, {}, [promise](TrackingLookupState state) { promise->set_value(std::move(state)); });
        workers.runAll();
        if (future.wait_for(safetyTimeout) != std::future_status::ready) {
            ADD_FAILURE() << "the lookup never completed";
            return TrackingLookupLoading{};
        }
        return future.get();
    }
    TrackingLookupState fetch(std::string_view number) {
        // The parser's optional is dereferenced unchecked, so this overload is for numbers the
        // parser accepts. Rejected numbers need a handmade query and the other overload.
        return fetch(*TrackingNumberParser::requestForTrackingNumber(number));
    }

    // The carrier has to come before the client, whose initializer reads the carrier's origin.
    RecordingCarrier carrier;
    FakeClock clock;
    ManualWorkerPool workers;
    ImmediateExecutor main;
    // The environment callback reads this through the fixture, so a test can set a page after the
    // client has been built. While it is empty, lookups go to the carrier.
    std::optional<std::string> mockPage;
    TrackingLookupClient client = correoArgentinoLookupClient({
        .http = liveHTTPDataClient(),
        .workers = workers,
        .main = main,
        .clock = clock,
        .formOrigin = carrier.origin(),
        .environment =
            [this](std::string_view name) { return name == "KESTROVANE_TRACKING_MOCK_HTML" ? mockPage : std::nullopt; },
    });
};

TEST_F(CorreoArgentinoLookupClientTest, NationalPostCarriesTheFormAndHeaders) {
    carrier.answer(200, foundPage);
    // The lower-case input is split into product "RR", digits "123456789" and country "AR" for the
    // form, and the result shows the same parts joined by hyphens.
    const auto state = fetch("rr123456789ar");
    const auto& result = std::get<TrackingLookupResult>(state);
    EXPECT_EQ(result.trackingNumber, "RR-123456789-AR");
    EXPECT_EQ(result.status, TrackingStatus::found);
    // The fake clock is not advanced during the lookup, so the times can be compared exactly.
    EXPECT_EQ(result.trackedAt, clock.wallNow());
    const auto posts = carrier.posts();
    ASSERT_EQ(posts.size(), 1U);
    EXPECT_EQ(posts[0].body, "action=ondnc&id=123456789&producto=RR&pais=AR");
    const std::vector<std::pair<std::string, std::string>> headers = {
        {"Accept", "text/html, */*; q=0.01"},
        {"Content-Type", "application/x-www-form-urlencoded; charset=UTF-8"},
        {"Origin", carrier.origin()},
        {"Referer", carrier.origin() + "/formularios/ondnc"},
        {"Sec-Fetch-Dest", "empty"},
        {"Sec-Fetch-Mode", "cors"},
        {"Sec-Fetch-Site", "same-origin"},
        {"X-Requested-With", "XMLHttpRequest"},
        {"User-Agent", "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/537.36 (KHTML, like Gecko) "
                       "Kestrovane/1.0 Safari/537.36"},
    };
    EXPECT_EQ(posts[0].headers, headers);
}

TEST_F(CorreoArgentinoLookupClientTest, RoutesNumbersToTheirForms) {
    struct Case {
        const char* number;
        std::vector<std::pair<int, std::string>> answers;
        std::vector<std::string> bodies;
        TrackingLookupState state;
    };
    const auto notFound = [&](const char* number) {
        return TrackingLookupState(TrackingLookupResult{number, TrackingStatus::notFound, {}, clock.wallNow()});
    };
    // Nine bare digits are posted as product RD, country AR, and a CN number goes straight to the
    // international form. An AR number tries the national form first and the international one
    // only after a not-found page. If that retry fails with 500, the national not-found result
    // stands; if it succeeds, its result is used, with the number unhyphenated. A 500 on the first
    // post fails at once, even with a usable page. The bytes C3 28 are not valid UTF-8, so that
    // page is refused as an invalid answer.
    const std::vector<Case> cases = {
        {"123456789", {}, {"action=ondnc&id=123456789&producto=RD&pais=AR"}, notFound("RD-123456789-AR")},
        {"RR123456789CN", {}, {"action=oidn&id=RR123456789CN"}, notFound("RR123456789CN")},
        {"RR123456789AR",
         {{200, notFoundPage}, {500, ""}},
         {"action=ondnc&id=123456789&producto=RR&pais=AR", "action=oidn&id=RR123456789AR"},
         notFound("RR-123456789-AR")},
        {"RR123456789AR",
         {{200, notFoundPage}, {200, foundPage}},
         {"action=ondnc&id=123456789&producto=RR&pais=AR", "action=oidn&id=RR123456789AR"},
         TrackingLookupResult{"RR123456789AR",
                              TrackingStatus::found,
                              {{"2024-03-15 10:45", "CORDOBA", "EN DISTRIBUCION", ""}},
                              clock.wallNow()}},
        {"RR123456789AR",
         {{500, foundPage}},
         {"action=ondnc&id=123456789&producto=RR&pais=AR"},
         TrackingLookupFailed{"Error de red. Verifica tu conexion a internet."}},
        {"123456789",
         {{200, "\xC3\x28"}},
         {"action=ondnc&id=123456789&producto=RD&pais=AR"},
         TrackingLookupFailed{"Respuesta invalida de Correo Argentino."}},
    };
    // The carrier keeps the posts of all cases, so this marks where the current case begins. The
    // first two cases send one post each, so the third reads from index 2.
    std::size_t seen = 0;
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.number);
        for (const auto& [status, body] : testCase.answers) {
            // Each case must use up its queued answers, since a leftover one would be served to
            // the next case.
            carrier.answer(status, body);
        }
        EXPECT_EQ(fetch(testCase.number), testCase.state);
        const auto posts = carrier.posts();
        std::vector<std::string> bodies;
        for (auto index = seen; index < posts.size(); ++index) {
            bodies.push_back(posts[index].body);
        }
        seen = posts.size();
        EXPECT_EQ(bodies, testCase.bodies);
    }
}

TEST_F(CorreoArgentinoLookupClientTest, InvalidNumbersSendNothing) {
    // The first number has eight digits where nine are needed, and the second has ten between its
    // letters. Both are refused before a request is made.
    for (const auto* number : {"12345678", "AB1234567890AR"}) {
        EXPECT_EQ(fetch(TrackingQuery{"tracking:x", number, number}),
                  TrackingLookupState(TrackingLookupFailed{invalidNumber}));
    }
    EXPECT_TRUE(carrier.posts().empty());
}

TEST_F(CorreoArgentinoLookupClientTest, BodiesAreLimitedToTwoMebibytes) {
    // Two mebibytes are 2 * 1024 * 1024 = 2,097,152 bytes. A body of that size is still read, and
    // one byte more makes the lookup fail.
    carrier.answer(200, std::string(2'097'152, 'a'));
    EXPECT_TRUE(std::holds_alternative<TrackingLookupResult>(fetch("123456789")));
    carrier.answer(200, std::string(2'097'153, 'a'));
    EXPECT_TRUE(std::holds_alternative<TrackingLookupFailed>(fetch("123456789")));
}

TEST_F(CorreoArgentinoLookupClientTest, MockPageAnswersWithoutTheNetwork) {
    // Both the national post and its international retry read the mock page.
    for (const std::string page : {"<b>NO SE ENCONTRARON\nresultados</b>", ""}) {
        mockPage = page;
        // The unhyphenated number is the international form's spelling, which shows that the
        // result came from the retry and not from the national lookup.
        EXPECT_EQ(fetch("RR123456789AR"), TrackingLookupState(TrackingLookupResult{
                                              "RR123456789AR", TrackingStatus::notFound, {}, clock.wallNow()}));
    }
    EXPECT_TRUE(carrier.posts().empty());
}

TEST(TrackingSnapshotTest, SnapshotFollowsTheLookupState) {
    const TrackingQuery query{"tracking:123456789", "123456789", "123456789"};
    // No lookup state yet means loading, and the number shown is then the one from the query.
    const auto loading = trackingSnapshot(query, std::nullopt);
    EXPECT_EQ(loading.statusText, "Buscando...");
    EXPECT_EQ(loading.trackingNumber, "123456789");
    EXPECT_EQ(loading.providerName, "Correo Argentino");
    const auto failed = trackingSnapshot(query, TrackingLookupFailed{"x"});
    EXPECT_EQ(failed.statusText, "No disponible");
    EXPECT_EQ(failed.state, TrackingSnapshotState(TrackingSnapshotFailed{"x"}));
    // A result replaces the query's number with its own. With no events there is no latest status.
    const auto empty =
        trackingSnapshot(query, TrackingLookupResult{"RD-123456789-AR", TrackingStatus::notFound, {}, {}});
    EXPECT_EQ(empty.statusText, "Sin resultados");
    EXPECT_EQ(empty.latestStatus, std::nullopt);
    EXPECT_EQ(empty.trackingNumber, "RD-123456789-AR");
    // The events are listed newest first: the latest status is the third field of the first event,
    // "ENTREGADO", and "OLD" is ignored.
    const auto found = trackingSnapshot(
        query,
        TrackingLookupResult{"X", TrackingStatus::found, {{"d", "l", "ENTREGADO", ""}, {"d", "l", "OLD", ""}}, {}});
    EXPECT_EQ(found.statusText, "Activo");
    EXPECT_EQ(found.latestStatus, "ENTREGADO");
    EXPECT_EQ(found.state, TrackingSnapshotState(TrackingSnapshotAvailable{}));
}

} // namespace
} // namespace kestrovane
