#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "WeatherFeature/WeatherValues.hpp"

#include <functional>
#include <optional>
#include <string_view>

namespace kestrovane {

// How the weather feature reaches its lookup service. `request` and `snapshot` are
// pure and answer at once on the main thread; `fetch` calls its completion exactly
// once on the main thread, with a failed state for every error, cancellation included.
struct WeatherLookupClient {
    using FetchCompletion = OnceCallable<void(WeatherLookupState)>;
    using Fetch = std::function<void(const WeatherQuery& query, CancellationToken token, FetchCompletion completion)>;

    std::function<std::optional<WeatherQuery>(std::string_view text)> request;
    std::function<std::optional<WeatherSnapshot>(std::string_view text, const std::optional<WeatherLookupState>& state)>
        snapshot;
    Fetch fetch;
};

// What the card shows for the text's weather query in a lookup state: the loaded
// snapshot, else a placeholder ("Loading" or "Unavailable", "--") under the typed
// place. None when the text is no weather query.
[[nodiscard]] std::optional<WeatherSnapshot> weatherSnapshot(std::string_view text,
                                                             const std::optional<WeatherLookupState>& state);

} // namespace kestrovane
