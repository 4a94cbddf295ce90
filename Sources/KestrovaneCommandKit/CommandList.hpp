#pragma once

#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include <compare>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <span>
#include <vector>

namespace kestrovane {

// An immutable list of commands that copies in constant time: copies and slices
// share one storage. Its entries point at commands the storage owns or into holders
// it keeps alive (the shared catalogue), so the thousands of commands a short query
// ranks are listed, sectioned and published without copying one of them.
class CommandList {
    struct Storage;

public:
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using iterator_concept = std::random_access_iterator_tag;
        using value_type = LauncherCommand;
        using difference_type = std::ptrdiff_t;
        using pointer = const LauncherCommand*;
        using reference = const LauncherCommand&;

        const_iterator() = default;

        reference operator*() const { return **entry_; }
        pointer operator->() const { return *entry_; }
        reference operator[](difference_type offset) const { return *entry_[offset]; }

        const_iterator& operator++() { return ++entry_, *this; }
        const_iterator operator++(int) { return const_iterator(entry_++); }
        const_iterator& operator--() { return --entry_, *this; }
        const_iterator operator--(int) { return const_iterator(entry_--); }
        const_iterator& operator+=(difference_type offset) { return entry_ += offset, *this; }
        const_iterator& operator-=(difference_type offset) { return entry_ -= offset, *this; }
        friend const_iterator operator+(const_iterator it, difference_type offset) { return it += offset; }
        friend const_iterator operator+(difference_type offset, const_iterator it) { return it += offset; }
        friend const_iterator operator-(const_iterator it, difference_type offset) { return it -= offset; }
        friend difference_type operator-(const_iterator lhs, const_iterator rhs) { return lhs.entry_ - rhs.entry_; }

        bool operator==(const const_iterator&) const = default;
        auto operator<=>(const const_iterator&) const = default;

    private:
        friend class CommandList;
        explicit const_iterator(const LauncherCommand* const* entry) : entry_(entry) {}

        const LauncherCommand* const* entry_ = nullptr;
    };

    using iterator = const_iterator;
    using value_type = LauncherCommand;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = const LauncherCommand&;
    using const_reference = const LauncherCommand&;

    // Gathers a list's entries; every list it builds shares the commands it added.
    class Builder {
    public:
        Builder();
        Builder(Builder&&) noexcept;
        Builder& operator=(Builder&&) noexcept;
        ~Builder();

        void reserve(std::size_t count);
        // A command the list keeps a copy of.
        void add(LauncherCommand command);
        // A command inside `holder`, which the list keeps alive instead of copying it.
        void add(const LauncherCommand& command, const std::shared_ptr<const void>& holder);
        // A command of another list, kept alive with that list's storage.
        void add(const CommandList& list, std::size_t position);
        // Every command of another list, kept alive with that list's storage.
        void append(const CommandList& list);
        [[nodiscard]] CommandList build() &&;

    private:
        void keep(const std::shared_ptr<const void>& holder);
        void keep(const std::shared_ptr<const Storage>& storage);

        std::shared_ptr<Storage> storage_;
    };

    CommandList() = default;
    // Implicit: every list that was a vector of commands reads as one of these.
    CommandList(std::vector<LauncherCommand> commands); // NOLINT(google-explicit-constructor)
    CommandList(std::initializer_list<LauncherCommand> commands);

    [[nodiscard]] std::size_t size() const { return size_; }
    [[nodiscard]] bool empty() const { return size_ == 0; }
    [[nodiscard]] const LauncherCommand& operator[](std::size_t position) const { return *entries_[position]; }
    // Throws std::out_of_range past the end.
    [[nodiscard]] const LauncherCommand& at(std::size_t position) const;
    [[nodiscard]] const LauncherCommand& front() const { return *entries_[0]; }
    [[nodiscard]] const LauncherCommand& back() const { return *entries_[size_ - 1]; }
    [[nodiscard]] const_iterator begin() const { return const_iterator(entries_); }
    [[nodiscard]] const_iterator end() const { return const_iterator(entries_ + size_); }

    // The `count` commands from `offset`, sharing this list's storage.
    [[nodiscard]] CommandList slice(std::size_t offset, std::size_t count) const;

    // The commands at `positions`, in that order, sharing this list's commands; a
    // contiguous ascending run of positions is a slice.
    [[nodiscard]] CommandList select(std::span<const std::size_t> positions) const;

    // The commands `keep` accepts, in order, sharing this list's commands.
    template <typename Keep> [[nodiscard]] CommandList filtered(const Keep& keep) const {
        std::vector<std::size_t> positions;
        for (std::size_t position = 0; position < size_; ++position) {
            if (keep(*entries_[position])) {
                positions.push_back(position);
            }
        }
        return select(positions);
    }

    // Equal when the commands are; constant time for a copy or the same slice.
    bool operator==(const CommandList& other) const;

private:
    CommandList(std::shared_ptr<const Storage> storage, const LauncherCommand* const* entries, std::size_t size);

    std::shared_ptr<const Storage> storage_;
    const LauncherCommand* const* entries_ = nullptr; // into storage_
    std::size_t size_ = 0;
};

} // namespace kestrovane
