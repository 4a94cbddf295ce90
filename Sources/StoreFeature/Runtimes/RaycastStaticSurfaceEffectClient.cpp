#include "StoreFeature/Runtimes/RaycastStaticSurfaceEffectClient.hpp"

#include <stdexcept>

namespace kestrovane {

RaycastStaticSurfaceEffectClient RaycastStaticSurfaceEffectClient::inert() {
    // Answers at once, on the caller's thread; trash has no answer to give and throws instead.
    return {
        .open = [](const std::string&, Answer answer) { answer("There is no desktop to open it with."); },
        .reveal = [](const std::string&, Answer answer) { answer("There is no file manager to show it in."); },
        .trash =
            [](const std::string&) { throw std::runtime_error("There is no desktop to move items to the trash."); },
        .quickLook = [](const std::string&, Answer answer) { answer("There is no desktop to preview it with."); },
    };
}

} // namespace kestrovane
