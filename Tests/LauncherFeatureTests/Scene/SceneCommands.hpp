/*
 * Builds small launcher commands and a search snapshot for scene tests. The specific builders all
 * go through one general builder, which fills in the parts a scene test does not care about, so
 * they differ only in id, category, content and title. The resulting commands can then be wrapped
 * in a snapshot of a search.
 */
#pragma once

#include "KestrovaneCommandKit/CommandSection.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "LauncherFeature/Scene/LauncherSceneSnapshot.hpp"

#include <string>
#include <vector>

namespace kestrovane::test {

// An empty title falls back to the id, so a test can find the command by the same text in both
// places. The action is a Noop carrying that id.
inline LauncherCommand sceneCommand(const std::string& id, CommandCategory category,
                                    LauncherCommandContent content = {}, const std::string& title = "") {
    return LauncherCommand(LauncherCommandIdentity(id, category), {.title = title.empty() ? id : title},
                           std::move(content), std::nullopt, LauncherCommandSearchMetadata({}, 0),
                           {CommandAction::Noop{id}, false});
}

inline LauncherCommand trackingCommand(const std::string& id, const std::string& number,
                                       std::vector<LauncherTrackingEventContent> events = {}) {
    return sceneCommand(id, CommandCategory::tracking,
                        LauncherTrackingContent{.trackingNumber = number, .events = std::move(events)});
}

inline LauncherCommand weatherCommand() {
    return sceneCommand("weather:now", CommandCategory::weather, LauncherWeatherContent{.locationName = "Oslo"});
}

// A calculator answer to the query "2+2".
inline LauncherCommand calculatorCommand() {
    // The title holds the query and the content stays empty, so only the category marks this as a
    // calculation.
    return sceneCommand("calc:4", CommandCategory::calculator, {}, "2+2");
}

inline LauncherCommand applicationCommand(const std::string& name) {
    return sceneCommand("app:" + name, CommandCategory::applications);
}

// The root list searching `query`, the commands in one results section.
inline LauncherSceneSnapshot searching(const std::string& query, std::vector<LauncherCommand> commands) {
    LauncherSceneSnapshot snapshot;
    snapshot.search.query = query;
    // Copied here because the next statement moves the same commands into the section. Swapping
    // the two would leave this list without them.
    snapshot.search.visibleCommands = commands;
    snapshot.search.visibleSections = {CommandSection::results(std::move(commands))};
    return snapshot;
}

} // namespace kestrovane::test
