#include "KestrovaneShared/Files/KeptFileWriter.hpp"

#include <fmt/format.h>

#include <utility>

namespace kestrovane {

KeptFileWriter::KeptFileWriter(std::string logCategory, std::string what, AtomicFileWriter write)
    : logger_(std::move(logCategory)), what_(std::move(what)), write_(std::move(write)) {}

void KeptFileWriter::setFailureHandler(FailureHandler handler) {
    const std::lock_guard lock(mutex_);
    failureHandler_ = std::move(handler);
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

} // namespace kestrovane
