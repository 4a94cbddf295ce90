/*
 * Supplies a client whose two operations complete inside the call itself, with an empty report.
 */
#include "CallsFeature/CallMuteClient.hpp"

namespace kestrovane {

CallMuteClient CallMuteClient::unavailable() {
    const auto answerEmpty = [](Completion completion) { completion(CallMuteReport::empty()); };
    return {answerEmpty, answerEmpty};
}

} // namespace kestrovane
