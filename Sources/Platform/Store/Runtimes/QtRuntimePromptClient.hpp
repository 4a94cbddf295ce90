#pragma once

#include "KestrovaneShared/WeakReferenceFactory.hpp"
#include "Platform/Store/Runtimes/RuntimePromptClient.hpp"

#include <deque>
#include <functional>
#include <memory>

class QQuickItem;
class QQuickWindow;

namespace kestrovane {

class LauncherPanel;
class MainExecutor;
class RuntimePromptViewModel;

// Asks runtime prompts in a small window of the launcher's own look, transient
// for the launcher panel, one prompt at a time. While one is up the panel does
// not hide when it loses the focus to it, and it gets the focus back after.
// Secure answers are masked and never logged. Main thread only, except the
// client's `ask`, which may be called from any thread.
class QtRuntimePromptClient {
public:
    // `panel` answers the launcher panel, null while it is not built.
    QtRuntimePromptClient(MainExecutor& main, std::function<LauncherPanel*()> panel);
    ~QtRuntimePromptClient();
    QtRuntimePromptClient(const QtRuntimePromptClient&) = delete;
    QtRuntimePromptClient& operator=(const QtRuntimePromptClient&) = delete;

    // Valid while this object lives; answers arrive on the main thread.
    [[nodiscard]] RuntimePromptClient client();

    // The window of the prompt being asked, null between prompts.
    [[nodiscard]] QQuickWindow* window() const;
    [[nodiscard]] RuntimePromptViewModel& model() const { return *model_; }

private:
    struct Pending {
        RuntimePrompt prompt;
        OnceCallable<void(std::optional<std::string>)> answer;
    };

    void enqueue(Pending pending);
    void showNext();
    void answered(std::optional<std::string> answer);

    MainExecutor& main_;
    std::function<LauncherPanel*()> panel_;
    std::unique_ptr<RuntimePromptViewModel> model_;
    std::unique_ptr<QQuickWindow> window_;
    QQuickItem* view_ = nullptr;
    std::deque<Pending> pending_;
    bool asking_ = false;
    WeakReferenceFactory<QtRuntimePromptClient> weakFactory_{*this};
};

} // namespace kestrovane
