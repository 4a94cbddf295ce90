#include "Platform/Accessibility/AccessibilityWorker.hpp"

#include "KestrovaneShared/WorkerPool.hpp"
#include "Platform/Accessibility/AtspiAccessibilityTree.hpp"

namespace kestrovane {

AccessibilityWorker::AccessibilityWorker()
    : tree_(std::make_shared<AtspiAccessibilityTree>()), pool_(std::make_unique<ThreadWorkerPool>(1)) {}

AccessibilityWorker::~AccessibilityWorker() = default;

} // namespace kestrovane
