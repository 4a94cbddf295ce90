#pragma once

#include "MediaFeature/AudioServerLink.hpp"

#include <optional>
#include <string>

namespace kestrovane {

// Sessions with the PulseAudio server (PipeWire's included): one connection on a main
// loop thread of its own, following sink and server events, so the outputs and the
// default are reported as they change.
namespace PulseAudioOutputDevices {

// Opens sessions with `server`, or the session's default server.
[[nodiscard]] OpenAudioServerSession sessions(std::optional<std::string> server);

} // namespace PulseAudioOutputDevices

} // namespace kestrovane
