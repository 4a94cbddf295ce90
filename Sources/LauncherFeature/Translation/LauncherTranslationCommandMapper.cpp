/*
 * Builds the launcher's translation answer from a request and the snapshot of its progress. parts
 * reduces the snapshot's state to the few values that vary, and command combines them with the
 * texts that are the same in each state. copyTranslationAction later works from the finished
 * command alone, recognising a completed translation by its copy action instead of looking at the
 * snapshot again.
 */
#include "LauncherFeature/Translation/LauncherTranslationCommandMapper.hpp"

#include "LauncherFeature/Translation/LauncherTranslationSnapshot.hpp"

namespace kestrovane::LauncherTranslationCommandMapper {
namespace {

// Lower ranks first at equal score: ahead of the calculator's answers.
constexpr std::int64_t answerPriority = -1200;

// The parts in which the three states differ.
struct StateParts {
    std::string accessory;
    LauncherCommandExecution execution;
    bool isLoading = false;
    std::optional<std::string> errorMessage;
};

StateParts parts(const LauncherTranslationSnapshot& snapshot) {
    // The same target text is shown and copied, so the clipboard receives what the row displays.
    // The true beside the action is the flag that dismisses the launcher.
    if (snapshot.state.is<LauncherTranslationSnapshotState::Translated>()) {
        return {.accessory = snapshot.targetText,
                .execution = {CommandAction::CopyToClipboard{snapshot.targetText}, true},
                .isLoading = false,
                .errorMessage = std::nullopt};
    }
    if (const auto* failed = snapshot.state.as<LauncherTranslationSnapshotState::Failed>()) {
        return {.accessory = failed->message,
                .execution = {CommandAction::Noop{failed->message}, false},
                .isLoading = false,
                .errorMessage = failed->message};
    }
    // Any state other than translated or failed ends up here and is shown as loading.
    return {.accessory = "Translating...",
            .execution = {CommandAction::Noop{}, false},
            .isLoading = true,
            .errorMessage = std::nullopt};
}

} // namespace

LauncherCommand command(const TranslationQuery& request, const LauncherTranslationSnapshot& snapshot) {
    auto state = parts(snapshot);
    // Title, subtitle and search words come from the request, whereas the content comes from the
    // snapshot. The request's id serves as the command's identity, so it stays the same as the
    // state changes.
    return LauncherCommand(
        LauncherCommandIdentity(request.id, CommandCategory::translation, std::nullopt, std::nullopt, request.id),
        LauncherCommandPresentation{
            .title = request.sourceText,
            .subtitle = "Translate to " + request.targetLanguageName,
            .icon = {.systemImage = "translate"},
            .accessory = {.text = state.accessory},
        },
        LauncherTranslationContent{
            .sourceText = snapshot.sourceText,
            .sourceLanguageName = snapshot.sourceLanguageName,
            .targetText = snapshot.targetText,
            .targetLanguageName = snapshot.targetLanguageName,
            .isLoading = state.isLoading,
            .errorMessage = state.errorMessage,
        },
        std::nullopt,
        LauncherCommandSearchMetadata({"translate", "translation", "traducir", request.targetLanguageName},
                                      answerPriority),
        std::move(state.execution));
}

std::optional<std::vector<LauncherAction>> copyTranslationAction(const LauncherCommand& command) {
    const auto& execution = command.execution();
    // Both checks are needed: other categories may copy too, and a translation that is loading or
    // failed carries a Noop.
    if (command.identity().category != CommandCategory::translation ||
        !execution.action.is<CommandAction::CopyToClipboard>()) {
        return std::nullopt;
    }
    const auto& presentation = command.presentation();
    // Action and dismissal are taken from the command's own execution, so choosing this entry does
    // the same as running the command. The subtitle is the translated text, or "Translate to ..."
    // when that text is empty.
    return std::vector{LauncherAction{
        .id = "default:copy",
        .title = "Copy Translation",
        .subtitle = presentation.accessory.text.empty() ? presentation.subtitle : presentation.accessory.text,
        .systemImage = "doc.on.doc",
        .iconPath = std::nullopt,
        .iconTint = std::nullopt,
        .shortcut = LauncherKeyboardShortcut(LauncherKeyboardShortcut::Literal("Return")),
        .isActive = false,
        .commandAction = execution.action,
        .dismissesLauncher = execution.dismissesLauncher,
        .startsNewSection = false,
    }};
}

} // namespace kestrovane::LauncherTranslationCommandMapper
