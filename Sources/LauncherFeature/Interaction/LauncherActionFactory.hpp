#pragma once

#include "KestrovaneCommandKit/LauncherAction.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// The palette actions of a command, assembled from ordered resolver chains. A
// resolver answers nothing for commands that are not its kind and a list (maybe
// empty) for those that are; the first answer decides its chain. Main thread.
class LauncherActionFactory {
public:
    using Actions = std::vector<LauncherAction>;
    // The string is the tracking number of the open tracking destination, if any.
    using DefaultResolver =
        std::function<std::optional<Actions>(const LauncherCommand&, const std::optional<std::string>&)>;
    using ContextualResolver = std::function<std::optional<Actions>(const LauncherCommand&)>;
    using ActionsOf = std::function<Actions(const LauncherCommand&)>;

    // What the feature modules contribute, each for its own kind of command. A
    // resolver left empty answers nothing.
    struct FeatureResolvers {
        DefaultResolver storeDefaultActions;      // extension items, imported and store commands
        ContextualResolver scheduleDefaultAction; // "Open My Schedule"
        ContextualResolver openHistoryAction;     // "Open Clipboard History"
        ContextualResolver colorDefaultAction;    // "Copy HEX" of a clipboard colour
        ContextualResolver copyTranslationAction;
        ContextualResolver clipboardCopyAction;
        DefaultResolver trackingDefaultActions;
        ContextualResolver calendarDefaultAction;
        ContextualResolver fileDefaultActions;
        ContextualResolver colorActions;
        ContextualResolver calendarContextualActions;
        ContextualResolver fileContextualActions;
        ContextualResolver clipboardRemoveAction;
        ContextualResolver trackingContextualActions;
        ActionsOf importFromClipboardAction; // the store's import action
    };

    explicit LauncherActionFactory(FeatureResolvers features);

    // Default actions, then the extension's, the imported ones, the contextual ones
    // and the suggestion's; duplicates are kept.
    [[nodiscard]] Actions actions(const LauncherCommand& command, const Actions& extensionActions,
                                  const std::optional<std::string>& openedTrackingNumber) const;

    [[nodiscard]] const std::vector<DefaultResolver>& defaultResolvers() const { return defaultResolvers_; }
    [[nodiscard]] const std::vector<ContextualResolver>& contextualResolvers() const { return contextualResolvers_; }

private:
    std::vector<DefaultResolver> defaultResolvers_;
    std::vector<ContextualResolver> contextualResolvers_;
    ActionsOf importedActions_;
    ActionsOf suggestionActions_;
};

// The shared "Copy to Clipboard" row that runs the command's own copy.
[[nodiscard]] LauncherAction copyToClipboardAction(const std::string& id, const LauncherCommand& command);

} // namespace kestrovane
