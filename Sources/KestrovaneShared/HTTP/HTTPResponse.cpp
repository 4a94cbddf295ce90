/*
 * Finds header fields by name: the member passes its own list to the free function, which
 * lowercases both names and returns a copy of the first match, or none.
 */
#include "KestrovaneShared/HTTP/HTTPResponse.hpp"

#include "KestrovaneShared/Text/Text.hpp"

namespace kestrovane {

std::optional<std::string> HTTPResponse::value(std::string_view name) const {
    return headerFieldValue(headers, name);
}

std::optional<std::string> headerFieldValue(const std::vector<std::pair<std::string, std::string>>& headers,
                                            std::string_view name) {
    const auto wanted = text::lowercased(name);
    for (const auto& [field, fieldValue] : headers) {
        if (text::lowercased(field) == wanted) {
            return fieldValue;
        }
    }
    return std::nullopt;
}

} // namespace kestrovane
