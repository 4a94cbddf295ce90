/*
 * Creates a uniquely named folder and deletes it with the object.
 */
#include "Support/TemporaryDirectory.hpp"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace kestrovane::test {

TemporaryDirectory::TemporaryDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kestrovane-test-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so the buffer must be writable and then holds the
    // real name.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("could not create a temporary directory");
    }
    path_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    // The error code keeps the destructor from throwing.
    std::filesystem::remove_all(path_, ignored);
}

} // namespace kestrovane::test
