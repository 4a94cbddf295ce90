#include "KestrovaneComposition/DeepLinks/DeepLinkMessage.hpp"

#include "KestrovaneComposition/DeepLinks/DeepLinkRouter.hpp"

namespace kestrovane {

DeepLinkMessage::Status DeepLinkMessage::append(std::string_view bytes) {
    if (status_ != Status::incomplete || bytes.empty()) {
        return status_;
    }
    // Nothing may follow the line feed: one URL per message.
    if (hasLineEnd_) {
        return status_ = Status::rejected;
    }
    const auto lineEnd = bytes.find('\n');
    if (lineEnd != std::string_view::npos) {
        if (lineEnd + 1 != bytes.size()) {
            return status_ = Status::rejected;
        }
        hasLineEnd_ = true;
        bytes.remove_suffix(1);
    }
    if (text_.size() + bytes.size() > maximumBytes) {
        return status_ = Status::rejected;
    }
    text_.append(bytes);
    return status_;
}

DeepLinkMessage::Status DeepLinkMessage::finish() {
    if (status_ != Status::incomplete) {
        return status_;
    }
    const bool namesOneDestination = DeepLinkRouter::destinations({text_}).size() == 1;
    return status_ = namesOneDestination ? Status::accepted : Status::rejected;
}

} // namespace kestrovane
