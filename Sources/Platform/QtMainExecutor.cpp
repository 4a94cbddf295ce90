#include "Platform/QtMainExecutor.hpp"

#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <QTimer>

namespace kestrovane {

QtMainExecutor::QtMainExecutor() : context_(std::make_unique<QObject>()) {}

QtMainExecutor::~QtMainExecutor() = default;

void QtMainExecutor::post(Task task) {
    QMetaObject::invokeMethod(context_.get(), std::move(task), Qt::QueuedConnection);
}

CancellationToken QtMainExecutor::postAfter(std::chrono::nanoseconds delay, Task task) {
    CancellationToken token;
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(delay);
    // QTimer must be started on the context's thread; hop there first.
    QMetaObject::invokeMethod(
        context_.get(),
        [context = context_.get(), milliseconds, token, task = std::move(task)]() mutable {
            QTimer::singleShot(milliseconds, context, [token, task = std::move(task)] {
                if (!token.isCancelled()) {
                    task();
                }
            });
        },
        Qt::QueuedConnection);
    return token;
}

bool QtMainExecutor::isCurrent() const { return QThread::currentThread() == context_->thread(); }

} // namespace kestrovane
