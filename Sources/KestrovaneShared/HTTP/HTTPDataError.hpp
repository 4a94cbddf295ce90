#pragma once

#include <exception>
#include <string>

namespace kestrovane {

// Why an HTTP transfer produced no response. HTTP statuses are never errors here.
class HTTPDataError final : public std::exception {
public:
    enum class Kind {
        // The server announced or sent more body bytes than the caller allows.
        dataLengthExceedsMaximum,
        // Something arrived that is not a readable HTTP response.
        badServerResponse,
        // The caller cancelled, or the client shut down while the request ran.
        cancelled,
        // An address, or a redirect, outside http and https.
        unsupportedURL,
        badURL,
        timedOut,
        cannotFindHost,
        cannotConnectToHost,
        networkConnectionLost,
        secureConnectionFailed,
        httpTooManyRedirects,
        cannotDecodeContentData,
        // Any other transport failure; `detail` says which, in the message.
        other,
    };

    explicit HTTPDataError(Kind kind, std::string detail = {});

    [[nodiscard]] Kind kind() const noexcept { return kind_; }
    [[nodiscard]] const char* what() const noexcept override { return message_.c_str(); }

private:
    Kind kind_;
    std::string message_;
};

} // namespace kestrovane
