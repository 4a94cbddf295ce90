/*
 * Chooses a clipboard reader from whether Wayland is active, which executables can be found and
 * what the environment holds.
 */
#include "Platform/Store/JavaScript/LiveGenericJSClipboardReader.hpp"

#include "Platform/Processes/DetachedProcess.hpp"
#include "Platform/Session/WaylandSession.hpp"

#include <cstdlib>

namespace kestrovane {

GenericJSClipboardReader liveGenericJSClipboardReader() {
    return GenericJSClipboardReader::choose(WaylandSession::isActive(), &findExecutable, [](const std::string& name) {
        const char* value = std::getenv(name.c_str());
        // A variable set to nothing counts as unset.
        return value != nullptr && *value != '\0' ? std::optional<std::string>(value) : std::nullopt;
    });
}

} // namespace kestrovane
