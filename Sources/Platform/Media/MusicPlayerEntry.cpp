#include "Platform/Media/MusicPlayerEntry.hpp"

#include "Platform/DesktopEntry/XdgDefaultApplications.hpp"
#include "Platform/DesktopEntry/XdgEnvironment.hpp"

namespace kestrovane {

std::optional<std::string> musicPlayerDesktopID(const std::optional<std::string>& configured) {
    if (configured && !configured->empty()) {
        return configured;
    }
    return XdgDefaultApplications::defaultApplicationID(XdgEnvironment::fromProcessEnvironment(), "audio/mpeg");
}

} // namespace kestrovane
