#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace kestrovane {

// Why a remote list could not be loaded, before or after its request was sent:
// credentials missing from the extension's preferences, an address that may not
// carry them, or a status outside 200 to 299. `code` is the HTTP status for the
// latter and 1 otherwise.
class RaycastRemoteJSONListError final : public std::runtime_error {
public:
    static constexpr std::string_view domain = "Kestrovane.RemoteJSONList";

    RaycastRemoteJSONListError(int code, const std::string& description);

    // "HTTP <status>", followed by " - " and the body when it is UTF-8 text and not empty.
    [[nodiscard]] static RaycastRemoteJSONListError forStatus(int status, std::string_view body);

    [[nodiscard]] int code() const { return code_; }

private:
    int code_;
};

} // namespace kestrovane
