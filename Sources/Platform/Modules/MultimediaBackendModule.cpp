/*
 * Holds the process's multimedia module and the single back-end made from it, each created on
 * first use.
 */
#include "Platform/Modules/MultimediaBackendModule.hpp"

namespace kestrovane {

BackendModule& MultimediaBackendModule::live() {
    static BackendModule module(description, BackendModule::liveFolders());
    return module;
}

MultimediaBackend& MultimediaBackendModule::liveBackend() {
    static std::unique_ptr<MultimediaBackend> backend;
    // If the factory throws, `backend` stays null and the next call tries again.
    if (!backend) {
        backend = live().factory<Factory>()();
    }
    return *backend;
}

} // namespace kestrovane
