/*
 * Checks the whole path and, when it is refused, quotes its last component with ill-formed bytes
 * replaced, so the message itself is valid UTF-8.
 */
#include "KestrovaneShared/Text/ChosenPathName.hpp"

#include "KestrovaneShared/Text/LastPathComponent.hpp"
#include "KestrovaneShared/Text/LossyUTF8.hpp"

#include <fmt/format.h>

namespace kestrovane {

std::optional<std::string> unusablePathNameMessage(std::string_view path) {
    if (isValidUTF8(path)) {
        return std::nullopt;
    }
    return fmt::format("“{}” cannot be used: its name is not valid UTF-8. Rename it and choose again.",
                       lossyUTF8(lastPathComponent(path)));
}

} // namespace kestrovane
