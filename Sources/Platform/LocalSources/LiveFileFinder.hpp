#pragma once

#include "FileSearchFeature/FileFinder.hpp"

#include <chrono>
#include <memory>
#include <string>

namespace kestrovane {

class Clock;

// The walker, joined by plocate while its database exists: the walk sees files made
// since the database's last rebuild, the database reaches further than the walk's time
// budget. The database is looked for again on every search, so one built later joins.
class LiveFileFinder final : public FileFinder {
public:
    static constexpr std::chrono::milliseconds walkBudget{300};

    explicit LiveFileFinder(const Clock& clock, std::string plocateDatabase);

    [[nodiscard]] std::vector<std::string> paths(const FileFinderRequest& request,
                                                 const CancellationToken& token) const override;

private:
    std::string plocateDatabase_;
    std::unique_ptr<FileFinder> plocate_;
    std::unique_ptr<FileFinder> walker_;
};

} // namespace kestrovane
