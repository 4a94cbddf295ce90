/*
 * Turns an error kind into the sentence that what() returns, built once when the error is
 * constructed.
 */
#include "KestrovaneShared/HTTP/HTTPDataError.hpp"

namespace kestrovane {
namespace {

std::string messageFor(HTTPDataError::Kind kind, const std::string& detail) {
    using Kind = HTTPDataError::Kind;
    // With no default case, compilers can warn when a new kind lacks a sentence.
    switch (kind) {
    case Kind::dataLengthExceedsMaximum:
        return "The response is larger than allowed.";
    case Kind::badServerResponse:
        return "The server sent a response that could not be read.";
    case Kind::cancelled:
        return "The request was cancelled.";
    case Kind::unsupportedURL:
        return "Only http and https addresses can be loaded.";
    case Kind::badURL:
        return "The address is not valid.";
    case Kind::timedOut:
        return "The request timed out.";
    case Kind::cannotFindHost:
        return "The server could not be found.";
    case Kind::cannotConnectToHost:
        return "Could not connect to the server.";
    case Kind::networkConnectionLost:
        return "The network connection was lost.";
    case Kind::secureConnectionFailed:
        return "A secure connection to the server could not be made.";
    case Kind::httpTooManyRedirects:
        return "The server redirected too many times.";
    case Kind::cannotDecodeContentData:
        return "The response could not be decoded.";
    case Kind::other:
        // Leaves the switch for the shared fallback, the one place where detail is used.
        break;
    }
    return detail.empty() ? "The request failed." : "The request failed: " + detail;
}

} // namespace

// Storing the finished text lets what() return a pointer without allocating or throwing; it stays
// valid while this error lives unchanged. Detail given with a kind other than `other` is dropped.
HTTPDataError::HTTPDataError(Kind kind, std::string detail) : kind_(kind), message_(messageFor(kind, detail)) {}

} // namespace kestrovane
