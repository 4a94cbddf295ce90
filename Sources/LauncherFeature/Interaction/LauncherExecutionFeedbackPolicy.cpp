/*
 * Maps a command action, its title and the selected command to answers about feedback: whether a
 * run shows progress or completion, and the text to show. Runtime requests are judged by their
 * action string and context, other actions by their type. Titles come from fixed verb tables, with
 * the runtime action tried before the words of the title. No state is kept, so the feedback
 * session can ask whether to show a run and then ask for its title.
 */
#include "LauncherFeature/Interaction/LauncherExecutionFeedbackPolicy.hpp"

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneShared/Text/LastPathComponent.hpp"
#include "KestrovaneShared/Text/Text.hpp"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace kestrovane::LauncherExecutionFeedbackPolicy {

namespace {

using Action = CommandAction;

// Runtime actions that only show or navigate: no running indicator, no completion.
constexpr std::array<std::string_view, 11> quietRuntimeActions = {
    "inspect",     "open",      "ps",          "open-url",  "open-target", "open-source",
    "open-detail", "show-form", "show-detail", "show-plan", "show-source",
};

// Lowercases first and composes to NFC afterwards, on both sides, so an accented letter matches
// whether it is stored as one code point or as a base letter with a combining mark.
bool containsIgnoringCase(std::string_view text, std::string_view needle) {
    return text::contains(text::nfc(text::lowercased(text)), text::nfc(text::lowercased(needle)));
}

// The match is exact and case-sensitive, and nullopt lets runningTitle try the title instead. The
// returned view points at a string literal, so it stays valid after the local table is gone.
std::optional<std::string_view> runtimeVerb(std::string_view action) {
    constexpr std::array<std::pair<std::string_view, std::string_view>, 9> verbs = {{
        {"start", "Starting"},
        {"stop", "Stopping"},
        {"restart", "Restarting"},
        {"remove", "Removing"},
        {"delete", "Removing"},
        {"create-container", "Creating container from"},
        {"copy", "Copying"},
        {"copy-id", "Copying"},
        {"copyToClipboard", "Copying"},
    }};
    for (const auto& [name, verb] : verbs) {
        if (name == action) {
            return verb;
        }
    }
    return std::nullopt;
}

// Only the first word counts, in any case: "Restart Now" gives "Restarting", while "Force Restart"
// gives nothing. An empty title, or one made of spaces, also gives nothing.
std::optional<std::string_view> titleVerb(const std::string& title) {
    constexpr std::array<std::pair<std::string_view, std::string_view>, 10> verbs = {{
        {"start", "Starting"},
        {"stop", "Stopping"},
        {"restart", "Restarting"},
        {"remove", "Removing"},
        {"delete", "Removing"},
        {"create", "Creating"},
        {"add", "Creating"},
        {"copy", "Copying"},
        {"save", "Saving"},
        {"update", "Updating"},
    }};
    const auto start = title.find_first_not_of(' ');
    if (start == std::string::npos) {
        return std::nullopt;
    }
    const auto end = title.find(' ', start);
    // For a one-word title `end` is npos, and the resulting length is still at least what remains,
    // so substr stops at the end of the string and takes the whole word.
    const auto firstWord = text::lowercased(std::string_view(title).substr(start, end - start));
    for (const auto& [name, verb] : verbs) {
        if (name == firstWord) {
            return verb;
        }
    }
    return std::nullopt;
}

// A missing command and a blank title both come back as an empty string, so copyHeadsUp needs a
// single emptiness test before it falls back.
std::string trimmedTitle(const std::optional<LauncherCommand>& command) {
    return command ? text::trimmed(command->presentation().title) : std::string();
}

// False without a command, which is why a copy run with no command gets no heads-up.
bool isCategory(const std::optional<LauncherCommand>& command, std::initializer_list<CommandCategory> categories) {
    return command && std::find(categories.begin(), categories.end(), command->identity().category) != categories.end();
}

// Says what happened, "Copied 14", on one line: there is nothing to add below it.
LauncherHUDFeedback copyConfirmation(const std::string& copied, const std::optional<LauncherCommand>& command) {
    return {.title = "Copied " + copied,
            .subtitle = "",
            .previewCommand = command,
            .trailingSystemImage = "clipboard",
            .phase = CommandExecutionFeedback::Phase::success};
}

} // namespace

// Types not listed here default to no indicator, so a new action type has to be added to show one.
bool showsRunningFeedback(const CommandAction& action) {
    if (const auto* request = action.as<ExtensionRuntimeRequest>()) {
        return showsRunningFeedback(*request);
    }
    return action.is<ProcessLaunch>() || action.is<TerminalLaunch>() || action.is<ExtensionCommandRequest>() ||
           action.is<Action::CopyToClipboard>() || action.is<Action::CopyImage>() || action.is<Action::CopyFile>() ||
           action.is<Action::MoveToTrash>();
}

