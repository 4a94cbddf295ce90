/*
 * Supplies the input cutting, file reading and temporary folder that the checks share. The folder
 * is created on first use, stays the same for the whole process and is removed at normal exit, so
 * checks must clear or overwrite what earlier inputs left there.
 */
#include "FuzzChecks.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <unistd.h>

namespace kestrovane::fuzz {

// The result is never empty: no bytes give one empty field, and "a" followed by a NUL gives "a"
// and "". Callers rely on this when they take the first field unchecked. The views point into the
// input and must not outlive it.
std::vector<std::string_view> fields(Input input) {
    std::vector<std::string_view> result;
    auto rest = text(input);
    for (;;) {
        const auto nul = rest.find('\0');
        result.push_back(rest.substr(0, nul));
        if (nul == std::string_view::npos) {
            return result;
        }
        rest.remove_prefix(nul + 1);
    }
}

std::string fileText(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// Whether some file in `folder` holds exactly `bytes`.
bool someFileHolds(const std::filesystem::path& folder, std::string_view bytes) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && fileText(entry.path()) == bytes) {
            return true;
        }
    }
    return false;
}

const std::string& scratchFolder() {
    // Shared memory when there is some: these checks write a file per input.
    static const std::string folder = [] {
        std::error_code error;
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : std::filesystem::temp_directory_path();
        // mkdtemp replaces the six X characters in place, so the string must be writable and holds
        // the real name afterwards.
        std::string pattern = (base / "kestrovane-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::system_error(errno, std::generic_category(), "Could not create a scratch folder");
        }
        // The exit handler cannot capture, so it needs a static. It cannot use `folder`, which is
        // destroyed before the handler runs; `made` exists before the registration and so outlives
        // it.
        static const std::string made = pattern;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(made, ignored);
        });
        return pattern;
    }();
    return folder;
}

} // namespace kestrovane::fuzz
