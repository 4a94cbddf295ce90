/*
 * Runs weather lookups and lets equal queries share one run. The first fetch for a query creates a
 * Lookup, and later ones only join its waiters and completions. The Lookup finds the place, asks
 * MET Norway and then, if need be, Open-Meteo, and ends in done_, which takes the request out of
 * inFlight_ and answers everyone attached. Its steps run on the main thread, with only decoding on
 * the worker pool, and the pending callbacks keep it alive through shared_from_this.
 */
#include "WeatherFeature/WeatherLookupService.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Async/WorkerPool.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/Json/JsonDecoding.hpp"
#include "KestrovaneShared/Time/Clock.hpp"
#include "WeatherFeature/WeatherForecastReading.hpp"
#include "WeatherFeature/WeatherLocationProvider.hpp"
#include "WeatherFeature/WeatherLookupError.hpp"
#include "WeatherFeature/WeatherQueryParser.hpp"

#include <variant>

namespace kestrovane {
namespace {

constexpr std::string_view unavailableMessage = "Weather unavailable";
constexpr std::string_view currentLocationName = "Current Location";

using Failure = std::variant<WeatherLookupError, HTTPDataError, JsonDecodingError, LocationFailure>;
// Failure is itself a variant, so a reader of an Outcome first asks for Failure as a whole and
// takes the value only when there is none.
template <typename Value> using Outcome = std::variant<Value, Failure>;

struct Coordinates {
    double latitude = 0;
    double longitude = 0;
};

// Only transfer and location errors have a cancelled kind; a lookup or decoding error always gives
// false.
bool isCancellation(const Failure& failure) {
    if (const auto* transfer = std::get_if<HTTPDataError>(&failure)) {
        return transfer->kind() == HTTPDataError::Kind::cancelled;
    }
    const auto* location = std::get_if<LocationFailure>(&failure);
    return location != nullptr && location->kind == LocationFailure::Kind::cancelled;
}

// The failure's own text, for the log.
std::string description(const Failure& failure) {
    return std::visit(
        [](const auto& error) -> std::string {
            // LocationFailure is a plain struct with its own text; the other three alternatives
            // offer what().
            if constexpr (std::is_same_v<std::decay_t<decltype(error)>, LocationFailure>) {
                return error.description;
            } else {
                return error.what();
            }
        },
        failure);
}

// What the card says for a failure.
std::string message(const Failure& failure, const Logger& logger) {
    if (const auto* location = std::get_if<LocationFailure>(&failure)) {
        // The location service's own error text is kept for the log, and the card gets the general
        // message. fail() filters cancellations out before it calls this.
        switch (location->kind) {
        case LocationFailure::Kind::unknown:
            return "Location unavailable";
        case LocationFailure::Kind::denied:
            return "Location access denied";
        case LocationFailure::Kind::failed:
        case LocationFailure::Kind::cancelled:
            return std::string(unavailableMessage);
        }
    }
    if (const auto* lookup = std::get_if<WeatherLookupError>(&failure)) {
        return lookup->what();
    }
    if (const auto* decoding = std::get_if<JsonDecodingError>(&failure)) {
        logger.error(std::string("Weather decoding failed: ") + decoding->what());
    }
    return std::string(unavailableMessage);
}

} // namespace

// One running lookup and the callers attached to it. The id tells it from a later request for the
// same query: if request 6 is cancelled and request 9 takes its place in the map, whatever still
// arrives for 6 must leave 9 alone.
struct WeatherLookupService::InFlightRequest {
    std::uint64_t id = 0;
    // Separate from the callers' tokens, so that one caller who cancels does not stop the run for
    // the others.
    CancellationToken token;
    // Callers still waiting; the run is cancelled when the last of them cancels.
    std::unordered_set<std::uint64_t> waiters;
    // Everyone who asked, cancelled callers included, receives the final state.
    std::shared_ptr<std::vector<WeatherLookupClient::FetchCompletion>> completions;
};

// One full lookup. Each step continues on the main thread and finds the service
// again through a weak reference; once the service is gone the lookup ends as
// "Weather unavailable".
class WeatherLookupService::Lookup : public std::enable_shared_from_this<Lookup> {
public:
    using Done = OnceCallable<void(WeatherLookupState)>;

    // The executor and the pool are held by plain reference, apart from the weak service, because
    // steps still run after the service is gone. Both must therefore outlive every Lookup.
    Lookup(WeakReference<WeatherLookupService> service, MainExecutor& main, WorkerPool& workers, WeatherQuery query,
           CancellationToken token, Done done)
        : service_(std::move(service)), main_(main), workers_(workers), query_(std::move(query)),
          token_(std::move(token)), done_(std::move(done)) {}

