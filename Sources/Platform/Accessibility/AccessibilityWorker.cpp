/*
 * Pairs the accessibility tree with a pool of one thread, by default using the tree from the live
 * backend module.
 */
#include "Platform/Accessibility/AccessibilityWorker.hpp"

#include "KestrovaneShared/Async/WorkerPool.hpp"
#include "Platform/Modules/AccessibilityBackendModule.hpp"
#include "Platform/Modules/LoadedAccessibilityTree.hpp"

namespace kestrovane {

AccessibilityWorker::AccessibilityWorker()
    : AccessibilityWorker(std::make_shared<LoadedAccessibilityTree>(AccessibilityBackendModule::live())) {}

// One thread is what makes the queue serial; a second would let library calls overlap.
AccessibilityWorker::AccessibilityWorker(std::shared_ptr<BusAccessibilityTree> tree)
    : tree_(std::move(tree)), pool_(std::make_unique<ThreadWorkerPool>(1)) {}

AccessibilityWorker::~AccessibilityWorker() = default;

} // namespace kestrovane
