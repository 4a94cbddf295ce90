#pragma once

#include "KestrovaneShared/Callables/Signal.hpp"
#include "LauncherFeature/Navigation/LauncherCommandScopeNavigationState.hpp"
#include "LauncherFeature/Navigation/LauncherScopeEventSink.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// The one command scope that replaces the result list, if any: what it shows,
// whether it is loading, its back stack, active load and command cache. A scope
// is open exactly while `commands` is present. Fields notify only on a change,
// except `navigation`, which notifies on every operation that may change it.
// Main thread only.
class LauncherCommandScopeSession {
public:
    enum class Field {
        navigation,
        commands,
        request,
        refreshAction,
        title,
        query,
        contextCommand,
        isLoading,
        isOpening,
    };

    explicit LauncherCommandScopeSession(std::shared_ptr<LauncherScopeEventSink> events);
    LauncherCommandScopeSession(const LauncherCommandScopeSession&) = delete;
    LauncherCommandScopeSession& operator=(const LauncherCommandScopeSession&) = delete;

    Signal<Field> changed;

    [[nodiscard]] LauncherScopeEventSink& events() const { return *events_; }
    [[nodiscard]] const LauncherCommandScopeNavigationState& navigation() const { return navigation_; }
    [[nodiscard]] const std::optional<std::vector<LauncherCommand>>& commands() const { return commands_; }
    [[nodiscard]] const std::optional<StoreExtensionCommandRequest>& request() const { return request_; }
    [[nodiscard]] const std::optional<CommandAction>& refreshAction() const { return refreshAction_; }
    [[nodiscard]] const std::optional<std::string>& title() const { return title_; }
    [[nodiscard]] const std::string& query() const { return query_; }
    [[nodiscard]] const std::optional<LauncherCommand>& contextCommand() const { return contextCommand_; }
    [[nodiscard]] bool isLoading() const { return isLoading_; }
    [[nodiscard]] bool isOpening() const { return isOpening_; }

    void setCommands(std::optional<std::vector<LauncherCommand>> commands);
    void setRequest(std::optional<StoreExtensionCommandRequest> request);
    void setRefreshAction(std::optional<CommandAction> refreshAction);
    void setTitle(std::optional<std::string> title);
    void setContextCommand(std::optional<LauncherCommand> contextCommand);
    void setIsLoading(bool isLoading);
    void setIsOpening(bool isOpening);

    [[nodiscard]] bool isOpen() const { return commands_.has_value(); }
    [[nodiscard]] bool isStoreActive() const;
    [[nodiscard]] bool isClipboardActive() const;
    [[nodiscard]] bool isImportedExtensionScope() const;
    [[nodiscard]] std::optional<std::string> searchPlaceholder() const;
    // The store, and a list whose command matches the query itself, answer with the
    // commands for the query: they are shown as they come, not filtered again.
    [[nodiscard]] bool isFilteredBySource() const;

    struct OpenOptions {
        bool pushesCurrentScope = false;  // stack the new scope on the open one instead of replacing it
        bool preserveInteraction = false; // reported with `opened`: the palette and selection stay
    };

    // Replaces the scope, or stacks it on the open one; reports `opened`.
    void open(std::string title, std::vector<LauncherCommand> commands,
              std::optional<StoreExtensionCommandRequest> request, std::optional<CommandAction> refreshAction,
              std::optional<LauncherCommand> contextCommand, OpenOptions options);
    // A fresh scope whose commands are still being fetched; reports `loadingOpened`.
    void openLoading(std::string title, std::optional<StoreExtensionCommandRequest> request,
                     std::optional<CommandAction> refreshAction, std::optional<LauncherCommand> contextCommand);
    void replaceCommands(std::vector<LauncherCommand> commands);
    void updateQuery(std::string query);
    // Reports nothing and keeps the context command: the lifecycle reports the restore.
    void restore(const LauncherCommandScopeSnapshot& snapshot);
    std::optional<LauncherCommandScopeSnapshot> popSnapshot();
    void clearBackStack();
    // Keeps the command cache; reports nothing.
    void close();
    void beginLoading();
    void endLoading();

    // A fresh active load. A load it replaces reports `cancelled`, so that load's
    // late answer is dropped and its progress leaves the footer.
    std::string beginLoad();
    // Ends the load in flight, if any, reporting it `cancelled`: for scopes that
    // open without a load of their own.
    void supersedeActiveLoad();
    [[nodiscard]] bool isActiveLoad(const std::string& id) const;
    bool finishLoad(const std::string& id);
    // Clears the active load; answers the id it had. One navigation change.
    std::optional<std::string> takeActiveLoad();
    std::optional<std::vector<LauncherCommand>> cachedCommands(const StoreExtensionCommandRequest& request);
    void cacheCommands(std::vector<LauncherCommand> commands, const StoreExtensionCommandRequest& request);

    // The open scope with these commands, titled "Imported View" when it has no title.
    [[nodiscard]] LauncherCommandScopeSnapshot makeSnapshot(std::vector<LauncherCommand> commands) const;

private:
    void navigationChanged() { changed.emit(Field::navigation); }
    void setQuery(std::string query);
    [[nodiscard]] std::optional<std::string> scopeContextValue(const std::string& key) const;

    std::shared_ptr<LauncherScopeEventSink> events_;
    LauncherCommandScopeNavigationState navigation_;
    std::optional<std::vector<LauncherCommand>> commands_;
    std::optional<StoreExtensionCommandRequest> request_;
    std::optional<CommandAction> refreshAction_;
    std::optional<std::string> title_;
    std::string query_;
    std::optional<LauncherCommand> contextCommand_;
    bool isLoading_ = false;
    bool isOpening_ = false;
};

} // namespace kestrovane