    // Posted, not run at once, so that the first step starts from the executor and not in the
    // middle of fetch. shared_from_this needs a shared_ptr owner, so this cannot move into the
    // constructor.
    void start() {
        main_.post([self = shared_from_this()] { self->resolvePlace(); });
    }

private:
    void resolvePlace() {
        auto* service = service_.get();
        if (service == nullptr) {
            return done_(WeatherLookupFailed{std::string(unavailableMessage)});
        }
        service->logger_.info("Weather lookup started for " + query_.displayLocation);
        // A query without a place name means the current position. The run's token goes along, so
        // cancelling the run also ends its wait for a fix.
        if (!query_.requestedLocation) {
            resolvedName_ = currentLocationName;
            service->locationProvider().currentLocation(token_,
                                                        [self = shared_from_this()](const LocationResult& result) {
                                                            if (const auto* fix = std::get_if<LocationFix>(&result)) {
                                                                return self->forecast({fix->latitude, fix->longitude});
                                                            }
                                                            self->fail(std::get<LocationFailure>(result));
                                                        });
            return;
        }
        requestJSON<OpenMeteoGeocodingResponse>(
            WeatherRequests::geocodingURL(service->dependencies_.endpoints, *query_.requestedLocation), std::nullopt,
            decodeOpenMeteoGeocoding, [self = shared_from_this()](Outcome<OpenMeteoGeocodingResponse> outcome) {
                if (const auto* failure = std::get_if<Failure>(&outcome)) {
                    return self->fail(*failure);
                }
                const auto& results = std::get<OpenMeteoGeocodingResponse>(outcome).results;
                // No match is a normal answer, not an error: it gets its own message and skips the
                // error log in fail(). Otherwise the first match is taken.
                if (!results || results->empty()) {
                    return self->done_(WeatherLookupFailed{"Location not found"});
                }
                const auto& place = results->front();
                self->resolvedName_ = place.displayName();
                self->forecast({place.latitude, place.longitude});
            });
    }

    // MET Norway first; after any failure of it, Open-Meteo.
    void forecast(Coordinates place) {
        auto* service = service_.get();
        if (service == nullptr) {
            return done_(WeatherLookupFailed{std::string(unavailableMessage)});
        }
        requestJSON<MetNoForecastResponse>(
            WeatherRequests::metNorwayURL(service->dependencies_.endpoints, place.latitude, place.longitude),
            service->dependencies_.userAgent, decodeMetNoForecast,
            [self = shared_from_this(), place](Outcome<MetNoForecastResponse> outcome) {
                // Looked up again, not captured, because the service may have gone while the
                // request was under way.
                auto* service = self->service_.get();
                if (service == nullptr) {
                    return self->done_(WeatherLookupFailed{std::string(unavailableMessage)});
                }
                std::optional<Failure> failure;
                if (const auto* failed = std::get_if<Failure>(&outcome)) {
                    failure = *failed;
                } else {
                    // A decoded answer can still be unusable, with no time series or an
                    // overflowing wind speed. Catching that here puts it on the same path as a
                    // failed request, so both lead to Open-Meteo.
                    try {
                        return self->loaded(WeatherForecastReading::metNorway(std::get<MetNoForecastResponse>(outcome),
                                                                              service->dependencies_.clock.wallNow(),
                                                                              place.latitude, place.longitude));
                    } catch (const WeatherLookupError& error) {
                        failure = error;
                    }
                }
                // A cancelled MET Norway request comes this way too. The Open-Meteo request
                // carries the same token, and if it ends as cancelled, fail() reports the
                // cancellation.
                service->logger_.error("MET weather lookup failed: " + description(*failure));
                self->openMeteoForecast(place);
            });
    }

    void openMeteoForecast(Coordinates place) {
        // Not checked for null, as the one caller has found the service in the same main-thread
        // turn; a new caller has to do the same first.
        auto* service = service_.get();
        requestJSON<OpenMeteoForecastResponse>(
            WeatherRequests::forecastURL(service->dependencies_.endpoints, place.latitude, place.longitude),
            std::nullopt, decodeOpenMeteoForecast,
            [self = shared_from_this()](Outcome<OpenMeteoForecastResponse> outcome) {
                if (const auto* failure = std::get_if<Failure>(&outcome)) {
                    return self->fail(*failure);
                }
                self->loaded(WeatherForecastReading::openMeteo(std::get<OpenMeteoForecastResponse>(outcome)));
            });
    }

