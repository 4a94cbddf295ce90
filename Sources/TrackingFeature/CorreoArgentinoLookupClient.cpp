/*
 * Looks up a parcel at Correo Argentino by posting a web form and parsing the page that comes
 * back, and turns the result into display values. A fetch starts on a worker, which creates a
 * Lookup; that chooses the national or the international form by the number's shape, posts it and
 * hands on a result or a message. The outcome then goes to the main executor, where the completion
 * runs. trackingSnapshot works apart from this, mapping a query and the state known so far to
 * texts without any request.
 */
#include "TrackingFeature/CorreoArgentinoLookupClient.hpp"

#include "KestrovaneShared/Addresses/WebURL.hpp"
#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Async/WorkerPool.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/Text/LossyUTF8.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "TrackingFeature/CorreoArgentinoTrackingParser.hpp"
#include "TrackingFeature/TrackingLookupError.hpp"
#include "TrackingFeature/TrackingNumberParser.hpp"

#include <cstdlib>
#include <memory>
#include <utility>
#include <variant>

namespace kestrovane {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view providerName = "Correo Argentino";
constexpr std::string_view formPath = "/sites/all/modules/custom/ca_forms/api/wsFacade.php";
// While this variable is set, its value stands in for the page of either form and no request is
// sent.
constexpr std::string_view mockVariable = "KESTROVANE_TRACKING_MOCK_HTML";
// 2 MiB, 2 * 1024 * 1024 bytes.
constexpr std::int64_t responseByteLimit = 2'097'152;
constexpr auto requestTimeout = std::chrono::milliseconds(60s);

using FormFields = std::vector<std::pair<std::string, std::string>>;

// Keeps only the message, so failures of the transport, the parser and the checks here travel
// alike. It is a type of its own because a plain string in PageOutcome is the page.
struct LookupFailure {
    std::string message;
};
using PageOutcome = std::variant<std::string, LookupFailure>;
using LookupOutcome = std::variant<TrackingLookupResult, LookupFailure>;

// The text is copied into the result before the temporary error that owns it goes away.
LookupFailure failure(TrackingLookupError::Kind kind) {
    return {TrackingLookupError(kind).what()};
}

// Names and values are encoded separately, which leaves the joining "=" and "&" literal: action
// "oidn" and id "AB1" give "action=oidn&id=AB1". The separator is skipped while body is still
// empty, so none leads.
std::vector<std::uint8_t> formBody(const FormFields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        body += body.empty() ? "" : "&";
        body += percentEncoded(name) + "=" + percentEncoded(value);
    }
    return {body.begin(), body.end()};
}

// Runs one lookup; every step after a network answer runs on the transport's
// thread, and `done` is called exactly once.
class Lookup : public std::enable_shared_from_this<Lookup> {
public:
    Lookup(const CorreoArgentinoLookupDependencies& dependencies, CancellationToken token,
           OnceCallable<void(LookupOutcome)> done)
        : dependencies_(dependencies), token_(std::move(token)), done_(std::move(done)) {}

    // Chooses the form. Nine digits and a final "AR" go to the national form first, any other
    // international number to the international form, and nine digits alone to the national form;
    // the rest fails without a request. The object must already be owned by a shared_ptr, because
    // the callbacks take shared_from_this.
    void start(const std::string& trackingNumber) {
        const auto number = TrackingNumberParser::normalizedTrackingNumber(trackingNumber);
        const auto digits = TrackingNumberParser::digits(number);
        const bool nineDigits = text::graphemeCount(digits) == 9;
        const bool international = TrackingNumberParser::isInternationalTrackingNumber(number);
        if (number.ends_with("AR") && nineDigits) {
            postNational(number, digits, [self = shared_from_this(), number, international](LookupOutcome outcome) {
                const auto* result = std::get_if<TrackingLookupResult>(&outcome);
                // Only a clean "not found" for a number that is also international is worth a
                // second request; a failure or a found parcel is final.
                if (result == nullptr || result->status != TrackingStatus::notFound || !international) {
                    return self->done_(std::move(outcome));
                }
                // The national answer is copied into the callback because outcome ends with this
                // call. It is the fallback: if the second request fails, the caller still gets
                // "not found" instead of an error.
                self->postInternational(number, [self, national = *result](LookupOutcome retried) {
                    self->done_(std::holds_alternative<TrackingLookupResult>(retried) ? std::move(retried)
                                                                                      : LookupOutcome(national));
                });
            });
        } else if (international) {
            postInternational(number, std::move(done_));
        } else if (nineDigits) {
            postNational(number, digits, std::move(done_));
        } else {
            done_(failure(TrackingLookupError::Kind::invalidTrackingNumber));
        }
    }

private:
    using Done = OnceCallable<void(LookupOutcome)>;

