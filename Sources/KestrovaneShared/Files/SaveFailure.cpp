#include "KestrovaneShared/Files/SaveFailure.hpp"

#include <cerrno>

namespace kestrovane {
namespace {

// The system's words start with a capital and stand alone; here they follow a colon.
std::string inSentence(std::string words) {
    if (!words.empty() && words.front() >= 'A' && words.front() <= 'Z' &&
        (words.size() < 2 || words[1] < 'A' || words[1] > 'Z')) {
        words.front() = static_cast<char>(words.front() - 'A' + 'a');
    }
    return words;
}

std::string reasonFor(const std::error_code& cause) {
    if (cause.category() == std::generic_category() || cause.category() == std::system_category()) {
        switch (cause.value()) {
        case ENOSPC:
            return "the disk is full";
        case EDQUOT:
            return "the disk quota is used up";
        case EROFS:
            return "the disk is read-only";
        case EACCES:
        case EPERM:
            return "the folder may not be written to";
        case EISDIR:
            return "a folder is in the way of the file";
        case ENOTDIR:
            return "a file is in the way of its folder";
        case EIO:
            return "the disk reported an error";
        default:
            break;
        }
    }
    return inSentence(cause.message());
}

} // namespace

SaveFailure SaveFailure::of(const std::error_code& cause) {
    return {cause, reasonFor(cause)};
}

SaveFailure SaveFailure::of(const std::exception& error) {
    if (const auto* system = dynamic_cast<const std::system_error*>(&error)) {
        return of(system->code());
    }
    return {{}, inSentence(error.what())};
}

bool ToldSaveFailures::markTold(const SaveFailure& failure) {
    // Failures the system did not report are told apart by what they say.
    return told_
        .insert(failure.cause ? failure.cause.category().name() + std::to_string(failure.cause.value())
                              : failure.reason)
        .second;
}

} // namespace kestrovane