    // Turns the numbers into the card's texts and ends the lookup as a success. The service is
    // needed here for its formatter, so without it even a good reading ends as unavailable.
    void loaded(const CurrentWeatherSnapshot& weather) {
        auto* service = service_.get();
        if (service == nullptr) {
            return done_(WeatherLookupFailed{std::string(unavailableMessage)});
        }
        service->logger_.info("Weather lookup loaded for " + resolvedName_);
        const auto& formatter = service->dependencies_.formatter;
        // Keeps a missing reading missing, so the card gets no text for it instead of an invented
        // number.
        const auto temperature = [&formatter](const std::optional<double>& value) {
            return value ? std::optional(formatter.temperatureText(*value)) : std::nullopt;
        };
        done_(WeatherSnapshot{
            .locationName = resolvedName_,
            .condition = weather.condition,
            .temperature = formatter.temperatureText(weather.temperature),
            .highTemperature = temperature(weather.highTemperature),
            .lowTemperature = temperature(weather.lowTemperature),
            .feelsLike = temperature(weather.apparentTemperature),
            .humidity = weather.relativeHumidity ? formatter.humidityText(*weather.relativeHumidity) : std::nullopt,
            .wind = WeatherMeasurementFormatter::windText(weather.windSpeed),
            .isDay = weather.isDay,
            .state = WeatherSnapshotAvailable{},
        });
    }

    // Ends the lookup with a failed state. Cancellation is tested before the service, because the
    // service's destructor cancels its runs: they then still report a cancellation, not "Weather
    // unavailable". It is also not logged as an error.
    void fail(const Failure& failure) {
        if (isCancellation(failure)) {
            return done_(WeatherLookupFailed{"Weather lookup cancelled"});
        }
        auto* service = service_.get();
        if (service == nullptr) {
            return done_(WeatherLookupFailed{std::string(unavailableMessage)});
        }
        service->logger_.error("Weather lookup failed for " + query_.displayLocation + ": " + description(failure));
        done_(WeatherLookupFailed{message(failure, service->logger_)});
    }

    // One GET with a 4-second time-out and a 1 MiB limit; any status outside
    // 200 to 299 fails, and the body is decoded on the worker pool.
    template <typename Response>
    void requestJSON(const std::optional<std::string>& url, const std::optional<std::string>& userAgent,
                     Response (*decode)(const std::vector<std::uint8_t>&),
                     std::function<void(Outcome<Response>)> next) {
        auto* service = service_.get();
        // This failure reaches `next` within the same call, without a request or a post. For MET
        // Norway that means the step to Open-Meteo follows at once.
        if (!url) {
            return next(Failure(WeatherLookupError(WeatherLookupError::Kind::invalidURL)));
        }
        HTTPRequest request{.url = *url, .timeout = requestTimeout};
        if (userAgent) {
            request.headers.emplace_back("User-Agent", *userAgent);
        }
        // The service must still exist when this is reached; each caller uses it just before, in
        // the same main-thread turn.
        service->dependencies_.http.data(
            request, responseByteLimit, token_,
            [self = shared_from_this(), decode, next = std::move(next)](HTTPDataResult result) {
                // Held by shared pointer so that the closures for the main thread and the worker
                // pass the answer on without copying a body of up to 1 MiB.
                auto shared = std::make_shared<HTTPDataResult>(std::move(result));
                self->main_.post([self, decode, next, shared] {
                    if (const auto* error = std::get_if<HTTPDataError>(shared.get())) {
                        return next(Failure(*error));
                    }
                    const auto& response = std::get<HTTPDataResponse>(*shared);
                    // Checked before any decoding: a 204 goes on to the decoder, while a 304 or
                    // 404 ends as requestFailed.
                    if (response.response.statusCode < 200 || response.response.statusCode > 299) {
                        return next(Failure(WeatherLookupError(WeatherLookupError::Kind::requestFailed)));
                    }
                    self->workers_.submit([self, decode, next, shared] {
                        // Starts as a failure and is overwritten by the reading or the decoding
                        // error. Only JsonDecodingError is caught, so a decode function has to
                        // report its errors as that type.
                        auto outcome = std::make_shared<Outcome<Response>>(
                            Failure(WeatherLookupError(WeatherLookupError::Kind::requestFailed)));
                        try {
                            *outcome = decode(std::get<HTTPDataResponse>(*shared).body);
                        } catch (const JsonDecodingError& error) {
                            *outcome = Failure(error);
                        }
                        // Back to the main thread, as `next` reaches the service and the callers'
                        // completions. The outcome can be moved out because nothing else reads it
                        // afterwards.
                        self->main_.post([next, outcome] { next(std::move(*outcome)); });
                    });
                });
            });
    }

