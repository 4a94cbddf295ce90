/*
 * Settles the fixture's executors and reads its history back from disk, not from the repository.
 */
#include "Support/Clipboard/ClipboardHistoryStorage.hpp"

#include "ClipboardFeature/ClipboardHistoryFile.hpp"
#include "Support/Settle.hpp"
#include "Support/TestFiles.hpp"

namespace kestrovane::test {

void ClipboardHistoryStorage::settle() {
    // Qualified, since a plain settle would find this member instead.
    test::settle(main, pool);
}

std::optional<std::vector<ClipboardHistoryEntry>> ClipboardHistoryStorage::storedEntries() const {
    const auto contents = readFile(locations.historyFile());
    return contents ? ClipboardHistoryFile::decoded(*contents) : std::nullopt;
}

} // namespace kestrovane::test
