#include "Platform/LocalSources/LiveFileFinder.hpp"

#include "Platform/FileSearch/PlocateFileFinder.hpp"
#include "Platform/FileSearch/WalkingFileFinder.hpp"

namespace kestrovane {

LiveFileFinder::LiveFileFinder(const Clock& clock, std::string plocateDatabase)
    : plocateDatabase_(std::move(plocateDatabase)), plocate_(PlocateFileFinder::make(plocateDatabase_)),
      walker_(std::make_unique<WalkingFileFinder>(clock, walkBudget)) {}

std::vector<std::string> LiveFileFinder::paths(const FileFinderRequest& request, const CancellationToken& token) const {
    const auto& finder = PlocateFileFinder::isAvailable(plocateDatabase_) ? plocate_ : walker_;
    return finder->paths(request, token);
}

} // namespace kestrovane
