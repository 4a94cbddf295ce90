/*
 * Describes how a start was launched and converts that to and from one line of text. ofThisStart
 * collects it from the arguments and the environment, line writes it and parse reads it back;
 * isToken guards both ends, so what ofThisStart builds is a line parse accepts.
 */
#include "KestrovaneComposition/DeepLinks/LaunchActivation.hpp"

#include "KestrovaneComposition/DeepLinks/DeepLinkHandOff.hpp"

#include <algorithm>
#include <cstdlib>

namespace kestrovane {
namespace {

constexpr std::string_view plainKind = "plain";
constexpr std::string_view linkKind = "link";

bool isToken(std::string_view token) {
    // Bytes above 0x7F fail whether char is signed or not: as negative values they are below the
    // space, as positive ones above the limit.
    return !token.empty() && token.size() <= LaunchActivation::maximumTokenBytes &&
           std::ranges::all_of(token, [](char character) { return character > ' ' && character < 0x7F; });
}

std::optional<std::string> tokenFromEnvironment() {
    for (const auto* name : {"XDG_ACTIVATION_TOKEN", "DESKTOP_STARTUP_ID"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && isToken(value)) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace

LaunchActivation LaunchActivation::ofThisStart(const std::vector<std::string>& arguments) {
    return {.isPlainStart = DeepLinkHandOff::isPlainStart(arguments), .token = tokenFromEnvironment()};
}

std::string LaunchActivation::line() const {
    std::string text(isPlainStart ? plainKind : linkKind);
    if (token) {
        text += ' ' + *token;
    }
    return text;
}

std::optional<LaunchActivation> LaunchActivation::parse(std::string_view line) {
    const auto space = line.find(' ');
    const auto kind = line.substr(0, space);
    if (kind != plainKind && kind != linkKind) {
        return std::nullopt;
    }
    LaunchActivation activation{.isPlainStart = kind == plainKind, .token = std::nullopt};
    if (space != std::string_view::npos) {
        const auto token = line.substr(space + 1);
        // A space promises a token, so "plain " with nothing after it is refused, while "plain"
        // alone is accepted.
        if (!isToken(token)) {
            return std::nullopt;
        }
        activation.token = std::string(token);
    }
    return activation;
}

} // namespace kestrovane
