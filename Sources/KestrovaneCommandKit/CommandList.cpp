/*
 * Implements an immutable list of commands as a range of pointers into shared storage, so slices
 * and selections copy no commands. A Builder fills the storage with commands it owns or with
 * pointers to commands others own, keeping a holder for the latter. build() then freezes it and
 * hands it to the list. Lists cut from one another share that storage, which lives as long as the
 * last of them.
 */
#include "KestrovaneCommandKit/CommandList.hpp"

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <string>
#include <utility>

namespace kestrovane {

// Filled once by a builder, never changed after: the owned commands sit in a deque
// so that adding one never moves those the entries already point at.
struct CommandList::Storage {
    std::vector<const LauncherCommand*> entries;
    std::deque<LauncherCommand> owned;
    std::vector<std::shared_ptr<const void>> holders;

    // Searches from the newest holder, so a run of adds from the same list finds its holder at the
    // first step.
    [[nodiscard]] bool keeps(const void* holder) const {
        return std::any_of(holders.rbegin(), holders.rend(),
                           [holder](const std::shared_ptr<const void>& kept) { return kept.get() == holder; });
    }
};

CommandList::Builder::Builder() : storage_(std::make_shared<Storage>()) {}
CommandList::Builder::Builder(Builder&&) noexcept = default;
CommandList::Builder& CommandList::Builder::operator=(Builder&&) noexcept = default;
CommandList::Builder::~Builder() = default;

void CommandList::Builder::reserve(std::size_t count) {
    storage_->entries.reserve(count);
}

void CommandList::Builder::add(LauncherCommand command) {
    storage_->entries.push_back(&storage_->owned.emplace_back(std::move(command)));
}

// Only the address of the command is stored, so the holder must keep that very object alive.
void CommandList::Builder::add(const LauncherCommand& command, const std::shared_ptr<const void>& holder) {
    keep(holder);
    storage_->entries.push_back(&command);
}

void CommandList::Builder::add(const CommandList& list, std::size_t position) {
    keep(list.storage_);
    storage_->entries.push_back(list.entries_[position]);
}

// An empty list is skipped so that its storage is not kept alive for no entries.
void CommandList::Builder::append(const CommandList& list) {
    if (!list.empty()) {
        keep(list.storage_);
        storage_->entries.insert(storage_->entries.end(), list.entries_, list.entries_ + list.size_);
    }
}

CommandList CommandList::Builder::build() && {
    // Takes the storage out of the builder, which has none afterwards and cannot be added to
    // again.
    std::shared_ptr<const Storage> storage = std::move(storage_);
    // Size and data are read before the return moves the storage pointer away; the array itself
    // stays put, so the entries pointer remains valid.
    const auto size = storage->entries.size();
    const auto* entries = storage->entries.data();
    return {std::move(storage), entries, size};
}

void CommandList::Builder::keep(const std::shared_ptr<const void>& holder) {
    if (!storage_->keeps(holder.get())) {
        storage_->holders.push_back(holder);
    }
}

// Checked before converting, which would cost a reference count per command.
void CommandList::Builder::keep(const std::shared_ptr<const Storage>& storage) {
    if (!storage_->keeps(storage.get())) {
        storage_->holders.emplace_back(storage);
    }
}

CommandList::CommandList(std::vector<LauncherCommand> commands) {
    Builder builder;
    builder.reserve(commands.size());
    for (auto& command : commands) {
        builder.add(std::move(command));
    }
    *this = std::move(builder).build();
}

// An initializer list gives only const elements, so the commands are copied into a vector first
// and moved from there.
CommandList::CommandList(std::initializer_list<LauncherCommand> commands)
    : CommandList(std::vector<LauncherCommand>(commands)) {}

CommandList::CommandList(std::shared_ptr<const Storage> storage, const LauncherCommand* const* entries,
                         std::size_t size)
    : storage_(std::move(storage)), entries_(entries), size_(size) {}

const LauncherCommand& CommandList::at(std::size_t position) const {
    if (position >= size_) {
        throw std::out_of_range("command list position " + std::to_string(position) + " of " + std::to_string(size_));
    }
    return *entries_[position];
}

// Nothing is checked here: offset + count must not exceed the size. Even a short slice keeps the
// whole storage alive.
CommandList CommandList::slice(std::size_t offset, std::size_t count) const {
    return {storage_, entries_ + offset, count};
}

CommandList CommandList::select(std::span<const std::size_t> positions) const {
    if (positions.empty()) {
        return {};
    }
    // Looks for the first neighbours that do not step up by one. Positions 4, 5, 6 have none and
    // become slice(4, 3); 4, 6 or 5, 4 or 4, 4 go through the builder, which keeps their order and
    // repeats.
    const bool isRun = std::adjacent_find(positions.begin(), positions.end(), [](std::size_t lhs, std::size_t rhs) {
                           return rhs != lhs + 1;
                       }) == positions.end();
    if (isRun) {
        return slice(positions.front(), positions.size());
    }
    Builder builder;
    builder.reserve(positions.size());
    for (const auto position : positions) {
        builder.add(*this, position);
    }
    return std::move(builder).build();
}

bool CommandList::operator==(const CommandList& other) const {
    if (size_ != other.size_) {
        return false;
    }
    // Same size and same starting entry mean the same range of shared storage, so no command needs
    // comparing.
    if (entries_ == other.entries_) {
        return true;
    }
    return std::equal(
        entries_, entries_ + size_, other.entries_,
        [](const LauncherCommand* lhs, const LauncherCommand* rhs) { return lhs == rhs || *lhs == *rhs; });
}

} // namespace kestrovane