    // The form gets the digits and the letters as separate fields, while the page is parsed under
    // the joined number: prefix "AB" and digits "123456789" give "AB-123456789-AR".
    void postNational(const std::string& number, const std::string& digits, Done done) {
        const auto prefix = TrackingNumberParser::letterPrefix(number);
        postForm({{"action", "ondnc"}, {"id", digits}, {"producto", prefix}, {"pais", "AR"}}, "/formularios/ondnc",
                 parsedUnder(prefix + "-" + digits + "-AR", std::move(done)));
    }

    void postInternational(const std::string& number, Done done) {
        postForm({{"action", "oidn"}, {"id", number}}, "/formularios/oidn", parsedUnder(number, std::move(done)));
    }

    // Wraps done so that it accepts a page instead of a result: a failure passes through unparsed,
    // a page is parsed under the given number. The captured self keeps the Lookup alive until the
    // page arrives.
    OnceCallable<void(PageOutcome)> parsedUnder(std::string trackingNumber, Done done) {
        return [self = shared_from_this(), trackingNumber = std::move(trackingNumber),
                done = std::move(done)](PageOutcome page) mutable {
            if (auto* failed = std::get_if<LookupFailure>(&page)) {
                return done(std::move(*failed));
            }
            try {
                // parse runs before done is entered, so if it throws, done is still unused and can
                // take the failure in the handler below.
                done(CorreoArgentinoTrackingParser::parse(std::get<std::string>(page), trackingNumber,
                                                          self->dependencies_.clock.wallNow()));
            } catch (const TrackingLookupError& error) {
                done(LookupFailure{error.what()});
            }
        };
    }

    void postForm(const FormFields& fields, std::string_view pagePath, OnceCallable<void(PageOutcome)> done) {
        // Comes before the address check, so a page from the environment works whatever formOrigin
        // holds. The callback then runs at once, on the calling thread.
        if (auto mock = dependencies_.environment(mockVariable)) {
            return done(std::move(*mock));
        }
        const auto& origin = dependencies_.formOrigin;
        // Parsed only to check it; the request sends the joined string. An origin without a scheme
        // or host ends here, before the network is used.
        const auto formURL = WebURL::parsed(origin + std::string(formPath));
        if (!formURL || formURL->scheme.empty() || formURL->host.empty()) {
            return done(failure(TrackingLookupError::Kind::invalidURL));
        }
        // The address, Origin and Referer are all built from the same origin, in keeping with the
        // "same-origin" that Sec-Fetch-Site states.
        HTTPRequest request{
            .url = origin + std::string(formPath),
            .method = "POST",
            .headers = {{"Accept", "text/html, */*; q=0.01"},
                        {"Content-Type", "application/x-www-form-urlencoded; charset=UTF-8"},
                        {"Origin", origin},
                        {"Referer", origin + std::string(pagePath)},
                        {"Sec-Fetch-Dest", "empty"},
                        {"Sec-Fetch-Mode", "cors"},
                        {"Sec-Fetch-Site", "same-origin"},
                        {"X-Requested-With", "XMLHttpRequest"},
                        {"User-Agent", "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/537.36 (KHTML, "
                                       "like Gecko) Kestrovane/1.0 Safari/537.36"}},
            .body = formBody(fields),
            .timeout = requestTimeout,
        };
        // This callback does not capture the Lookup itself; the one inside done does.
        dependencies_.http.data(request, responseByteLimit, token_,
                                [done = std::move(done)](HTTPDataResult result) mutable {
                                    // A transport error keeps its own message, while a status
                                    // outside 200 to 299, such as 404, becomes the general network
                                    // error.
                                    if (auto* error = std::get_if<HTTPDataError>(&result)) {
                                        return done(LookupFailure{error->what()});
                                    }
                                    const auto& response = std::get<HTTPDataResponse>(result);
                                    if (response.response.statusCode < 200 || response.response.statusCode > 299) {
                                        return done(failure(TrackingLookupError::Kind::networkError));
                                    }
                                    std::string body(response.body.begin(), response.body.end());
                                    // The body is raw bytes up to here; the parser is given text
                                    // only once it is known to be UTF-8.
                                    if (!isValidUTF8(body)) {
                                        return done(failure(TrackingLookupError::Kind::invalidResponse));
                                    }
                                    done(std::move(body));
                                });
    }

    CorreoArgentinoLookupDependencies dependencies_;
    // Goes with every form request, so one token covers both the national post and its
    // international retry.
    CancellationToken token_;
    // Moved out by start when a single request settles the lookup. The retry path leaves it here,
    // because either of two callbacks may have to call it.
    Done done_;
};

} // namespace

