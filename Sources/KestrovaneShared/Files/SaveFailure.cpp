#include "KestrovaneShared/Files/SaveFailure.hpp"

#include "KestrovaneShared/Text/Text.hpp"

#include <cerrno>

namespace kestrovane {
namespace {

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
    return withFirstLetter(cause.message(), false);
}

} // namespace

std::string withFirstLetter(std::string words, bool capital) {
    if (words.empty()) {
        return words;
    }
    const char first = words.front();
    const bool abbreviation = words.size() > 1 && words[1] >= 'A' && words[1] <= 'Z';
    if (capital && first >= 'a' && first <= 'z') {
        words.front() = static_cast<char>(first - 'a' + 'A');
    } else if (!capital && !abbreviation && first >= 'A' && first <= 'Z') {
        words.front() = static_cast<char>(first - 'A' + 'a');
    }
    return words;
}

SaveFailure SaveFailure::of(const std::error_code& cause) {
    return {cause, reasonFor(cause)};
}

SaveFailure SaveFailure::of(const std::exception& error) {
    if (const auto* system = dynamic_cast<const std::system_error*>(&error)) {
        return of(system->code());
    }
    return {{}, withFirstLetter(text::asClause(error.what()), false)};
}

bool ToldSaveFailures::markTold(const SaveFailure& failure) {
    // Failures the system did not report are told apart by what they say.
    return told_
        .insert(failure.cause ? failure.cause.category().name() + std::to_string(failure.cause.value())
                              : failure.reason)
        .second;
}

} // namespace kestrovane
