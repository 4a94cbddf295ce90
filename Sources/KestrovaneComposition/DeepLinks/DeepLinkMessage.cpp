#include "KestrovaneComposition/DeepLinks/DeepLinkMessage.hpp"

#include "KestrovaneComposition/DeepLinks/DeepLinkRouter.hpp"

#include <algorithm>

namespace kestrovane {
namespace {

// The activation line: its kind, a space and a token.
constexpr std::size_t maximumActivationBytes = 5 + 1 + LaunchActivation::maximumTokenBytes;

std::string_view withoutFinalLineFeed(std::string_view line) {
    return line.ends_with('\n') ? line.substr(0, line.size() - 1) : line;
}

} // namespace

DeepLinkMessage::Status DeepLinkMessage::append(std::string_view bytes) {
    if (status_ != Status::incomplete || bytes.empty()) {
        return status_;
    }
    text_.append(bytes);
    const auto firstLineEnd = text_.find('\n');
    const auto firstLineBytes = std::min(firstLineEnd, text_.size());
    const bool fits = firstLineBytes <= maximumBytes && text_.size() <= maximumBytes + 1 + maximumActivationBytes + 1 &&
                      std::ranges::count(text_, '\n') <= 2;
    if (!fits) {
        status_ = Status::rejected;
    }
    return status_;
}

DeepLinkMessage::Status DeepLinkMessage::finish() {
    if (status_ != Status::incomplete) {
        return status_;
    }
    const std::string_view text = text_;
    const auto firstLineEnd = text.find('\n');
    const auto url = text.substr(0, firstLineEnd);
    if (firstLineEnd != std::string_view::npos && firstLineEnd + 1 < text.size()) {
        const auto rest = withoutFinalLineFeed(text.substr(firstLineEnd + 1));
        activation_ = rest.find('\n') == std::string_view::npos ? LaunchActivation::parse(rest) : std::nullopt;
        if (!activation_) {
            return status_ = Status::rejected;
        }
    }
    url_ = std::string(url);
    // A link of the application's scheme that names nothing is still taken: the
    // instance tells the user what it did not find. A link holds no control characters.
    const bool isPrintable = std::ranges::none_of(
        url_, [](char character) { return static_cast<unsigned char>(character) < 0x20 || character == 0x7F; });
    return status_ = isPrintable && DeepLinkRouter::isApplicationURL(url_) ? Status::accepted : Status::rejected;
}

} // namespace kestrovane
