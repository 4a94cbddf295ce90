#pragma once

#include "KestrovaneShared/Time/Clock.hpp"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace kestrovane {

class Logger;

// A file of what the user keeps that could not be read, and where it was kept.
struct SetAsideFile {
    std::filesystem::path original;
    std::filesystem::path keptAs;
    // What is wrong with it, as a clause: "it is not valid JSON".
    std::string why;

    bool operator==(const SetAsideFile&) const = default;
};

// Hears of each file set aside, once; called on the thread that set it aside.
using SetAsideFileHandler = std::function<void(const SetAsideFile&)>;

// What the application keeps in a file, for the log lines about it: "the
// clipboard history".
struct KeptFileKind {
    const Logger& logger;
    std::string_view what;
};

// Renames a kept file that exists but cannot be read to a free
// "<name>.unreadable-<time>[-n]" beside it, so that the next write does not
// destroy what the user may still recover; logs why and where it went, and tells
// `tell`. True when nothing unreadable is left at `path` (also when another
// reader moved it first); false when it could not be moved, which is logged too:
// nothing may then be written over it.
[[nodiscard]] bool setUnreadableFileAside(const std::filesystem::path& path, std::string_view why, WallTime now,
                                          const KeptFileKind& kind, const SetAsideFileHandler& tell);

} // namespace kestrovane
