#pragma once

#include "KestrovaneShared/Async/WorkerPool.hpp"

#include <QThread>

#include <memory>
#include <mutex>
#include <string_view>

namespace kestrovane {

// One named thread with a Qt event loop running jobs in order: a serial queue
// whose jobs may own Qt objects that need their thread's signals. Jobs submitted
// after stop() are dropped.
class QtSerialWorker final : public WorkerPool {
public:
    explicit QtSerialWorker(std::string_view label);
    ~QtSerialWorker() override;
    QtSerialWorker(const QtSerialWorker&) = delete;
    QtSerialWorker& operator=(const QtSerialWorker&) = delete;

    void submit(Job job) override;
    // Runs the jobs already queued, then ends the thread. Main thread only.
    void stop();

private:
    QThread thread_;
    std::unique_ptr<QObject> context_;
    std::mutex mutex_;
    bool isStopped_ = false;
};

} // namespace kestrovane
