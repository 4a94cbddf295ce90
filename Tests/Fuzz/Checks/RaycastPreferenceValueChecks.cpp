#include "FuzzChecks.hpp"

#include "StoreFeature/Import/RaycastImportMetadataFiles.hpp"

namespace kestrovane::fuzz {

void checkRaycastPreferenceValues(Input input) {
    const auto values = decodedPreferenceValues(text(input));
    if (!values) {
        return; // not a map of texts: refused as a whole
    }
    require(decodedPreferenceValues(encodedPreferenceValues(*values)) == values,
            "preference values written and read again are the same");
}

} // namespace kestrovane::fuzz
