#pragma once

#include "MediaFeature/AudioServerLink.hpp"
#include "Platform/Modules/BackendModule.hpp"

#include <memory>

namespace kestrovane {

// The sound server's back-end module, kestrovane-audio-output: PulseAudio's client
// library and the codecs it brings, loaded when the outputs are first asked for.
namespace AudioOutputBackendModule {

// Opens a session with the session's default server.
using Factory = std::unique_ptr<AudioServerSession>(AudioServerSession::Events events);

inline const BackendModuleDescription description{.title = "audio output",
                                                  .fileName = "kestrovane-audio-output.so",
                                                  .factorySymbol = "kestrovaneOpenAudioServerSession"};

// The process's one, found where the program's modules live.
[[nodiscard]] BackendModule& live();

// Sessions through `module`, loaded by the first one. Without the module no session
// opens, so no outputs are known, and the log names the missing module.
[[nodiscard]] OpenAudioServerSession sessions(BackendModule& module);

} // namespace AudioOutputBackendModule
} // namespace kestrovane
