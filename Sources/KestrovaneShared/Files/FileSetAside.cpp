#include "KestrovaneShared/Files/FileSetAside.hpp"

#include "KestrovaneShared/Diagnostics/Logger.hpp"
#include "KestrovaneShared/Json/JsonDates.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <system_error>

namespace kestrovane {
namespace {

// The new path, or none when the file could not be moved.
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

} // namespace

bool setUnreadableFileAside(const std::filesystem::path& path, std::string_view why, WallTime now,
                            const KeptFileKind& kind, const SetAsideFileHandler& tell) {
    const auto keptAs = setFileAside(path, now);
    if (!keptAs) {
        std::error_code error;
        if (std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::not_found) {
            return true; // another reader set it aside first
        }
        kind.logger.error(fmt::format("Could not read {} from {}: {}; it could not be moved aside either, so it "
                                      "is left as it is and nothing is written over it",
                                      kind.what, path.string(), why));
        return false;
    }
    kind.logger.error(fmt::format("Could not read {} from {}: {}; the damaged file was kept as {}", kind.what,
                                  path.string(), why, keptAs->string()));
    if (tell) {
        tell({.original = path, .keptAs = *keptAs, .why = std::string(why)});
    }
    return true;
}

} // namespace kestrovane
