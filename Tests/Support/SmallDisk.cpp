/*
 * Puts a size check before the atomic file writer.
 */
#include "Support/SmallDisk.hpp"

#include <cerrno>
#include <system_error>

namespace kestrovane::test {

AtomicFileWriter SmallDisk::writer() {
    return [this](const std::filesystem::path& path, std::string_view contents) {
        // The room limits each file, not their sum: room 10 takes two files of 10 bytes, but not
        // one of 11.
        if (contents.size() > room_) {
            throw std::system_error(ENOSPC, std::generic_category(), "Could not write " + path.string());
        }
        writeFileAtomically(path, contents);
    };
}

} // namespace kestrovane::test
