#pragma once

#include "KestrovaneCommandKit/LauncherAction.hpp"
#include "KestrovaneShared/Callables/Signal.hpp"
#include "LauncherFeature/Navigation/LauncherDestination.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// Which of the two menus floating over the result list is open (the action
// palette or the system menu, never both), what the palette lists and is
// filtered by, and which entry of each is highlighted. Holds menu state only.
// Fields notify only on a change. Main thread only.
class LauncherTransientMenuSession {
public:
    enum class Field {
        overlay,
        actions,
        selectedActionID,
        selectedSystemMenuActionID,
        actionQuery,
    };

    static constexpr std::size_t clipboardContextTitleLength = 52;

    explicit LauncherTransientMenuSession(std::vector<LauncherAction> systemMenuActions);
    LauncherTransientMenuSession(const LauncherTransientMenuSession&) = delete;
    LauncherTransientMenuSession& operator=(const LauncherTransientMenuSession&) = delete;

    Signal<Field> changed;

    [[nodiscard]] LauncherOverlay overlay() const { return overlay_; }
    [[nodiscard]] const std::vector<LauncherAction>& actions() const { return actions_; }
    [[nodiscard]] const std::optional<std::string>& selectedActionID() const { return selectedActionID_; }
    [[nodiscard]] const std::optional<std::string>& selectedSystemMenuActionID() const {
        return selectedSystemMenuActionID_;
    }
    [[nodiscard]] const std::vector<LauncherAction>& systemMenuActions() const { return systemMenuActions_; }
    [[nodiscard]] const std::string& actionQuery() const { return actionQuery_; }
    // A changed filter text highlights the first visible action.
    void setActionQuery(std::string query);

    [[nodiscard]] bool isActionsOpen() const { return overlay_ == LauncherOverlay::actions; }
    [[nodiscard]] bool isSystemMenuOpen() const { return overlay_ == LauncherOverlay::systemMenu; }
    [[nodiscard]] std::vector<LauncherAction> visibleActions() const;
    // The highlighted visible action, else the first visible one: a stale id
    // still shows a highlighted row.
    [[nodiscard]] std::optional<LauncherAction> selectedAction() const;
    [[nodiscard]] std::optional<LauncherAction> selectedSystemMenuAction() const;

    void openActions(std::vector<LauncherAction> actions);
    void closeActions();
    void openSystemMenu();
    void closeSystemMenu();
    void closeMenus();
    // Only while the palette is open for the same command (two absent ids match).
    bool replaceActions(std::vector<LauncherAction> actions, const std::optional<std::string>& currentCommandID,
                        const std::optional<std::string>& paletteCommandID);
    void moveActionSelection(int step);
    void moveSystemMenuSelection(int step);
    void selectAction(std::string id);
    void selectSystemMenuAction(std::string id);
    // Searches every palette action, whatever the filter hides; none while the palette is closed.
    [[nodiscard]] std::optional<LauncherAction> actionMatchingShortcut(const LauncherKeyboardShortcut& shortcut) const;

    // The id `step` rows away from `selectedID` in `actions`, clamped to the list;
    // counted from the first row when `selectedID` is absent or not listed.
    [[nodiscard]] static std::optional<std::string>
    steppedActionID(const std::optional<std::string>& selectedID, int step, const std::vector<LauncherAction>& actions);
    // The palette's heading: the now-playing title while the media row is
    // selected, else the command's title, a clipboard entry's cut to 52 characters.
    [[nodiscard]] static std::optional<std::string> contextTitle(const std::optional<LauncherCommand>& command,
                                                                 bool isMediaPlaybackSelected,
                                                                 const std::optional<std::string>& nowPlayingTitle);

private:
    void setOverlay(LauncherOverlay overlay);
    void setActions(std::vector<LauncherAction> actions);
    void setSelectedActionID(std::optional<std::string> id);
    void setSelectedSystemMenuActionID(std::optional<std::string> id);
    void selectFirstVisibleAction();

    LauncherOverlay overlay_ = LauncherOverlay::none;
    std::vector<LauncherAction> actions_;
    std::optional<std::string> selectedActionID_;
    std::optional<std::string> selectedSystemMenuActionID_;
    std::vector<LauncherAction> systemMenuActions_;
    std::string actionQuery_;
};

} // namespace kestrovane
