/*
 * Turns the block reasons of an extension's commands into the sentence that closes an import. The
 * message is built on the list of blocked commands, so its count and the reasons after it always
 * agree.
 */
#include "StoreFeature/Import/RaycastImportOutcome.hpp"

#include "StoreFeature/Import/RaycastCommandBlocks.hpp"

namespace kestrovane::RaycastImportOutcome {

std::vector<std::string> unrunnableCommands(const StoreInstalledExtension& extension) {
    std::vector<std::string> sentences;
    for (const auto& command : extension.commands) {
        if (const auto reason = RaycastCommandBlocks::reason(command)) {
            sentences.push_back(RaycastCommandBlocks::sentence(command, *reason));
        }
    }
    return sentences;
}

std::string message(std::string_view verb, const StoreInstalledExtension& extension) {
    auto message = std::string(verb) + " " + extension.title;
    const auto unrunnable = unrunnableCommands(extension);
    if (unrunnable.empty()) {
        return message;
    }
    // The total picks the wording: 1 of 1 blocked says "its command cannot run", 3 of 3 "none of
    // its 3 commands can run", and 1 of 3 "1 of its 3 commands cannot run".
    const auto count = extension.commands.size();
    if (count == 1) {
        message += ", but its command cannot run.";
    } else if (unrunnable.size() == count) {
        message += ", but none of its " + std::to_string(count) + " commands can run.";
    } else {
        message +=
            ", but " + std::to_string(unrunnable.size()) + " of its " + std::to_string(count) + " commands cannot run.";
    }
    for (const auto& sentence : unrunnable) {
        message += " " + sentence;
    }
    return message;
}

} // namespace kestrovane::RaycastImportOutcome
