#pragma once

#include "KestrovaneShared/Files/AtomicFile.hpp"

#include <atomic>
#include <cstddef>
#include <limits>

namespace kestrovane::test {

// A disk with room for files up to a size: a larger file fails as a full disk
// does, before anything is written, and a smaller one is written atomically.
// The room may change while writers run on other threads.
class SmallDisk {
public:
    explicit SmallDisk(std::size_t room = std::numeric_limits<std::size_t>::max()) : room_(room) {}

    void setRoom(std::size_t bytes) { room_ = bytes; }
    void fill() { room_ = 0; }
    void free() { room_ = std::numeric_limits<std::size_t>::max(); }

    // Valid while this disk lives.
    [[nodiscard]] AtomicFileWriter writer();

private:
    std::atomic<std::size_t> room_;
};

} // namespace kestrovane::test
