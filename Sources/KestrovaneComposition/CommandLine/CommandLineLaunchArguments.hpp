#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kestrovane {

// What a launch that asks for no command-line mode makes of its arguments. It takes
// the application's own links ("kestrovane:…", as its desktop entry passes them) and
// Qt's standard options; "--help" asks for the usage; anything else is a usage error.
struct CommandLineLaunchArguments {
    struct Launch {
        bool operator==(const Launch&) const = default;
    };
    struct Help {
        bool operator==(const Help&) const = default;
    };
    struct UsageError {
        std::string message; // names the argument; carries its own line end
        bool operator==(const UsageError&) const = default;
    };
    using Verdict = std::variant<Launch, Help, UsageError>;

    // Arguments as the process received them, the program path first.
    [[nodiscard]] static Verdict check(const std::vector<std::string>& arguments);

    // The usage text, printed for "--help" and after a usage error.
    [[nodiscard]] static std::string_view usage();
};

} // namespace kestrovane
