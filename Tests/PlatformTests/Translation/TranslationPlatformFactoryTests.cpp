/*
 * Tests translation from the choice of a source language to the finished state. The first tests
 * call the factory's separate steps: picking a language from recognizer hypotheses, reading an
 * answer body, naming a language and building the address. The HTTP fixture then runs whole
 * requests against a local endpoint whose status, body and timing the test controls. The last test
 * replaces HTTP with a stub to check on which executor the completion arrives, and detects a
 * language through the backend module.
 */
#include "Platform/Translation/TranslationPlatformFactory.hpp"

#include "Platform/Modules/LanguageBackendModule.hpp"
#include "Platform/Network/CurlHTTPTransport.hpp"
#include "Platform/Translation/CLD2LanguageRecognizer.hpp"
#include "Support/HTTP/LocalHTTPServer.hpp"
#include "Support/ManualExecutor.hpp"

#include "PlatformTests/SafetyTimeout.hpp"
#include "Support/ScopedDefaultLocale.hpp"

#include <gtest/gtest.h>
#include <httplib.h>
#include <unicode/locid.h>

#include <condition_variable>
#include <future>
#include <mutex>

namespace kestrovane {
namespace {

using namespace std::chrono_literals;

using kestrovane::test::safetyTimeout;
// Two mebibytes, 2 * 1024 * 1024; a longer answer is refused.
constexpr std::size_t byteLimit = 2'097'152;
const TranslationCommandState unableToTranslate{TranslationCommandState::Failed{"Unable to translate"}};

// The target is always English. Without a source the address asks for "auto" and the language
// comes from the answer, if it names one.
TranslationQuery query(const std::string& text, std::optional<std::string> source = std::nullopt) {
    return {.id = "translation:en:" + text,
            .sourceText = text,
            .sourceLanguageIdentifier = std::move(source),
            .sourceLanguageName = std::nullopt,
            .targetLanguageIdentifier = "en",
            .targetLanguageName = "English"};
}

// The source is passed separately because it may come from the endpoint's detection and differ
// from the one in the request.
TranslationCommandState translated(const TranslationQuery& request, const std::string& source,
                                   const std::string& sourceName, const std::string& text) {
    return {TranslationCommandState::Translated{{.sourceText = request.sourceText,
                                                 .sourceLanguageIdentifier = source,
                                                 .sourceLanguageName = sourceName,
                                                 .targetText = text,
                                                 .targetLanguageIdentifier = "en",
                                                 .targetLanguageName = "English"}}};
}

TEST(TranslationPlatformFactoryTest, DetectsShortQueriesWithCLD2) {
    struct Case {
        const char* text;
        std::optional<std::string> forEnglish;
        std::optional<std::string> forSpanish;
    };
    const std::vector<Case> cases = {
        {"hola", "es", "en"}, // Spanish is the target: plain ASCII falls back to English
        {"bonjour", "fr", "fr"},        {"guten morgen", "de", "de"}, {"hello world", std::nullopt, "en"},
        {"你好", "zh-Hant", "zh-Hant"}, {"привет", "ru", "ru"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        // Recognition depends on the text alone, so one list of hypotheses serves both targets and
        // only the choice between them differs.
        const auto hypotheses = CLD2LanguageRecognizer::hypotheses(testCase.text);
        EXPECT_EQ(TranslationPlatformFactory::chooseSourceLanguage(hypotheses, testCase.text, "en"),
                  testCase.forEnglish);
        EXPECT_EQ(TranslationPlatformFactory::chooseSourceLanguage(hypotheses, testCase.text, "es"),
                  testCase.forSpanish);
    }
}

TEST(TranslationPlatformFactoryTest, ChoosesAConfidentHypothesisOtherThanTheTarget) {
    struct Case {
        const char* name;
        std::vector<LanguageHypothesis> hypotheses;
        const char* text;
        const char* target;
        std::optional<std::string> source;
    };
    // A hypothesis counts if it is confident enough and is not the target: 0.15 is accepted and
    // 0.1 is not. With en at 0.2 and fr at 0.3, target English gives fr. If none is left, plain
    // ASCII text is taken as English unless English is the target, and other text gives no source.
    // Codes are compared as written, so "zh-Hans" is a valid source for target "zh".
    const std::vector<Case> cases = {
        {"confident enough", {{"fr", 0.15}}, "bonjour", "en", "fr"},
        {"the target itself", {{"en", 0.9}}, "hello", "en", std::nullopt},
        {"best first", {{"en", 0.2}, {"fr", 0.3}}, "salut", "en", "fr"},
        {"undetermined, ASCII", {{"un", 0.9}, {"fr", 0.1}}, "xyz", "es", "en"},
        {"undetermined, ASCII, English target", {{"un", 0.9}, {"fr", 0.1}}, "xyz", "en", std::nullopt},
        {"not ASCII", {{"ja", 0.9}}, "こんにちは", "ja", std::nullopt},
        {"nothing at all", {}, "…", "en", std::nullopt},
        {"recogniser codes kept", {{"zh-Hans", 0.8}}, "你好", "zh", "zh-Hans"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(TranslationPlatformFactory::chooseSourceLanguage(testCase.hypotheses, testCase.text, testCase.target),
                  testCase.source);
    }
}

TEST(TranslationPlatformFactoryTest, ReadsTheTranslationAndDetectedLanguageOfABody) {
    struct Case {
        const char* body;
        std::optional<std::string> text;
        std::optional<std::string> detected;
    };
    // The text joins the first string of each segment and is trimmed at both ends, so "Hello " and
    // "world" give "Hello world". Segments without such a string are passed over. JSON of another
    // shape gives an empty text, and only a body that is not JSON gives none. An empty language
    // string counts as no detection.
    const std::vector<Case> cases = {
        {R"([[["Hello ","Hola ",null,null,10],["world","mundo",null,null,10]],null,"es"])", "Hello world", "es"},
        {R"([[[" padded\n"]],null,""])", "padded", std::nullopt},
        {R"([[[1],[],"text",[null,"x"]],null,"es"])", "", "es"},
        {R"([[["hello"]]])", "hello", std::nullopt},
        {R"({"sentences":[]})", "", std::nullopt},
        {R"([])", "", std::nullopt},
        {"not json", std::nullopt, std::nullopt},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.body);
        EXPECT_EQ(TranslationPlatformFactory::translatedText(testCase.body), testCase.text);
        EXPECT_EQ(TranslationPlatformFactory::detectedLanguage(testCase.body), testCase.detected);
    }
}

TEST(TranslationPlatformFactoryTest, NamesTheSourceLanguage) {
    const kestrovane::test::ScopedDefaultLocale english{icu::Locale::getUS()}; // language names read in English
    EXPECT_EQ(TranslationPlatformFactory::sourceLanguageName("auto"), "Detected Language");
    EXPECT_EQ(TranslationPlatformFactory::sourceLanguageName("es"), "Spanish");
    EXPECT_EQ(TranslationPlatformFactory::sourceLanguageName("zh-Hant"), "Chinese (Traditional)");
    // A code without a known name is shown as the code itself in capitals.
    EXPECT_EQ(TranslationPlatformFactory::sourceLanguageName("xq"), "XQ");
}

TEST(TranslationPlatformFactoryTest, BuildsTheAddressFromTheBaseURL) {
    const TranslationPlatformFactory factory("https://translate.example/");
    // The base's trailing slash is not doubled. The text is percent-encoded as UTF-8, so "¿"
    // becomes %C2%BF, and "&" and "=" become %26 and %3D; left as they are, they would start a new
    // query parameter.
    EXPECT_EQ(factory.translationURL(query("¿qué tal? a&b=c", "es")),
              "https://translate.example/translate_a/"
              "single?client=gtx&sl=es&tl=en&dt=t&q=%C2%BFqu%C3%A9%20tal%3F%20a%26b%3Dc");
    EXPECT_EQ(factory.translationURL(query("hola")),
              "https://translate.example/translate_a/single?client=gtx&sl=auto&tl=en&dt=t&q=hola");
    // An empty base, one without a scheme, one with a scheme other than HTTP and one without a
    // host all give no address.
    for (const auto* base : {"", "translate.example", "ftp://translate.example", "https://"}) {
        SCOPED_TRACE(base);
        EXPECT_EQ(TranslationPlatformFactory(base).translationURL(query("hola")), std::nullopt);
    }
}

// A translation endpoint on 127.0.0.1 that records each request target and
// answers with the status and body it is given; a held answer waits until released.
class FakeTranslationEndpoint {
public:
    // A handler may still be waiting in respond when a test ends. Releasing it first keeps the
    // server's shutdown from waiting for the timeout.
    ~FakeTranslationEndpoint() { release(); }

    void answer(int status, std::string body) {
        std::lock_guard lock(mutex_);
        status_ = status;
        body_ = std::move(body);
    }
    void hold() {
        std::lock_guard lock(mutex_);
        held_ = true;
    }
    void release() {
        std::lock_guard lock(mutex_);
        held_ = false;
        changed_.notify_all();
    }
    // Targets are never cleared, so this waits only for the first request of the endpoint's life.
    // It returns false if none arrives in time.
    [[nodiscard]] bool waitForRequest() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, safetyTimeout, [this] { return !targets_.empty(); });
    }
    [[nodiscard]] std::vector<std::string> targets() const {
        std::lock_guard lock(mutex_);
        return targets_;
    }
    [[nodiscard]] std::string baseURL() const { return server_.origin(); }

private:
    // The target is recorded and announced before the wait, so waitForRequest can return while the
    // answer is still held. The wait gives up the mutex, which lets the test call release() or
    // answer() meanwhile, and status and body are read only afterwards. With no hold set, the wait
    // ends at once.
    void respond(const httplib::Request& request, httplib::Response& response) {
        std::unique_lock lock(mutex_);
        targets_.push_back(request.target);
        changed_.notify_all();
        changed_.wait_for(lock, safetyTimeout, [this] { return !held_; });
        response.status = status_;
        response.set_content(body_, "application/json");
    }

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    int status_ = 200;
    std::string body_;
    bool held_ = false;
    std::vector<std::string> targets_;
    // Declared last, so the state its handler uses exists before the first request and outlives
    // the server.
    test::LocalHTTPServer server_{[this](httplib::Server& server) {
        server.Get("/translate_a/single", [this](const httplib::Request& request, httplib::Response& response) {
            respond(request, response);
        });
    }};
};

class TranslationPlatformFactoryHTTPTest : public ::testing::Test {
protected:
    // Returns without waiting, so a test can act while the request is under way. The callback
    // shares ownership of the promise, which therefore outlives this call.
    std::future<TranslationCommandState> start(const TranslationQuery& request, const CancellationToken& token = {}) {
        auto promise = std::make_shared<std::promise<TranslationCommandState>>();
        auto future = promise->get_future();
        factory.translate(request, http, token,
                          [promise](TranslationCommandState state) { promise->set_value(std::move(state)); });
        return future;
    }
    TranslationCommandState translate(const TranslationQuery& request) {
        auto future = start(request);
        if (future.wait_for(safetyTimeout) != std::future_status::ready) {
            ADD_FAILURE() << "the translation never completed";
            // None of the cases expects Translating, so a timeout cannot pass as a correct answer.
            return {TranslationCommandState::Translating{}};
        }
        return future.get();
    }

