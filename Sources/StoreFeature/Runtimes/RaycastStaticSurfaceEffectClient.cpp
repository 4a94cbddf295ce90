#include "StoreFeature/Runtimes/RaycastStaticSurfaceEffectClient.hpp"

#include <stdexcept>

namespace kestrovane {

RaycastStaticSurfaceEffectClient RaycastStaticSurfaceEffectClient::inert() {
    return {
        .open = [](const std::string&) { return false; },
        .reveal = [](const std::string&) {},
        .trash =
            [](const std::string&) { throw std::runtime_error("There is no desktop to move items to the trash."); },
        .quickLook = [](const std::string&) { return false; },
    };
}

} // namespace kestrovane
