/*
 * Converts installed applications into launcher rows and sorts them for display. Each row's title
 * is chosen first, since the search keywords are filtered against it, and the entry file's path
 * then supplies the id, the icon and the launch action. The list version maps each application
 * through the single version and sorts the finished rows by the titles chosen there.
 */
#include "ApplicationsFeature/InstalledApplication.hpp"

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneShared/Text/Text.hpp"

#include <algorithm>

namespace kestrovane::InstalledApplicationMapper {

LauncherCommand command(const InstalledApplication& application) {
    // This starting value survives only when each candidate below is blank, the file stem
    // included.
    std::string title = application.fileStem;
    for (const auto* candidate :
         {&application.localizedName, &application.name, &application.executableName, &application.fileStem}) {
        // Trimming comes before the test, so a name made of blanks counts as missing and the next
        // candidate is tried.
        if (auto trimmed = text::trimmed(*candidate); !trimmed.empty()) {
            title = std::move(trimmed);
            break;
        }
    }
    std::vector<std::string> keywords;
    const auto add = [&](const std::string& keyword) {
        // The comparison is exact and case-sensitive: with the title Firefox, the keyword firefox
        // is kept. Keywords are not compared with each other, so one may occur twice.
        if (!keyword.empty() && keyword != title) {
            keywords.push_back(keyword);
        }
    };
    for (const auto* keyword :
         {&application.desktopFileID, &application.executableName, &application.fileStem, &application.genericName}) {
        add(*keyword);
    }
    for (const auto& keyword : application.keywords) {
        add(keyword);
    }
    // The prefix keeps these ids apart from the system commands, whose ids begin with system:. The
    // path tells applications with the same title apart.
    const auto id = "app:" + application.path;
    // The title is moved from here, so the keywords, which are checked against it, have to be
    // complete by now.
    return LauncherCommand(LauncherCommandIdentity(id, CommandCategory::applications),
                           LauncherCommandPresentation{
                               .title = std::move(title),
                               .subtitle = {},
                               .icon = {.systemImage = "app.dashed", .localPath = application.path},
                               .accessory = {.text = "Application"},
                           },
                           LauncherCommandContent::Standard{}, std::nullopt,
                           LauncherCommandSearchMetadata(std::move(keywords), 40),
                           LauncherCommandExecution{CommandAction::LaunchApplication{application.path}, true});
}

std::vector<LauncherCommand> commands(const std::vector<InstalledApplication>& applications) {
    std::vector<LauncherCommand> result;
    result.reserve(applications.size());
    for (const auto& application : applications) {
        result.push_back(command(application));
    }
    // Sorting happens after mapping because the title is not known before: it may come from any of
    // four fields.
    std::stable_sort(result.begin(), result.end(), [](const LauncherCommand& lhs, const LauncherCommand& rhs) {
        return text::localizedCaseInsensitiveCompare(lhs.presentation().title, rhs.presentation().title) < 0;
    });
    return result;
}

} // namespace kestrovane::InstalledApplicationMapper
