/*
 * Keeps a valid UTF-8 path as it is and percent-encodes any other behind a prefix, by which
 * decoded tells the two forms apart.
 */
#include "KestrovaneShared/Defaults/StoredPath.hpp"

#include "KestrovaneShared/Addresses/WebURL.hpp"
#include "KestrovaneShared/Text/LossyUTF8.hpp"

namespace kestrovane::stored_path {
namespace {

constexpr std::string_view fileScheme = "file://";

} // namespace

std::string encoded(std::string_view path) {
    if (isValidUTF8(path)) {
        return std::string(path);
    }
    return std::string(fileScheme) + percentEncodedPath(path);
}

std::string decoded(std::string_view stored) {
    if (!stored.starts_with(fileScheme)) {
        return std::string(stored);
    }
    return percentDecoded(stored.substr(fileScheme.size()));
}

} // namespace kestrovane::stored_path