    const kestrovane::test::ScopedDefaultLocale english{icu::Locale::getUS()}; // language names read in English
    // Must come before the factory, which takes the endpoint's address when it is constructed.
    FakeTranslationEndpoint endpoint;
    HTTPDataClient http = liveHTTPDataClient();
    TranslationPlatformFactory factory{endpoint.baseURL()};
};

TEST_F(TranslationPlatformFactoryHTTPTest, AsksTheEndpointAndReadsItsAnswer) {
    const auto request = query("hola mundo", "es");
    struct Case {
        const char* name;
        int status;
        std::string body;
        TranslationQuery request;
        TranslationCommandState state;
    };
    // The JSON lacks its closing bracket here; spaces and the bracket then fill it up to exactly
    // byteLimit. Spaces between JSON tokens mean nothing, so it still parses, and the one space
    // added in the "past the limit" case makes it one byte too long.
    std::string fullBody = R"([[["Hello world","Hola mundo"]],null,"es")";
    fullBody += std::string(byteLimit - fullBody.size() - 1, ' ') + "]";
    // The source language is the one the endpoint detected, else the query's, else "auto". Status
    // 203 is accepted like 200, while 429 and 500 fail even with a readable body. An answer
    // without any text fails too, although its JSON is valid and names a language.
    const std::vector<Case> cases = {
        {"segments joined", 200, R"([[["Hello ","Hola ",null,null,10],["world","mundo",null,null,10]],null,"es"])",
         request, translated(request, "es", "Spanish", "Hello world")},
        {"detected by the endpoint", 203, R"([[["Hello world"]],null,"pt"])", query("hola mundo"),
         translated(query("hola mundo"), "pt", "Portuguese", "Hello world")},
        {"no detection, query's source", 200, R"([[["Hello world"]]])", request,
         translated(request, "es", "Spanish", "Hello world")},
        {"no detection at all", 200, R"([[["Hello world"]]])", query("hola mundo"),
         translated(query("hola mundo"), "auto", "Detected Language", "Hello world")},
        {"exactly at the limit", 200, fullBody, request, translated(request, "es", "Spanish", "Hello world")},
        {"segments without strings", 200, R"([[[null],[]],null,"es"])", request, unableToTranslate},
        {"too many requests", 429, R"([[["Hello world"]]])", request, unableToTranslate},
        {"server error", 500, R"([[["Hello world"]]])", request, unableToTranslate},
        {"past the limit", 200, fullBody + " ", request, unableToTranslate},
        {"not JSON", 200, "<html>Hello world</html>", request, unableToTranslate},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        endpoint.answer(testCase.status, testCase.body);
        EXPECT_EQ(translate(testCase.request), testCase.state);
    }
    const auto targets = endpoint.targets();
    ASSERT_FALSE(targets.empty());
    // The first target belongs to the first case; spaces in the text are sent as %20.
    EXPECT_EQ(targets.front(), "/translate_a/single?client=gtx&sl=es&tl=en&dt=t&q=hola%20mundo");
}

TEST_F(TranslationPlatformFactoryHTTPTest, ACancelledRequestFails) {
    endpoint.answer(200, R"([[["Hello"]]])");
    endpoint.hold();
    const CancellationToken token;
    auto future = start(query("hola"), token);
    // Waiting for the request to arrive makes sure that the cancellation meets a transfer in
    // progress and not one that has yet to start. The test never releases the answer itself; the
    // endpoint's destructor does.
    ASSERT_TRUE(endpoint.waitForRequest());
    token.cancel();
    ASSERT_EQ(future.wait_for(safetyTimeout), std::future_status::ready);
    EXPECT_EQ(future.get(), unableToTranslate);
}

TEST(TranslationPlatformFactoryClientsTest, TranslationsCompleteOnTheMainExecutor) {
    FakeClock clock;
    ManualExecutor main(clock);
    // This stub calls the completion before it returns, so any delay in the answer below comes
    // from the factory's clients and not from the transport.
    const HTTPDataClient http{.boundedData = [](const HTTPRequest& request, std::int64_t, const CancellationToken&,
                                                HTTPDataClient::Completion completion) {
        const std::string body = R"([[["hello"]],null,"es"])";
        completion(HTTPDataResponse{{body.begin(), body.end()}, {.url = request.url, .statusCode = 200}});
    }};
    BackendModule languageRecognition(LanguageBackendModule::description, {KESTROVANE_BACKEND_MODULES_DIR});
    const auto clients =
        TranslationPlatformFactory("https://translate.example").liveClients(http, main, languageRecognition);
    std::optional<TranslationCommandState> answer;
    clients.translator.translate(query("hola"), {}, [&](TranslationCommandState state) { answer = std::move(state); });
    // The transport has already answered, yet the callback has not run: the state is posted to the
    // main executor and delivered only when that runs.
    EXPECT_EQ(answer, std::nullopt);
    main.runUntilIdle();
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(answer->is<TranslationCommandState::Translated>());
    // Detection returns its value directly, so the executor need not run again.
    EXPECT_EQ(clients.sourceLanguage.detect("bonjour", "en"), "fr");
}

} // namespace
} // namespace kestrovane
