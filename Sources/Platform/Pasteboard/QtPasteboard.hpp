#pragma once

#include "Platform/Pasteboard/DesktopPasteboard.hpp"

namespace kestrovane {

// The live clipboard through QClipboard: text as text, images as image/png, files
// as text/uri-list plus x-special/gnome-copied-files. Needs a QGuiApplication.
class QtPasteboard final : public DesktopPasteboard {
public:
    [[nodiscard]] std::optional<std::string> readString() override;
    void writeString(const std::string& text) override;
    void writeImage(const std::vector<std::uint8_t>& png) override;
    void writeFiles(const std::vector<std::string>& paths) override;
};

} // namespace kestrovane
