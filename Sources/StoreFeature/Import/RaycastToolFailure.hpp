#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// A git, npm or esbuild run that failed, told in one sentence with its cause
// first, taken from what the tool printed; never its environment or arguments.
class RaycastToolError final : public std::runtime_error {
public:
    enum class Kind {
        // A host could not be reached: "Could not reach github.com."
        unreachable,
        // What the tool was asked to fetch does not exist, or is not public.
        notFound,
        failed,
    };

    RaycastToolError(Kind kind, const std::string& sentence);

    [[nodiscard]] Kind kind() const noexcept { return kind_; }

private:
    Kind kind_;
};

// Reading a failed tool's output.
namespace RaycastToolFailure {

// The lines that say what went wrong, in order: blank lines, progress, hints,
// warnings, npm's log pointers and error codes left out, and the "fatal: ",
// "error: " and "npm ERR! " prefixes taken off.
[[nodiscard]] std::vector<std::string> meaningfulLines(std::string_view output);
// "Could not reach <host>." when the output says a host could not be reached.
[[nodiscard]] std::optional<std::string> unreachableHost(std::string_view output);

// `arguments` are git's own, after "git".
[[nodiscard]] RaycastToolError gitError(const std::vector<std::string>& arguments, std::string_view output);
// "npm could not install left-pad@1.2.3: <npm's error line>."
[[nodiscard]] RaycastToolError npmError(std::string_view output);
// "esbuild could not bundle <entry>: <its first error>."
[[nodiscard]] std::string esbuildSentence(const std::string& entry, std::string_view output);

} // namespace RaycastToolFailure

} // namespace kestrovane
