#pragma once

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace kestrovane::test {

// Locks by path held inside the process: one holder per path at a time. The
// store's in-memory locks of tests are made of it.
class InMemoryPathLocks {
public:
    // Holds `path` when it is free.
    [[nodiscard]] bool tryTake(const std::filesystem::path& path);
    // Waits until `path` is free, then holds it.
    void take(const std::filesystem::path& path);
    void release(const std::filesystem::path& path);

private:
    std::mutex mutex_;
    std::condition_variable released_;
    std::set<std::string> held_;
};

// A hold of one path of `locks`, as the hold type `Hold` of a lock interface;
// destroying it releases the path.
template <typename Hold> class InMemoryPathLockHold final : public Hold {
public:
    InMemoryPathLockHold(std::shared_ptr<InMemoryPathLocks> locks, std::filesystem::path path)
        : locks_(std::move(locks)), path_(std::move(path)) {}
    ~InMemoryPathLockHold() override { locks_->release(path_); }
    InMemoryPathLockHold(const InMemoryPathLockHold&) = delete;
    InMemoryPathLockHold& operator=(const InMemoryPathLockHold&) = delete;

private:
    std::shared_ptr<InMemoryPathLocks> locks_;
    std::filesystem::path path_;
};

} // namespace kestrovane::test
