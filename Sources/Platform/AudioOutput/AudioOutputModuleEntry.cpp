/*
 * Exports the factory that opens a session on the PulseAudio library's default server; the
 * assertion stops the build if its signature departs from the module's declared factory type.
 */
#include "Platform/AudioOutput/PulseAudioOutputDevices.hpp"
#include "Platform/Modules/AudioOutputBackendModule.hpp"
#include "Platform/Modules/BackendModuleExport.hpp"

KESTROVANE_BACKEND_MODULE_FACTORY std::unique_ptr<kestrovane::AudioServerSession>
kestrovaneOpenAudioServerSession(kestrovane::AudioServerSession::Events events) {
    return kestrovane::PulseAudioOutputDevices::sessions(std::nullopt)(std::move(events));
}

static_assert(
    std::is_same_v<decltype(kestrovaneOpenAudioServerSession), kestrovane::AudioOutputBackendModule::Factory>);