    WeakReference<WeatherLookupService> service_;
    MainExecutor& main_;
    WorkerPool& workers_;
    WeatherQuery query_;
    // Shares the run's cancellation and goes with the location wait and each HTTP request, so one
    // cancel reaches whichever step is active.
    CancellationToken token_;
    // Must be called exactly once on every path, as it alone answers the waiting callers and
    // removes the finished request.
    Done done_;
    // Set in resolvePlace before forecast() is called, either to the fixed current-location name
    // or to the geocoded place; loaded() shows it instead of the typed text.
    std::string resolvedName_;
};

WeatherLookupService::WeatherLookupService(WeatherLookupServiceDependencies dependencies)
    : dependencies_(std::move(dependencies)) {}

// Cancels the runs without waiting for them. Each Lookup is held by its own pending callbacks and
// shares the completion list, so it can still answer its callers after the map is gone.
WeatherLookupService::~WeatherLookupService() {
    for (const auto& [query, request] : inFlight_) {
        request.token.cancel();
    }
}

// Attaches the caller to the run for an equal query, or creates that run. Waiter and request
// numbers come from one counter: with it at 5, a first caller is waiter 5 of request 6, and a
// second caller for the same query is waiter 7 of request 6.
void WeatherLookupService::fetch(const WeatherQuery& query, const CancellationToken& token,
                                 WeatherLookupClient::FetchCompletion completion) {
    const auto waiterID = nextID_++;
    auto entry = inFlight_.find(query);
    std::shared_ptr<Lookup> lookup;
    if (entry == inFlight_.end()) {
        InFlightRequest request{.id = nextID_++,
                                .token = CancellationToken(),
                                .waiters = {},
                                .completions = std::make_shared<std::vector<WeatherLookupClient::FetchCompletion>>()};
        lookup = std::make_shared<Lookup>(weakFactory_.reference(), dependencies_.main, dependencies_.workers, query,
                                          request.token,
                                          [service = weakFactory_.reference(), query, requestID = request.id,
                                           completions = request.completions](const WeatherLookupState& state) {
                                              // The request leaves the map before the completions
                                              // are called. A completion that fetches the same
                                              // query again then starts a new run; otherwise it
                                              // would join the finished one and add to the very
                                              // list being walked.
                                              if (auto* owner = service.get()) {
                                                  owner->finish(query, requestID);
                                              }
                                              // Outside the check for the service, so callers get
                                              // their state even when the service is gone.
                                              for (auto& waiting : *completions) {
                                                  waiting(state);
                                              }
                                          });
        entry = inFlight_.emplace(query, std::move(request)).first;
    }
    entry->second.waiters.insert(waiterID);
    entry->second.completions->push_back(std::move(completion));
    // Carries the request's number as well as the waiter's, so a token cancelled long after the
    // answer cannot touch a newer run for the same query.
    token.onCancel(
        [&main = dependencies_.main, cancel = weakFactory_.bind(&WeatherLookupService::cancelWaiter, waiterID,
                                                                entry->second.id, query)] { main.post(cancel); });
    // Set only for a new run, which starts once its first waiter and completion are attached.
    if (lookup) {
        lookup->start();
    }
}

// Takes one caller off a run and stops the run when nobody is left: with two callers, the first
// cancel only removes a waiter, the second cancels the token. The completion is not called here;
// it stays in the shared list and gets the final state.
void WeatherLookupService::cancelWaiter(std::uint64_t waiterID, std::uint64_t requestID, const WeatherQuery& query) {
    const auto entry = inFlight_.find(query);
    if (entry == inFlight_.end() || entry->second.id != requestID) {
        return;
    }
    entry->second.waiters.erase(waiterID);
    if (entry->second.waiters.empty()) {
        entry->second.token.cancel();
        // Removed at once, not when the run ends, so that a new fetch for this query starts afresh
        // instead of joining a cancelled run.
        inFlight_.erase(entry);
    }
}

// A cancelled run has already been taken out, and a newer one may stand under the same query;
// comparing the numbers keeps that one in place.
void WeatherLookupService::finish(const WeatherQuery& query, std::uint64_t requestID) {
    if (const auto entry = inFlight_.find(query); entry != inFlight_.end() && entry->second.id == requestID) {
        inFlight_.erase(entry);
    }
}

// Built on first use, so lookups that name a place never create a location provider.
WeatherLocationProvider& WeatherLookupService::locationProvider() {
    if (!locationProvider_) {
        locationProvider_ = dependencies_.makeLocationProvider();
    }
    return *locationProvider_;
}

// The fetch function owns a share of the service, so the service lives at least as long as a copy
// of that function does. The other two functions hold no state and work without it.
WeatherLookupClient weatherLookupClient(std::shared_ptr<WeatherLookupService> service) {
    return {
        .request = [](std::string_view text) { return WeatherQueryParser::query(text); },
        .snapshot = weatherSnapshot,
        .fetch =
            [service = std::move(service)](const WeatherQuery& query, CancellationToken token,
                                           WeatherLookupClient::FetchCompletion completion) {
                service->fetch(query, token, std::move(completion));
            },
    };
}

} // namespace kestrovane
