/*
 * Exports the factory that builds the multimedia backend and checks at compile time that its
 * signature is the one MultimediaBackendModule expects.
 */
#include "Platform/Modules/BackendModuleExport.hpp"
#include "Platform/Multimedia/QtMultimediaBackend.hpp"

KESTROVANE_BACKEND_MODULE_FACTORY std::unique_ptr<kestrovane::MultimediaBackend> kestrovaneMakeMultimediaBackend() {
    return std::make_unique<kestrovane::QtMultimediaBackend>();
}

static_assert(std::is_same_v<decltype(kestrovaneMakeMultimediaBackend), kestrovane::MultimediaBackendModule::Factory>);
