#pragma once

#include "LauncherFeature/Navigation/LauncherClipboardPreviewRefreshCoalescer.hpp"
#include "LauncherFeature/Navigation/LauncherClipboardScopeController.hpp"
#include "LauncherFeature/Navigation/LauncherCommandScopeSession.hpp"
#include "LauncherFeature/Navigation/LauncherScopeRefreshWorkflow.hpp"

#include <memory>
#include <optional>
#include <string>

namespace kestrovane {

// The "Clipboard History" scope: opens at once from the history, follows its
// changes, and applies clear, retention and removal to the open list.
class LauncherClipboardScopeWorkflow : public std::enable_shared_from_this<LauncherClipboardScopeWorkflow> {
public:
    // The context command the launcher passes when it opens the history itself.
    static constexpr std::string_view contextCommandID = "clipboard:context";

    LauncherClipboardScopeWorkflow(LauncherClipboardScopeController controller,
                                   std::shared_ptr<LauncherCommandScopeSession> session,
                                   std::shared_ptr<LauncherScopeRefreshWorkflow> refresh,
                                   std::shared_ptr<LauncherScopeEventSink> events,
                                   std::unique_ptr<LauncherClipboardPreviewRefreshCoalescer> previewRefreshCoalescer);

    [[nodiscard]] const LauncherClipboardScopeController& controller() const { return controller_; }
    [[nodiscard]] LauncherClipboardPreviewRefreshCoalescer& previewRefreshCoalescer() const {
        return *previewRefreshCoalescer_;
    }

    void open(const LauncherCommand& contextCommand);
    // Each answers whether the open clipboard scope was refreshed.
    bool clear(const std::string& query);
    bool enforceRetention(const std::string& query);
    bool removeItem(const LauncherCommand& command, const std::string& query);
    bool removeItem(const std::string& entryID, const std::string& query);
    bool refreshCommands(const std::string& query, bool preferFirst);

    // The entry id of a clipboard-history command (its id without "clipboard:").
    [[nodiscard]] static std::optional<std::string> clipboardItemID(const LauncherCommand& command);

    // Hands the two change handlers to the history, holding this workflow weakly.
    void observeChanges();
    void previewsChanged();
    void historyChanged();

private:
    bool refreshOpenScope(const std::string& query, bool preferFirst);
    void refreshPreviews();

    LauncherClipboardScopeController controller_;
    std::shared_ptr<LauncherCommandScopeSession> session_;
    std::shared_ptr<LauncherScopeRefreshWorkflow> refresh_;
    std::shared_ptr<LauncherScopeEventSink> events_;
    std::unique_ptr<LauncherClipboardPreviewRefreshCoalescer> previewRefreshCoalescer_;
};

} // namespace kestrovane
