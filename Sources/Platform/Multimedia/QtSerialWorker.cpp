/*
 * Runs jobs one after another on a thread by posting them to a QObject that lives there.
 */
#include "Platform/Multimedia/QtSerialWorker.hpp"

#include <QMetaObject>

#include <utility>

namespace kestrovane {

QtSerialWorker::QtSerialWorker(std::string_view label) : context_(std::make_unique<QObject>()) {
    thread_.setObjectName(QString::fromUtf8(label.data(), qsizetype(label.size())));
    context_->moveToThread(&thread_);
    thread_.start();
}

QtSerialWorker::~QtSerialWorker() {
    stop();
}

void QtSerialWorker::submit(Job job) {
    std::lock_guard lock(mutex_);
    if (!isStopped_) {
        QMetaObject::invokeMethod(context_.get(), std::move(job), Qt::QueuedConnection);
    }
}

void QtSerialWorker::stop() {
    {
        std::lock_guard lock(mutex_);
        if (std::exchange(isStopped_, true)) {
            return;
        }
        // Quitting is queued like a job, so earlier jobs run first. The lock is released before
        // the wait, so a running job can still call submit() without deadlock.
        QMetaObject::invokeMethod(
            context_.get(), [this] { thread_.quit(); }, Qt::QueuedConnection);
    }
    thread_.wait();
}

} // namespace kestrovane
