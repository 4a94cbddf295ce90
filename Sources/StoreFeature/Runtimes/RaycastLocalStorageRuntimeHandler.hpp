#pragma once

#include "KestrovaneCommandKit/CommandRequests.hpp"
#include "StoreFeature/ExtensionRuntimeResult.hpp"
#include "StoreFeature/Runtimes/RaycastStaticEffectRunner.hpp"

#include <memory>
#include <string>
#include <utility>
#include <variant>

namespace kestrovane {

class StoreExtensionStorageRepository;

// Runs the seven LocalStorage kinds of static commands on the import named by
// the request's "importID" ("unknown" when there is none): set, remove, clear,
// and copy, paste, show or open a stored value. The target is the payload's
// JSON text ({"key", "value"}). Every outcome is a result; failures carry the
// failure phase. Keeps no state.
struct RaycastLocalStorageRuntimeHandler {
    using Completion = RaycastStaticEffectRunner::Completion;
    using StoredValue = std::variant<std::pair<std::string, std::string>, ExtensionRuntimeResult>;

    std::shared_ptr<const StoreExtensionStorageRepository> localStorageRepository;
    // Pasting and opening stored values.
    RaycastStaticEffectRunner effects;

    [[nodiscard]] static bool handles(const std::string& kind);
    void run(const std::string& kind, const std::string& target, const ExtensionRuntimeRequest& request,
             Completion completion) const;
    // The payload's key and its stored value, or the failure to answer.
    [[nodiscard]] StoredValue storedValue(const std::string& target, const ExtensionRuntimeRequest& request) const;
};

} // namespace kestrovane
