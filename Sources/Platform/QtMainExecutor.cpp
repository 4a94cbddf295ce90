#include "Platform/QtMainExecutor.hpp"

#include "KestrovaneShared/Async/CancellableTask.hpp"
#include "KestrovaneShared/Async/MainThread.hpp"

#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <QTimer>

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
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(delay);
    // QTimer must be started on the context's thread; hop there first.
    QMetaObject::invokeMethod(
        context_.get(),
        [context = context_.get(), milliseconds, cancellable = CancellableTask(token, std::move(task))] {
            QTimer::singleShot(milliseconds, context, cancellable);
        },
        Qt::QueuedConnection);
    return token;
}

bool QtMainExecutor::isCurrent() const {
    return QThread::currentThread() == context_->thread();
}

} // namespace kestrovane
