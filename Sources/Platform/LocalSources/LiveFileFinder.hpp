#pragma once

#include "FileSearchFeature/FileFinder.hpp"

#include <chrono>
#include <memory>
#include <string>

namespace kestrovane {

class Clock;

// plocate while its database exists, else the walker; asked again on every search so
// a database built later takes over.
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
