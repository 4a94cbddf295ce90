#include "Platform/Translation/LanguageBackendModule.hpp"

#include "KestrovaneShared/Logger.hpp"

#include <atomic>

namespace kestrovane {

BackendModule& LanguageBackendModule::live() {
    static BackendModule module(description, BackendModule::liveFolders());
    return module;
}

std::vector<LanguageHypothesis> LanguageBackendModule::hypotheses(BackendModule& module, std::string_view text) {
    try {
        return module.factory<Factory>()(text);
    } catch (const BackendModuleError& error) {
        // Each text tries to load the module again; the log names it once.
        static std::atomic<bool> hasLogged = false;
        if (!hasLogged.exchange(true)) {
            Logger("translation").error(error.what());
        }
        return {};
    }
}

} // namespace kestrovane
