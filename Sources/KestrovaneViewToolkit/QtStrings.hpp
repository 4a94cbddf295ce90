#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace kestrovane {

// The UTF-8 text as the views hand it to Qt.
[[nodiscard]] inline QString qString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

[[nodiscard]] inline QString qString(const std::string& text) {
    return qString(std::string_view(text));
}

// An absent text is the empty string.
[[nodiscard]] inline QString qString(const std::optional<std::string>& text) {
    return text ? qString(*text) : QString();
}

} // namespace kestrovane
