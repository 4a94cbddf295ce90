#pragma once

#include "KestrovaneShared/Async/MainExecutor.hpp"

#include <memory>

class QObject;

namespace kestrovane {

// The main executor of the running application: Qt's event loop on the thread
// that created it. Posting is safe from any thread.
class QtMainExecutor final : public MainExecutor {
public:
    QtMainExecutor();
    ~QtMainExecutor() override;

    void post(Task task) override;
    CancellationToken postAfter(std::chrono::nanoseconds delay, Task task) override;
    [[nodiscard]] bool isCurrent() const override;

private:
    std::unique_ptr<QObject> context_;
};

} // namespace kestrovane
