#pragma once

#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "Platform/Windows/QueuedQuickWindow.hpp"
#include "StoreFeature/Runtimes/RuntimePromptClient.hpp"

#include <functional>
#include <memory>

class QQuickWindow;
class QWindow;

namespace kestrovane {

class LauncherPanel;
class MainExecutor;
class RuntimePromptViewModel;

// Asks runtime prompts in a small window of the launcher's own look, transient
// for the launcher panel, one prompt at a time. While one is up the panel does
// not hide when it loses the focus to it; it takes the keyboard back with the
// answer, along with any key typed after the answer.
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
    using Answer = OnceCallable<void(std::optional<std::string>)>;

    void present(QQuickWindow& window, QQuickItem& view, RuntimePrompt prompt, Answer answer);
    void answered(std::optional<std::string> value, Answer answer);
    // The panel, when it is up and no prompt is being asked: where keys that reach the
    // prompt's window after its answer go.
    [[nodiscard]] QWindow* panelAfterAnswer() const;

    MainExecutor& main_;
    std::function<LauncherPanel*()> panel_;
    std::unique_ptr<RuntimePromptViewModel> model_;
    QueuedQuickWindow window_;
    WeakReferenceFactory<QtRuntimePromptClient> weakFactory_{*this};
};

} // namespace kestrovane
