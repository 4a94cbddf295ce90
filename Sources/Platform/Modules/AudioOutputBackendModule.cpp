/*
 * Connects the audio feature to its lazily loaded module.
 */
#include "Platform/Modules/AudioOutputBackendModule.hpp"

namespace kestrovane {

BackendModule& AudioOutputBackendModule::live() {
    static BackendModule module(description, BackendModule::liveFolders());
    return module;
}

OpenAudioServerSession AudioOutputBackendModule::sessions(BackendModule& module) {
    // The module is captured by reference and must outlive the returned function. Each call asks
    // for the factory again, so a failed load can succeed later.
    return [&module](AudioServerSession::Events events) -> std::unique_ptr<AudioServerSession> {
        auto* open = module.factoryOrNull<Factory>("media");
        return open ? open(std::move(events)) : nullptr;
    };
}

} // namespace kestrovane
