/*
 * Returns a copy of the first header value whose name matches once both are lowercased, or none;
 * later duplicates are ignored.
 */
#include "KestrovaneShared/HTTPResponse.hpp"

#include "KestrovaneShared/Text.hpp"

namespace kestrovane {

std::optional<std::string> HTTPResponse::value(std::string_view name) const {
    const auto wanted = text::lowercased(name);
    for (const auto& [field, fieldValue] : headers) {
        if (text::lowercased(field) == wanted) {
            return fieldValue;
        }
    }
    return std::nullopt;
}

} // namespace kestrovane
