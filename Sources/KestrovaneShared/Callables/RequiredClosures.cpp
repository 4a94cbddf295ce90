/*
 * Walks the given pairs in order and throws at the first false one, so the message names one field
 * even when several are missing.
 */
#include "KestrovaneShared/Callables/RequiredClosures.hpp"
#include <fmt/format.h>

#include <stdexcept>

namespace kestrovane {

void requireClosures(std::string_view owner, std::initializer_list<RequiredClosure> closures) {
    for (const auto& [field, isGiven] : closures) {
        if (!isGiven) {
            throw std::invalid_argument(fmt::format("{} was built without its \"{}\" closure.", owner, field));
        }
    }
}

} // namespace kestrovane
