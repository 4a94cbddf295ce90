#include "FuzzChecks.hpp"
#include "StillClock.hpp"

#include "ClipboardFeature/ClipboardHistoryFile.hpp"
#include "ClipboardFeature/ClipboardHistoryRepository.hpp"
#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Async/WorkerPool.hpp"
#include "KestrovaneShared/Time/Clock.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kestrovane::fuzz {
namespace {

// Jobs and completions run inside the call that submits them, so the repository
// has finished with the disk when persistNow returns.
class InlineWorkers final : public WorkerPool, public MainExecutor {
public:
    void submit(Job job) override { job(); }
    void post(Task task) override { task(); }
    CancellationToken postAfter(std::chrono::nanoseconds, Task) override { return {}; }
    [[nodiscard]] bool isCurrent() const override { return true; }
};

} // namespace

void checkClipboardHistoryFile(Input input) {
    const auto contents = text(input);
    const auto decoded = ClipboardHistoryFile::decoded(contents);
    if (decoded) {
        const auto encoded = ClipboardHistoryFile::encoded(*decoded);
        require(encoded.has_value(), "a list read from a file can be written again");
        require(ClipboardHistoryFile::decoded(*encoded) == decoded, "writing and reading again gives an equal list");
    }

    // The repository over the same file: it loads what decodes, and when it then
    // writes, a file it could not read is kept aside under another name.
    const ClipboardHistoryStorageLocations locations{std::filesystem::path(scratchFolder()) / "clipboard"};
    std::filesystem::remove_all(locations.rootDirectory);
    std::filesystem::create_directories(locations.rootDirectory);
    std::ofstream(locations.historyFile(), std::ios::binary) << contents;
    InlineWorkers workers;
    const StillClock clock;
    ClipboardHistoryRepository repository(locations, workers, workers, clock);
    std::vector<ClipboardHistoryEntry> loaded;
    repository.loadEntries([&loaded](std::vector<ClipboardHistoryEntry> entries) { loaded = std::move(entries); });
    require(loaded == decoded.value_or(std::vector<ClipboardHistoryEntry>()),
            "the repository loads the whole list or nothing");
    auto written = loaded;
    written.insert(written.begin(), ClipboardHistoryEntry{.id = "fuzz-entry", .text = "fuzz"});
    repository.persistNow({.entries = written, .revision = 1, .previewRevision = 0, .activeRemoteImageFilenames = {}},
                          {}, [] {});
    require(ClipboardHistoryFile::decoded(fileText(locations.historyFile())) == written,
            "the history file holds the list written last");
    if (!decoded) {
        require(someFileHolds(locations.rootDirectory, contents), "a file that cannot be read is set aside whole");
    }
}

} // namespace kestrovane::fuzz
