#pragma once

#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace kestrovane {

class CommandSearchTable;

// The launcher's catalogue as one immutable value, shared by the main thread and
// the ranking work off it, so a keystroke never copies the catalogue. What ranking
// needs beyond the commands is prepared once, on first use, by whichever thread
// asks first.
class CommandCatalog {
public:
    [[nodiscard]] static std::shared_ptr<const CommandCatalog> make(std::vector<LauncherCommand> commands);
    [[nodiscard]] static const std::shared_ptr<const CommandCatalog>& empty();

    explicit CommandCatalog(std::vector<LauncherCommand> commands);
    CommandCatalog(const CommandCatalog&) = delete;
    CommandCatalog& operator=(const CommandCatalog&) = delete;
    ~CommandCatalog();

    [[nodiscard]] const std::vector<LauncherCommand>& commands() const { return commands_; }
    [[nodiscard]] std::size_t size() const { return commands_.size(); }

    // Prepares now everything below that a typed query reads, so no keystroke waits for it.
    void prepareForQueries() const;

    // For each command, the position of its title in the localized case-insensitive
    // order; titles that compare equal share a position. Comparing two positions
    // gives the same answer as comparing the titles, without the collator.
    [[nodiscard]] const std::vector<std::uint32_t>& titleOrder() const;

    // For each command, the position of its id in byte order; equal ids share a
    // position, so ties of the ranking are settled without reading the ids.
    [[nodiscard]] const std::vector<std::uint32_t>& idOrder() const;

    // The commands' search texts and ranking keys packed for a keystroke's scan.
    [[nodiscard]] const CommandSearchTable& searchTable() const;

    // Whether a command of this catalogue that is not a file result and may be
    // tracked has this usage key: the keys whose counts reorder a ranked list.
    [[nodiscard]] bool hasCountedUsageKey(std::string_view usageKey) const;

    // The positions of the commands with this usage key, in catalogue order: where a
    // usage count applies, found without reading every ranked command.
    [[nodiscard]] std::span<const std::uint32_t> positionsWithUsageKey(std::string_view usageKey) const;

    // The positions, in catalogue order, of the commands other than files whose
    // exact-title key (LauncherTextNormalizer::normalize of the title) is `key`:
    // the commands a query names exactly. None for the empty key.
    [[nodiscard]] std::vector<std::uint32_t> positionsWithExactTitle(std::string_view key) const;

private:
    std::vector<LauncherCommand> commands_;
    mutable std::once_flag titleOrderOnce_;
    mutable std::vector<std::uint32_t> titleOrder_;
    mutable std::once_flag idOrderOnce_;
    mutable std::vector<std::uint32_t> idOrder_;
    mutable std::once_flag searchTableOnce_;
    mutable std::unique_ptr<const CommandSearchTable> searchTable_;
    void prepareUsageKeys() const;

    mutable std::once_flag usageKeysOnce_;
    mutable std::unordered_set<std::string_view> countedUsageKeys_;
    mutable std::unordered_map<std::string_view, std::vector<std::uint32_t>> usagePositions_;
    // Sorted by key, then position, so a key's commands are one run found by halving.
    mutable std::once_flag exactTitlesOnce_;
    mutable std::vector<std::pair<std::string, std::uint32_t>> exactTitles_;
};

using SharedCommandCatalog = std::shared_ptr<const CommandCatalog>;

} // namespace kestrovane
