/*
 * Carries snapshots and actions as JSON text in a string map and turns a stored item back into its
 * struct, leaving the conversion itself to the read and write functions of GenericJSSnapshot.
 */
#include "StoreFeature/JavaScript/GenericJSRuntimeRequestFactory.hpp"

namespace kestrovane {

GenericJSRuntimeRequestFactory::Context
GenericJSRuntimeRequestFactory::snapshotContext(const GenericJSSnapshot& snapshot) {
    if (auto written = writeGenericJSSnapshot(snapshot)) {
        return {{"jsSnapshot", std::move(*written)}};
    }
    // The key stays absent instead of holding an empty text.
    return {};
}

GenericJSRuntimeRequestFactory::Context
GenericJSRuntimeRequestFactory::actionsContext(const std::vector<GenericJSAction>& actions) {
    if (auto written = writeGenericJSActions(actions)) {
        return {{"jsActions", std::move(*written)}};
    }
    return {};
}

std::optional<GenericJSItem> GenericJSRuntimeRequestFactory::item(const Context& context) {
    const auto found = context.find("jsItem");
    if (found == context.end()) {
        return std::nullopt;
    }
    return readGenericJSItem(found->second);
}

} // namespace kestrovane
