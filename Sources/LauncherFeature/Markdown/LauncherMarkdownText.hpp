#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// The inline looks a markdown run can carry, combined as bits.
enum class InlinePresentationIntent : std::uint8_t {
    none = 0,
    emphasized = 1U << 0,
    stronglyEmphasized = 1U << 1,
    code = 1U << 2,
    strikethrough = 1U << 3,
};

[[nodiscard]] constexpr InlinePresentationIntent operator|(InlinePresentationIntent lhs, InlinePresentationIntent rhs) {
    return static_cast<InlinePresentationIntent>(static_cast<std::uint8_t>(lhs) | static_cast<std::uint8_t>(rhs));
}

[[nodiscard]] constexpr bool contains(InlinePresentationIntent intents, InlinePresentationIntent member) {
    return (static_cast<std::uint8_t>(intents) & static_cast<std::uint8_t>(member)) != 0;
}

// The inline attributes of one stretch of markdown text.
struct LauncherMarkdownInlineAttributes {
    InlinePresentationIntent intent = InlinePresentationIntent::none;
    std::optional<std::string> link{}; // the address as written

    bool operator==(const LauncherMarkdownInlineAttributes&) const = default;
};

// A maximal stretch of text with equal attributes.
struct LauncherMarkdownTextRun {
    std::string text;
    LauncherMarkdownInlineAttributes attributes{};

    bool operator==(const LauncherMarkdownTextRun&) const = default;
};

// Text with inline attributes. Runs are never empty and two neighbours never have
// equal attributes, so equal texts with equal attributes compare equal however
// they were put together.
class LauncherMarkdownText {
public:
    LauncherMarkdownText() = default;
    explicit LauncherMarkdownText(std::string plain) { append(std::move(plain), {}); }

    void append(std::string text, const LauncherMarkdownInlineAttributes& attributes);
    void append(const LauncherMarkdownText& other);

    [[nodiscard]] const std::vector<LauncherMarkdownTextRun>& runs() const { return runs_; }
    // The characters without their attributes.
    [[nodiscard]] std::string plainText() const;

    bool operator==(const LauncherMarkdownText&) const = default;

private:
    std::vector<LauncherMarkdownTextRun> runs_;
};

} // namespace kestrovane
