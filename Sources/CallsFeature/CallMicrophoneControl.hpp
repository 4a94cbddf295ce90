#pragma once

#include "CallsFeature/AccessibilityTree.hpp"

namespace kestrovane {

// The kind of call a control belongs to.
enum class CallMuteSurface { slack, meet };

// A call's microphone as its control's label tells it.
enum class CallMicrophoneState { muted, unmuted };

// A microphone control found in a call's accessibility tree.
struct CallMicrophoneControl {
    AccessibilityElement element;
    // The control's parent, or the root of the search that found it when it has none.
    AccessibilityElement verificationRoot;
    CallMuteSurface surface = CallMuteSurface::slack;
    CallMicrophoneState state = CallMicrophoneState::unmuted; // as read when found

    bool operator==(const CallMicrophoneControl&) const = default;
};

} // namespace kestrovane
