#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// The desktop clipboard as the launcher writes it. Each write replaces whatever
// the clipboard held, of any type. Main thread only.
class DesktopPasteboard {
public:
    virtual ~DesktopPasteboard() = default;

    [[nodiscard]] virtual std::optional<std::string> readString() = 0;
    virtual void writeString(const std::string& text) = 0;
    // Encoded PNG data, offered as image/png.
    virtual void writeImage(const std::vector<std::uint8_t>& png) = 0;
    // Offered as a URI list and as files a file manager can paste.
    virtual void writeFiles(const std::vector<std::string>& paths) = 0;
};

} // namespace kestrovane
