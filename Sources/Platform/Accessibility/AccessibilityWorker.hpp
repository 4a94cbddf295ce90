#pragma once

#include <memory>

namespace kestrovane {

class BusAccessibilityTree;
class WorkerPool;

// The serial queue that talks to the accessibility bus and the one tree it reads there:
// libatspi is not thread-safe, so its calls run one at a time. Call mute and the shortcut setup's reader of the
// desktop's Settings both submit their work to `pool` and read `tree` only inside it.
class AccessibilityWorker {
public:
    // The tree of the accessibility module.
    AccessibilityWorker();
    explicit AccessibilityWorker(std::shared_ptr<BusAccessibilityTree> tree);
    ~AccessibilityWorker();
    AccessibilityWorker(const AccessibilityWorker&) = delete;
    AccessibilityWorker& operator=(const AccessibilityWorker&) = delete;

    [[nodiscard]] WorkerPool& pool() { return *pool_; }
    [[nodiscard]] const std::shared_ptr<BusAccessibilityTree>& tree() const { return tree_; }

private:
    std::shared_ptr<BusAccessibilityTree> tree_;
    // Last: it finishes the queued work while the tree still exists.
    std::unique_ptr<WorkerPool> pool_;
};

} // namespace kestrovane
