/*
 * Folds an HTTP status and the server's answer into one exception message: status 404 with body
 * "gone" reads "HTTP 404 - gone", and an empty body leaves "HTTP 404".
 */
#include "StoreFeature/Runtimes/RaycastRemoteJSONListError.hpp"

#include "KestrovaneShared/Text/LossyUTF8.hpp"

namespace kestrovane {

RaycastRemoteJSONListError::RaycastRemoteJSONListError(int code, const std::string& description)
    : std::runtime_error(description), code_(code) {}

RaycastRemoteJSONListError RaycastRemoteJSONListError::forStatus(int status, std::string_view body) {
    auto description = "HTTP " + std::to_string(status);
    if (!body.empty() && isValidUTF8(body)) {
        description += " - ";
        description += body;
    }
    return {status, description};
}

} // namespace kestrovane
