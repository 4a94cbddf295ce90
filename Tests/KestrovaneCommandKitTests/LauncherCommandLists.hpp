/*
 * Turns a list of commands into plain strings, so a test can compare a whole list, order and
 * duplicates included, in one expectation. The helpers are inline, so several test files can
 * include them.
 */
#pragma once

#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include <string>
#include <vector>

namespace kestrovane::test {

// The commands' ids, in order.
inline std::vector<std::string> commandIDs(const std::vector<LauncherCommand>& commands) {
    std::vector<std::string> ids;
    for (const auto& command : commands) {
        ids.push_back(command.id());
    }
    return ids;
}

// The commands' titles, in order.
inline std::vector<std::string> commandTitles(const std::vector<LauncherCommand>& commands) {
    std::vector<std::string> titles;
    for (const auto& command : commands) {
        titles.push_back(command.presentation().title);
    }
    return titles;
}

} // namespace kestrovane::test
