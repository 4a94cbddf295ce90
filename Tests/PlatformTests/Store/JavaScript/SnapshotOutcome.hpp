#pragma once

#include "KestrovaneShared/Async/AsyncResult.hpp"
#include "StoreFeature/JavaScript/GenericJSSnapshot.hpp"

#include <optional>
#include <string>

namespace kestrovane::test {

// What a request to the JavaScript host answered, once it has.
using SnapshotOutcome = std::optional<AsyncResult<GenericJSSnapshot>>;

// The snapshot's message or the failure's, for expectations on either.
inline std::string outcomeText(const SnapshotOutcome& outcome) {
    if (!outcome) {
        return "(no outcome)";
    }
    return outcome->failed() ? outcome->failure().message() : outcome->value().message.value_or("");
}

} // namespace kestrovane::test
