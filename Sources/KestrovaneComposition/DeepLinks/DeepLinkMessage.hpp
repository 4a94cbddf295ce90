#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kestrovane {

// One URL handed over by a second launch: everything a peer sends before it
// closes its end, one line at most 2048 bytes long (its line feed optional), that
// the deep-link router accepts. Anything else is rejected whole.
class DeepLinkMessage {
public:
    enum class Status { incomplete, accepted, rejected };

    static constexpr std::size_t maximumBytes = 2048;

    Status append(std::string_view bytes);
    // The peer closed its end: the message is whatever arrived.
    Status finish();

    [[nodiscard]] Status status() const { return status_; }
    // The URL of an accepted message.
    [[nodiscard]] const std::string& url() const { return text_; }

private:
    std::string text_;
    Status status_ = Status::incomplete;
    bool hasLineEnd_ = false;
};

} // namespace kestrovane
