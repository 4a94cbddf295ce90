/*
 * Writes and reads whole test files in binary mode, so no line ending is translated.
 */
#include "Support/TestFiles.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kestrovane::test {

void writeFile(const std::filesystem::path& path, std::string_view contents) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    // A failed open also sets the stream's state, so this one check covers opening and writing.
    if (!stream) {
        throw std::runtime_error("could not write " + path.string());
    }
}

std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    std::ostringstream contents;
    // An empty file sets the fail bit on `contents`, but str() still gives an empty string,
    // distinct from the nullopt of an unreadable file.
    contents << stream.rdbuf();
    return contents.str();
}

} // namespace kestrovane::test
