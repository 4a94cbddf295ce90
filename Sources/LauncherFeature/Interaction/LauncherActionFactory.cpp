/*
 * Builds the list of actions offered for a command. Two ordered chains of resolvers, one for
 * default and one for contextual actions, are each asked until one answers, and that answer alone
 * supplies the group. Extension actions and the clipboard import go between the two groups, and
 * the suggestion removal comes last. The constructor replaces absent feature resolvers with ones
 * that answer nothing, so actions() can call each entry without checking it.
 */
#include "LauncherFeature/Interaction/LauncherActionFactory.hpp"

#include <utility>

namespace kestrovane {

namespace {

using Actions = LauncherActionFactory::Actions;

LauncherKeyboardShortcut returnShortcut() {
    return LauncherKeyboardShortcut({}, LauncherKeyboardShortcut::Key::Named::returnKey);
}

// What runs, and whether the launcher closes, comes from the command's execution; callers choose
// only the id and the wording. Each action built here gets the return shortcut.
LauncherAction commandAction(std::string id, std::string title, std::string subtitle, std::string systemImage,
                             const LauncherCommand& command) {
    return LauncherAction{.id = std::move(id),
                          .title = std::move(title),
                          .subtitle = std::move(subtitle),
                          .systemImage = std::move(systemImage),
                          .iconPath = std::nullopt,
                          .iconTint = std::nullopt,
                          .shortcut = returnShortcut(),
                          .isActive = false,
                          .commandAction = command.execution().action,
                          .dismissesLauncher = command.execution().dismissesLauncher,
                          .startsNewSection = false};
}

std::optional<Actions> primaryAction(const LauncherCommand& command, const std::optional<std::string>&) {
    const auto& primary = command.primaryAction();
    if (!primary) {
        return std::nullopt;
    }
    // A primary action without its own subtitle borrows the one the command presents.
    return Actions{commandAction(primary->id, primary->title,
                                 primary->subtitle.value_or(command.presentation().subtitle), primary->systemImage,
                                 command)};
}

// Answers only for commands whose execution copies something; others get nullopt and fall through
// to the next resolver.
std::optional<Actions> answerCopy(const LauncherCommand& command, const std::optional<std::string>&) {
    const auto& action = command.execution().action;
    if (action.is<CommandAction::CopyImage>()) {
        return Actions{copyToClipboardAction("default:copy-image", command)};
    }
    if (action.is<CommandAction::CopyToClipboard>()) {
        // The accessory text is preferred as the subtitle; the command's own subtitle stands in
        // when it is empty.
        const auto& accessory = command.presentation().accessory.text;
        return Actions{commandAction("default:copy", "Copy Answer",
                                     accessory.empty() ? command.presentation().subtitle : accessory, "doc.on.doc",
                                     command)};
    }
    return std::nullopt;
}

// Answers for any command, so it has to stay last in the default chain: a resolver placed after it
// would not be asked.
std::optional<Actions> openCommand(const LauncherCommand& command, const std::optional<std::string>&) {
    return Actions{commandAction("default:open", "Open Command", command.presentation().title, "return", command)};
}

Actions removeSuggestion(const LauncherCommand& command) {
    const auto& calendar = command.calendar();
    // Only suggestions can be removed, and one whose calendar data has a start date is left out
    // too. The empty list adds nothing to the result.
    if (command.identity().category != CommandCategory::suggestions || (calendar && calendar->startDate)) {
        return {};
    }
    return {LauncherAction{.id = "system:remove-suggestion",
                           .title = "Remove Suggestion",
                           .subtitle = command.presentation().title,
                           .systemImage = "minus.circle",
                           .iconPath = std::nullopt,
                           .iconTint = std::nullopt,
                           .shortcut = std::nullopt,
                           .isActive = false,
                           .commandAction = CommandAction::RemoveSuggestion{command.identity().usageKey},
                           .dismissesLauncher = false,
                           .startsNewSection = false}};
}

// A feature resolver that was not supplied answers nothing.
LauncherActionFactory::DefaultResolver orNothing(LauncherActionFactory::DefaultResolver resolver) {
    if (resolver) {
        return resolver;
    }
    return [](const LauncherCommand&, const std::optional<std::string>&) { return std::optional<Actions>(); };
}

// Adapts a resolver that takes only the command to the default chain's signature by discarding the
// opened tracking number.
LauncherActionFactory::DefaultResolver ignoringTracking(LauncherActionFactory::ContextualResolver resolver) {
    if (!resolver) {
        // Only the DefaultResolver overload is declared at this point. If the contextual one below
        // were moved above, nullptr would fit both and the call would be ambiguous.
        return orNothing(nullptr);
    }
    return [resolver = std::move(resolver)](const LauncherCommand& command, const std::optional<std::string>&) {
        return resolver(command);
    };
}

LauncherActionFactory::ContextualResolver orNothing(LauncherActionFactory::ContextualResolver resolver) {
    if (resolver) {
        return resolver;
    }
    return [](const LauncherCommand&) { return std::optional<Actions>(); };
}

// An answer is an engaged optional, even if its list is empty: such a resolver ends the search and
// the group stays empty. Only nullopt passes the question on.
template <typename Resolver, typename... Arguments>
std::optional<Actions> firstAnswer(const std::vector<Resolver>& chain, const Arguments&... arguments) {
    for (const auto& resolver : chain) {
        if (auto answer = resolver(arguments...)) {
            return answer;
        }
    }
    return std::nullopt;
}

void append(Actions& into, const Actions& actions) {
    into.insert(into.end(), actions.begin(), actions.end());
}

} // namespace

// The caller supplies the id, while the title and symbol are fixed; the copying itself is whatever
// the command's execution does.
LauncherAction copyToClipboardAction(const std::string& id, const LauncherCommand& command) {
    return commandAction(id, "Copy to Clipboard", command.presentation().subtitle, "doc.on.doc", command);
}

// The order of the entries is their priority. A command's own primary action beats the feature
// defaults, answerCopy sees only commands the resolvers before it declined, and openCommand
// catches the rest.
LauncherActionFactory::LauncherActionFactory(FeatureResolvers features)
    : defaultResolvers_{primaryAction,
                        orNothing(std::move(features.storeDefaultActions)),
                        ignoringTracking(std::move(features.scheduleDefaultAction)),
                        ignoringTracking(std::move(features.openHistoryAction)),
                        ignoringTracking(std::move(features.colorDefaultAction)),
                        ignoringTracking(std::move(features.copyTranslationAction)),
                        ignoringTracking(std::move(features.clipboardCopyAction)),
                        answerCopy,
                        orNothing(std::move(features.trackingDefaultActions)),
                        ignoringTracking(std::move(features.calendarDefaultAction)),
                        ignoringTracking(std::move(features.fileDefaultActions)),
                        openCommand},
      contextualResolvers_{
          orNothing(std::move(features.colorActions)), orNothing(std::move(features.calendarContextualActions)),
          orNothing(std::move(features.fileContextualActions)), orNothing(std::move(features.clipboardRemoveAction)),
          orNothing(std::move(features.trackingContextualActions))},
      importedActions_(features.importFromClipboardAction
                           ? std::move(features.importFromClipboardAction)
                           : ActionsOf([](const LauncherCommand&) { return Actions(); })),
      suggestionActions_(removeSuggestion) {}

// The order of the appends is the order of the result. For a copy command that no earlier resolver
// claims, answerCopy gives "default:copy", openCommand is not asked, and the extension's actions
// follow directly after it.
LauncherActionFactory::Actions
LauncherActionFactory::actions(const LauncherCommand& command, const Actions& extensionActions,
                               const std::optional<std::string>& openedTrackingNumber) const {
    Actions result;
    if (auto defaults = firstAnswer(defaultResolvers_, command, openedTrackingNumber)) {
        append(result, *defaults);
    }
    append(result, extensionActions);
    append(result, importedActions_(command));
    if (auto contextual = firstAnswer(contextualResolvers_, command)) {
        append(result, *contextual);
    }
    append(result, suggestionActions_(command));
    return result;
}

} // namespace kestrovane
