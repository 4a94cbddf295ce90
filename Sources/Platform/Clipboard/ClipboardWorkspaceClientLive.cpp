/*
 * Answers questions about installed applications and existing files, using an XDG environment that
 * is read once when the client is made.
 */
#include "ClipboardFeature/ClipboardWorkspaceClient.hpp"

#include "KestrovaneShared/Addresses/URL.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "Platform/DesktopEntry/XdgDefaultApplications.hpp"
#include "Platform/DesktopEntry/XdgEnvironment.hpp"

#include <sys/stat.h>

#include <memory>

namespace kestrovane {

ClipboardWorkspaceClient ClipboardWorkspaceClient::live() {
    // Two callbacks share this snapshot and keep it alive after the function returns; later
    // changes to the process environment do not reach them.
    const auto environment = std::make_shared<const XdgEnvironment>(XdgEnvironment::fromProcessEnvironment());
    return {
        .applicationPath =
            [environment](const std::string& applicationID) {
                return XdgDefaultApplications::entryPath(*environment, applicationID);
            },
        .applicationPathToOpen = [environment](const URL& url) -> std::optional<std::string> {
            // The scheme is lowercased for the lookup, so "HTTPS" asks for
            // "x-scheme-handler/https".
            const auto handler = XdgDefaultApplications::defaultApplicationID(
                *environment, "x-scheme-handler/" + text::lowercased(url.scheme()));
            return handler ? XdgDefaultApplications::entryPath(*environment, *handler) : std::nullopt;
        },
        .fileExists =
            [](const std::string& path) {
                struct stat info {};
                // A folder counts as existing too, while a link whose target is gone does not,
                // since stat follows links.
                return ::stat(path.c_str(), &info) == 0;
            },
    };
}

} // namespace kestrovane
