#pragma once

#include "StoreFeature/JavaScript/GenericJSSnapshot.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// Writes the JSON copies a JavaScript command's request carries in its context,
// so the runtime can answer the request later without asking the host again, and
// reads the item back. A copy that cannot be written is left out.
struct GenericJSRuntimeRequestFactory {
    using Context = std::map<std::string, std::string>;

    // The runtime id every request built for JavaScript commands is addressed to.
    std::string runtimeID{};

    // The item kind of those requests.
    static constexpr const char* itemKind = "generic-js";

    // {"jsSnapshot": the snapshot}, or empty when it cannot be written.
    [[nodiscard]] static Context snapshotContext(const GenericJSSnapshot& snapshot);
    // {"jsActions": the actions}, or empty when they cannot be written.
    [[nodiscard]] static Context actionsContext(const std::vector<GenericJSAction>& actions);
    // The item kept under "jsItem"; none when it is missing or unreadable.
    [[nodiscard]] static std::optional<GenericJSItem> item(const Context& context);

    bool operator==(const GenericJSRuntimeRequestFactory&) const = default;
};

} // namespace kestrovane
