#include "Platform/QtMainExecutor.hpp"

#include "KestrovaneShared/Async/CancellableTask.hpp"
#include "KestrovaneShared/Async/MainThread.hpp"

#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace kestrovane {

QtMainExecutor::QtMainExecutor() : context_(std::make_unique<QObject>()) {
    MainThread::registerExecutor(*this);
}

QtMainExecutor::~QtMainExecutor() {
    MainThread::unregisterExecutor(*this);
}

void QtMainExecutor::post(Task task) {
    QMetaObject::invokeMethod(context_.get(), std::move(task), Qt::QueuedConnection);
}

CancellationToken QtMainExecutor::postAfter(std::chrono::nanoseconds delay, Task task) {
    CancellationToken token;
    const auto due = std::chrono::steady_clock::now() + delay;
    // QTimer must be started on the context's thread; hop there first. The delay counts
    // from now, not from the hop, which waits behind the tasks posted before it, and the
    // timer is precise: a coarse one may fire 5% late, which a debounce adds to every key.
    QMetaObject::invokeMethod(
        context_.get(),
        [context = context_.get(), due, cancellable = CancellableTask(token, std::move(task))] {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(due - std::chrono::steady_clock::now());
            QTimer::singleShot(std::max(left, std::chrono::milliseconds(0)), Qt::PreciseTimer, context, cancellable);
        },
        Qt::QueuedConnection);
    return token;
}

bool QtMainExecutor::isCurrent() const {
    return QThread::currentThread() == context_->thread();
}

} // namespace kestrovane
