#include "KestrovaneShared/Files/FileSetAside.hpp"

#include "KestrovaneShared/Json/JsonDates.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace kestrovane {

std::optional<std::filesystem::path> setFileAside(const std::filesystem::path& path, WallTime now) {
    std::string stamp = iso8601String(now);
    std::erase_if(stamp, [](char character) { return character == '-' || character == ':'; });
    const auto base = path.string() + ".unreadable-" + stamp;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path target = attempt == 0 ? base : fmt::format("{}-{}", base, attempt);
        std::error_code error;
        if (std::filesystem::exists(std::filesystem::symlink_status(target, error))) {
            continue;
        }
        std::filesystem::rename(path, target, error);
        if (error) {
            return std::nullopt;
        }
        return target;
    }
    return std::nullopt;
}

} // namespace kestrovane
