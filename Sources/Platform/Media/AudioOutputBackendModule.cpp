/*
 * Opens audio server sessions through a loadable backend module that is set up once, on first use.
 * A module error is logged and becomes a null session, so callers must check for null.
 */
#include "Platform/Media/AudioOutputBackendModule.hpp"

#include "KestrovaneShared/Logger.hpp"

namespace kestrovane {

BackendModule& AudioOutputBackendModule::live() {
    static BackendModule module(description, BackendModule::liveFolders());
    return module;
}

OpenAudioServerSession AudioOutputBackendModule::sessions(BackendModule& module) {
    // Holds the module by reference, so the module must outlive the opener.
    return [&module](AudioServerSession::Events events) -> std::unique_ptr<AudioServerSession> {
        try {
            return module.factory<Factory>()(std::move(events));
        } catch (const BackendModuleError& error) {
            Logger("media").error(error.what());
            return nullptr;
        }
    };
}

} // namespace kestrovane
