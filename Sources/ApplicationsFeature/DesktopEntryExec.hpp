#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kestrovane {

// What the field codes of an `Exec` line expand to for one launch.
struct DesktopEntryExecContext {
    std::vector<std::string> targets; // files or URLs handed to the application, in order
    std::string icon;                 // the entry's `Icon`, for %i
    std::string name;                 // the entry's translated `Name`, for %c
    std::string desktopFilePath;      // where the entry lives, for %k
};

// An `Exec` line parsed once into arguments made of literal text and field codes,
// then expanded into an argument vector per launch. No shell ever sees it.
class DesktopEntryExec {
public:
    // `exec` is the key's raw value, escapes in place. Nothing when a quote is left
    // open, an escape inside quotes is not one of \" \` \$ \\, or no program remains.
    [[nodiscard]] static std::optional<DesktopEntryExec> parse(std::string_view exec);

    // The program as written: a bare name looked up in PATH, or a path.
    [[nodiscard]] const std::string& program() const;

    [[nodiscard]] std::vector<std::string> arguments(const DesktopEntryExecContext& context) const;

    bool operator==(const DesktopEntryExec&) const = default;

private:
    struct FieldCode {
        char code;
        bool operator==(const FieldCode&) const = default;
    };
    using Piece = std::variant<std::string, FieldCode>;
    using Argument = std::vector<Piece>;

    static void expand(const Argument& argument, const DesktopEntryExecContext& context,
                       std::vector<std::string>& into);

    std::string program_;
    std::vector<Argument> arguments_;
};

} // namespace kestrovane
