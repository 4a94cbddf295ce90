#pragma once

#include "FileSearchFeature/FileFinder.hpp"
#include "FileSearchFeature/FinderOutputLines.hpp"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace kestrovane {

// A finder that is an external program printing one path per line. The program runs
// in its own process group without a shell; it is stopped (SIGTERM, then SIGKILL
// after a grace period) as soon as enough paths are in or the search is cancelled.
// A program that fails on its own answers nothing, whatever it printed.
class ProcessFileFinder final : public FileFinder {
public:
    using CommandLine = std::function<std::vector<std::string>(const FileFinderRequest&)>;
    // Which printed paths count toward the limit; all of them when empty.
    using PathFilter = std::function<bool(const FileFinderRequest&, const std::string& path)>;

    explicit ProcessFileFinder(CommandLine commandLine, PathFilter filter = {},
                               std::chrono::milliseconds killGrace = std::chrono::milliseconds(500));

    [[nodiscard]] std::vector<std::string> paths(const FileFinderRequest& request,
                                                 const CancellationToken& token) const override;

private:
    CommandLine commandLine_;
    PathFilter filter_;
    std::chrono::milliseconds killGrace_;
};

} // namespace kestrovane
