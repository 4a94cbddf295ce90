#pragma once

#include "FileSearchFeature/FileFinder.hpp"

#include <chrono>

namespace kestrovane {

class Clock;

// The finder of last resort: walks the scope breadth-first, never through symbolic
// links, skipping the folders the caller says it would drop anyway, and reports
// files and folders whose name contains the query in any letter case. It stops at
// the limit, on cancellation, or when its time budget is spent.
class WalkingFileFinder final : public FileFinder {
public:
    WalkingFileFinder(const Clock& clock, std::chrono::milliseconds budget);

    [[nodiscard]] std::vector<std::string> paths(const FileFinderRequest& request,
                                                 const CancellationToken& token) const override;

private:
    const Clock& clock_;
    std::chrono::milliseconds budget_;
};

} // namespace kestrovane
