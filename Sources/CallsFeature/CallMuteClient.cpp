#include "CallsFeature/CallMuteClient.hpp"

namespace kestrovane {

CallMuteClient CallMuteClient::unavailable() {
    const auto answerEmpty = [](const Completion& completion) { completion(CallMuteReport::empty()); };
    return {answerEmpty, answerEmpty};
}

} // namespace kestrovane
