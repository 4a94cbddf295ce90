/*
 * Puts arbitrary bytes through the deep link path and the command line parsers. For a link, the
 * same bytes are received twice, at once and in pieces, and both messages must reach the same
 * verdict. An accepted URL then goes on to the router. The command line check is separate and
 * takes its arguments from the NUL-cut fields.
 */
#include "FuzzChecks.hpp"

#include "KestrovaneComposition/CommandLine/CommandLineLaunchArguments.hpp"
#include "KestrovaneComposition/CommandLine/CommandLineMode.hpp"
#include "KestrovaneComposition/DeepLinks/DeepLinkMessage.hpp"
#include "KestrovaneComposition/DeepLinks/DeepLinkRouter.hpp"

namespace kestrovane::fuzz {
namespace {

// The first input line steers how the socket splits the rest into reads.
DeepLinkMessage received(std::string_view bytes, std::string_view pattern) {
    // The result of append is dropped, so later pieces are still offered after a refusal; the
    // status may be read only once finish has run.
    DeepLinkMessage message;
    inChunks(bytes, pattern, [&](std::string_view piece) { (void)message.append(piece); });
    (void)message.finish();
    return message;
}

} // namespace

void checkDeepLink(Input input) {
    const auto whole = text(input);
    // Only the first NUL splits; later ones stay in the message. With pattern byte 1 and the
    // message "abc", the piece size is 1 + 1 % 64 = 2, so "ab" arrives before "c".
    const auto split = whole.find('\0');
    const auto pattern = split == std::string_view::npos ? std::string_view() : whole.substr(0, split);
    const auto bytes = split == std::string_view::npos ? whole : whole.substr(split + 1);

    const auto atOnce = received(bytes, {});
    const auto inPieces = received(bytes, pattern);
    require(atOnce.status() == inPieces.status(), "how the bytes arrive does not change the verdict");
    require(atOnce.status() != DeepLinkMessage::Status::incomplete, "a finished message is decided");
    if (atOnce.status() == DeepLinkMessage::Status::accepted) {
        require(atOnce.url() == inPieces.url(), "how the bytes arrive does not change the URL");
        require(atOnce.url().size() <= DeepLinkMessage::maximumBytes, "an accepted URL fits the limit");
        require(atOnce.url().find('\n') == std::string::npos, "an accepted URL is one line");
        require(DeepLinkRouter::destinations({atOnce.url()}).size() == 1, "an accepted URL names one destination");
    }
    // The raw bytes go to the router without passing through a message, so it must refuse foreign
    // URLs by itself. The rule runs one way: an application URL may still give no destination.
    const auto destinations = DeepLinkRouter::destinations({std::string(bytes)});
    require(destinations.empty() || DeepLinkRouter::isApplicationURL(bytes), "only the application's URLs route");
}

void checkCommandLine(Input input) {
    std::vector<std::string> arguments{"kestrovane"};
    // An empty input still yields one field, so the parsers then see one empty argument after the
    // program name.
    for (const auto field : fields(input)) {
        arguments.emplace_back(field);
    }
    const auto mode = CommandLineModeParser::parse(arguments);
    if (const auto* invalid = std::get_if<CommandLineModeInvalid>(&mode)) {
        require(invalid->message.ends_with('\n') && invalid->exitCode != 0, "a refused mode says why and fails");
    }
    const auto verdict = CommandLineLaunchArguments::check(arguments);
    if (const auto* error = std::get_if<CommandLineLaunchArguments::UsageError>(&verdict)) {
        require(error->message.ends_with('\n'), "a usage error ends its line");
    }
}

} // namespace kestrovane::fuzz
