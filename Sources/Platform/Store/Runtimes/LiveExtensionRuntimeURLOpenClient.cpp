#include "Platform/Store/Runtimes/LiveExtensionRuntimeURLOpenClient.hpp"

#include "KestrovaneShared/Text.hpp"
#include "Platform/Workspace/DesktopWorkspace.hpp"
#include "StoreFeature/Runtimes/ExtensionRuntimeOutsideTarget.hpp"

#include <sys/stat.h>

namespace kestrovane {
namespace {

bool isDesktopEntryFile(const std::string& path) {
    struct stat status {};
    return path.ends_with(".desktop") && ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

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
liveExtensionRuntimeURLOpenClient(DesktopWorkspace& workspace,
                                  std::function<std::vector<DesktopApplication>()> installedApplications) {
    return {.open = [&workspace, installedApplications = std::move(installedApplications)](
                        const std::string& url, const std::optional<std::string>& application) {
        const auto target = openableOutsideTarget(url);
        if (!target) {
            return false;
        }
        try {
            if (application && !application->empty()) {
                if (const auto entry = applicationEntry(workspace, *application, installedApplications)) {
                    workspace.launchApplication(*entry, {*target});
                    return true;
                }
            }
            workspace.open(*target);
            return true;
        } catch (const DesktopWorkspaceError&) {
            return false;
        }
    }};
}

} // namespace kestrovane
