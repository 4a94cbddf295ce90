#pragma once

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace kestrovane::IcsCalendarFolder {

// The folder's ".ics" regular files, one calendar each, sorted by name. Inline:
// the program reads it to tell whether the store exists, without the calendar
// reader that parses the files.
[[nodiscard]] inline std::vector<std::filesystem::path> calendarFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->path().extension() == ".ics" && std::filesystem::is_regular_file(entry->status())) {
            files.push_back(entry->path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace kestrovane::IcsCalendarFolder
