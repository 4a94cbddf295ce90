/*
 * Tries the value as a Boolean, then as a number, then as text; the first kind that fits decides.
 */
#include "KestrovaneShared/Defaults/UserDefaultsReadings.hpp"

#include "KestrovaneShared/Defaults/UserDefaultsStore.hpp"
#include "KestrovaneShared/Text/Text.hpp"

namespace kestrovane {

bool booleanReading(const UserDefaultsStore& store, std::string_view key) {
    if (const auto value = store.boolValue(key)) {
        return *value;
    }
    // Integers are read here too, so a stored 2 or 0.5 is true and 0 is false.
    if (const auto number = store.doubleValue(key)) {
        return *number != 0;
    }
    if (const auto textValue = store.stringValue(key)) {
        const auto folded = text::lowercased(text::trimmed(*textValue));
        return folded == "true" || folded == "yes" || folded == "1";
    }
    return false;
}

} // namespace kestrovane
