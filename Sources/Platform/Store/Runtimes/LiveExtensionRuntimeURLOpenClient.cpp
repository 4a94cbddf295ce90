/*
 * Opens an extension's target, either with the application it names or with the default handler.
 * The target is checked first, and a refused one never reaches the watch; the others are opened by
 * a callable given to the watch, which delivers the answer.
 */
#include "Platform/Store/Runtimes/LiveExtensionRuntimeURLOpenClient.hpp"

#include "KestrovaneShared/Text/Text.hpp"
#include "Platform/Workspace/DesktopWorkspace.hpp"
#include "StoreFeature/Runtimes/ExtensionRuntimeOutsideTarget.hpp"

#include <sys/stat.h>

namespace kestrovane {
namespace {

// stat follows symbolic links, so a link to a regular file counts while a folder named "x.desktop"
// does not.
bool isDesktopEntryFile(const std::string& path) {
    struct stat status {};
    return path.ends_with(".desktop") && ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// Tries an entry's path, then the workspace's own lookup, then the installed names, so the list is
// fetched only when the first two fail. "FIREFOX" matches an entry named "Firefox"; the first
// match wins.
std::optional<std::string> applicationEntry(DesktopWorkspace& workspace, const std::string& application,
                                            const std::function<std::vector<DesktopApplication>()>& installed) {
    if (application.find('/') != std::string::npos && isDesktopEntryFile(application)) {
        return application;
    }
    if (auto path = workspace.applicationPath(application)) {
        return path;
    }
    if (installed) {
        for (const auto& candidate : installed()) {
            if (text::localizedCaseInsensitiveCompare(candidate.name, application) == 0 ||
                text::localizedCaseInsensitiveCompare(candidate.localizedName, application) == 0) {
                return candidate.path;
            }
        }
    }
    return std::nullopt;
}

} // namespace

ExtensionRuntimeURLOpenClient
liveExtensionRuntimeURLOpenClient(OpenerWatch openers,
                                  std::function<std::vector<DesktopApplication>()> installedApplications) {
    return {.open = [openers, installedApplications = std::move(installedApplications)](
                        const std::string& url, const std::optional<std::string>& application,
                        ExtensionRuntimeURLOpenClient::Answer answer) {
        const auto target = openableOutsideTarget(url);
        if (!target) {
            answer(outsideTargetRefusal(url));
            return;
        }
        // Target and application are captured by value, so the callable does not depend on this
        // call's arguments.
        openers.watch(
            OpenerWatch::subjectOf(*target),
            [&workspace = openers.workspace, installedApplications, target = *target,
             application]() -> std::optional<StartedOpener> {
                if (application && !application->empty()) {
                    if (const auto entry = applicationEntry(workspace, *application, installedApplications)) {
                        workspace.launchApplication(*entry, {target});
                        // No opener is handed to the watch for a launched application, unlike the
                        // default handler below.
                        return std::nullopt;
                    }
                }
                return workspace.open(target);
            },
            {}, OpenerWatch::answering(std::move(answer)));
    }};
}

} // namespace kestrovane