// The reader looks the variable up on each call, not once when it is made. getenv needs a
// terminated name, hence the temporary string, and the value is copied because later changes to
// the environment may overwrite it. A variable set to nothing gives an empty string, not nullopt.
EnvironmentReader processEnvironmentReader() {
    return [](std::string_view name) -> std::optional<std::string> {
        if (const char* value = std::getenv(std::string(name).c_str())) {
            return std::string(value);
        }
        return std::nullopt;
    };
}

// Starts from the loading snapshot and changes only what the state calls for. Loading and failed
// snapshots also carry the status notFound, so it is the state field that tells them from a lookup
// that found nothing.
TrackingSnapshot trackingSnapshot(const TrackingQuery& query, const std::optional<TrackingLookupState>& state) {
    TrackingSnapshot snapshot{.trackingNumber = query.displayTrackingNumber,
                              .providerName = std::string(providerName),
                              .status = TrackingStatus::notFound,
                              .statusText = "Buscando...",
                              .latestStatus = std::nullopt,
                              .events = {},
                              .trackedAt = std::nullopt,
                              .state = TrackingSnapshotLoading{}};
    if (!state) {
        return snapshot;
    }
    if (const auto* failed = std::get_if<TrackingLookupFailed>(&*state)) {
        snapshot.statusText = "No disponible";
        snapshot.state = TrackingSnapshotFailed{failed->message};
    } else if (const auto* result = std::get_if<TrackingLookupResult>(&*state)) {
        snapshot.trackingNumber = result->trackingNumber;
        snapshot.status = result->status;
        snapshot.statusText = result->status == TrackingStatus::found ? "Activo" : "Sin resultados";
        // front() needs a non-empty list. Taking it as the latest status relies on the events
        // being ordered newest first.
        if (!result->events.empty()) {
            snapshot.latestStatus = result->events.front().status;
        }
        snapshot.events = result->events;
        snapshot.trackedAt = result->trackedAt;
        snapshot.state = TrackingSnapshotAvailable{};
    }
    return snapshot;
}

TrackingLookupClient correoArgentinoLookupClient(CorreoArgentinoLookupDependencies dependencies) {
    // One const copy is shared by the client and its running jobs, so a job can finish after the
    // client is gone.
    auto shared = std::make_shared<const CorreoArgentinoLookupDependencies>(std::move(dependencies));
    return {
        .request = [](std::string_view text) { return TrackingNumberParser::request(text); },
        .requestForTrackingNumber =
            [](std::string_view text) { return TrackingNumberParser::requestForTrackingNumber(text); },
        .snapshotForQuery = [](std::string_view text,
                               const std::optional<TrackingLookupState>& state) -> std::optional<TrackingItemSnapshot> {
            auto query = TrackingNumberParser::request(text);
            if (!query) {
                return std::nullopt;
            }
            // Built before the return statement: braces are evaluated left to right, so inside
            // them the query would already have been moved from when the snapshot read it.
            auto tracking = trackingSnapshot(*query, state);
            return TrackingItemSnapshot{std::move(*query), std::move(tracking)};
        },
        .snapshotForPackage = [](const SavedTrackingPackage& package, const std::optional<TrackingLookupState>& state)
            -> std::optional<TrackingItemSnapshot> {
            // The saved number is parsed anew each time; one that the parser does not accept gives
            // no snapshot.
            const auto query = TrackingNumberParser::requestForTrackingNumber(package.trackingNumber);
            if (!query) {
                return std::nullopt;
            }
            return TrackingItemSnapshot{package, trackingSnapshot(*query, state)};
        },
        .fetch =
            [shared](const TrackingQuery& query, CancellationToken token,
                     TrackingLookupClient::FetchCompletion completion) {
                // The number is copied into the job because query is a reference that may be gone
                // by the time a worker runs it.
                shared->workers.submit([shared, trackingNumber = query.trackingNumber, token = std::move(token),
                                        completion = std::move(completion)]() mutable {
                    auto lookup = std::make_shared<Lookup>(
                        *shared, std::move(token),
                        [shared, completion = std::move(completion)](LookupOutcome outcome) mutable {
                            TrackingLookupState state =
                                std::holds_alternative<TrackingLookupResult>(outcome)
                                    ? TrackingLookupState(std::get<TrackingLookupResult>(std::move(outcome)))
                                    : TrackingLookupState(
                                          TrackingLookupFailed{std::get<LookupFailure>(outcome).message});
                            // Posting brings every outcome to the same place. Without it the
                            // completion would run on the transport's thread after an answer, or
                            // on the worker when the number is invalid.
                            shared->main.post([completion = std::move(completion), state = std::move(state)]() mutable {
                                completion(state);
                            });
                        });
                    // The local pointer ends with this job; from then on the callbacks of a
                    // pending request own the Lookup.
                    lookup->start(trackingNumber);
                });
            },
    };
}

} // namespace kestrovane
