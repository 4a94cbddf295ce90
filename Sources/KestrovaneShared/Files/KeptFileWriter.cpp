#include "KestrovaneShared/Files/KeptFileWriter.hpp"

#include "KestrovaneShared/Time/Clock.hpp"

#include <fmt/format.h>

#include <utility>

namespace kestrovane {

KeptFileWriter::KeptFileWriter(std::string logCategory, std::string what, AtomicFileWriter write,
                               std::shared_ptr<const Clock> clock)
    : logger_(std::move(logCategory)), what_(std::move(what)), write_(std::move(write)),
      clock_(clock ? std::move(clock) : std::make_shared<SystemClock>()) {}

void KeptFileWriter::setFailureHandler(FailureHandler handler) {
    const std::lock_guard lock(mutex_);
    failureHandler_ = std::move(handler);
}

void KeptFileWriter::setSetAsideHandler(SetAsideFileHandler handler) {
    const std::lock_guard lock(mutex_);
    setAsideHandler_ = std::move(handler);
}

std::optional<SaveFailure> KeptFileWriter::write(const std::filesystem::path& path, std::string_view contents) {
    try {
        write_(path, contents);
    } catch (const std::exception& error) {
        logger_.error(fmt::format("Could not save {}: {}", what_, error.what()));
        const auto failure = SaveFailure::of(error);
        const std::lock_guard lock(mutex_);
        if (told_.markTold(failure) && failureHandler_) {
            failureHandler_(failure.reason);
        }
        return failure;
    }
    const std::lock_guard lock(mutex_);
    told_.saveSucceeded();
    return std::nullopt;
}

bool KeptFileWriter::setAside(const std::filesystem::path& path, std::string_view why) {
    SetAsideFileHandler tell;
    {
        const std::lock_guard lock(mutex_);
        tell = setAsideHandler_;
    }
    return setUnreadableFileAside(path, why, clock_->wallNow(), {.logger = logger_, .what = what_}, tell);
}

} // namespace kestrovane