bool showsRunningFeedback(const ExtensionRuntimeRequest& request) {
    // A "push" kind wins over the action name, so even "start" stays quiet. After this check, a
    // name missing from the quiet list counts as work and shows the indicator.
    if (const auto kind = request.context.find("actionKind"); kind != request.context.end() && kind->second == "push") {
        return false;
    }
    return std::find(quietRuntimeActions.begin(), quietRuntimeActions.end(), request.action) ==
           quietRuntimeActions.end();
}

// The default is the reverse of showsRunningFeedback: a type not listed below does show
// completion. Runtime requests give the same answer in both, so a quiet one is quiet at start and
// end.
bool showsCompletion(const CommandAction& action) {
    if (const auto* request = action.as<ExtensionRuntimeRequest>()) {
        return showsRunningFeedback(*request);
    }
    return !(action.is<StoreExtensionCommandRequest>() || action.is<Action::QuickLook>() ||
             action.is<Action::RevealInFinder>() || action.is<Action::OpenSchedule>() ||
             action.is<Action::OpenClipboardHistory>());
}

bool setsCompletionStatus(const CommandAction& action) {
    return !(action.is<Action::SaveTracking>() || action.is<Action::RenameSavedTracking>() ||
             action.is<Action::RemoveSavedTracking>() || action.is<Action::OpenTrackingDetails>() ||
             action.is<Action::RemoveClipboardHistoryItem>());
}

// For a runtime request named "web", action "stop" gives "Stopping web" whatever the title says.
// With an action outside the verb table, the title "Update" gives "Updating web" and "Show Logs"
// gives "Show Logs web".
std::string runningTitle(const CommandAction& action, const std::string& title,
                         const std::optional<LauncherCommand>& command) {
    if (const auto* request = action.as<ExtensionRuntimeRequest>()) {
        const auto& name = request->displayName;
        if (const auto verb = runtimeVerb(request->action)) {
            return std::string(*verb) + " " + name;
        }
        if (const auto verb = titleVerb(title)) {
            return std::string(*verb) + " " + name;
        }
        // Avoids naming the target twice: "Build Web" already contains "web" and is kept as it is.
        return containsIgnoringCase(title, name) ? title : title + " " + name;
    }
    // The command's title names the thing being copied, while `title` names the action, so "Copy
    // Answer" on a command titled "2+3" reads "Copying 2+3".
    if (containsIgnoringCase(title, "copy")) {
        return "Copying " + (command ? command->presentation().title : title);
    }
    return "Running " + title;
}

// A missing message and an empty one are treated alike, so the text is never blank: "Build"
// becomes "Done: Build".
std::string completionTitle(const std::optional<std::string>& message, const std::string& title) {
    return message && !message->empty() ? *message : "Done: " + title;
}

std::optional<LauncherHUDFeedback> copyHeadsUp(const CommandAction& action,
                                               const std::optional<LauncherCommand>& command) {
    if (const auto* copy = action.as<Action::CopyToClipboard>()) {
        // Text copied from a command of another category yields no heads-up.
        if (!isCategory(command,
                        {CommandCategory::translation, CommandCategory::calculator, CommandCategory::clipboard})) {
            return std::nullopt;
        }
        std::string oneLine;
        // Rejoining the words with single spaces folds line breaks and runs of blanks, so " a\n b
        // " becomes "a b" and fits the one-line heads-up.
        for (const auto& word : text::splitAtWhitespace(copy->text)) {
            oneLine += (oneLine.empty() ? "" : " ") + word;
        }
        // An answer's title is the question ("2+3*4", the text to translate): the heads-up
        // names the answer copied instead.
        const bool isAnswer = isCategory(command, {CommandCategory::translation, CommandCategory::calculator});
        auto title = isAnswer ? std::string() : trimmedTitle(command);
        // The order is title, copied text, fixed words. An answer always skips the title, so
        // copying 14 gives "Copied 14"; a clipboard item with a blank title and whitespace-only
        // text gives "Copied Clipboard Item".
        return copyConfirmation(!title.empty() ? title : !oneLine.empty() ? oneLine : "Clipboard Item", command);
    }
    const auto* image = action.as<Action::CopyImage>();
    const auto* file = action.as<Action::CopyFile>();
    if ((image || file) && isCategory(command, {CommandCategory::clipboard})) {
        auto title = trimmedTitle(command);
        // The condition above guarantees that one of the two pointers is set, so `file` is valid
        // whenever `image` is null. An untitled "/tmp/a.png" gives "Copied a.png".
        return copyConfirmation(title.empty() ? lastPathComponent(image ? image->path : file->path) : title, command);
    }
    return std::nullopt;
}

} // namespace kestrovane::LauncherExecutionFeedbackPolicy
