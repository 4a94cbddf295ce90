#pragma once

#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "Platform/Activation/ApplicationActivationCoordinator.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QQuickItem;
class QQuickWindow;
class QWindow;

namespace kestrovane {

class SettingsWindow;

// Owns the settings window for the life of the process: builds it on the first show
// around one view, which it keeps (with the user's place in it) across closes. Each
// show refreshes the settings unless a refresh is still running, and holds one
// regular-activation lease while the window is open; a close drops the refresh's
// claim and releases the lease on a later turn. Main thread only.
class SettingsWindowController {
public:
    struct Dependencies {
        ApplicationActivationCoordinator& activationCoordinator;
        // Refreshes every pane; the completion runs once that is done.
        std::function<void(OnceCallable<void()>)> reload;
        // The root view, made once with the window; null leaves the window empty.
        std::function<std::unique_ptr<QQuickItem>()> makeContent;
    };

    explicit SettingsWindowController(Dependencies dependencies);
    ~SettingsWindowController();
    SettingsWindowController(const SettingsWindowController&) = delete;
    SettingsWindowController& operator=(const SettingsWindowController&) = delete;

    void show();

    // The window once made.
    [[nodiscard]] QWindow* window() const;
    [[nodiscard]] bool isReloading() const { return activationTask_; }

private:
    void makeWindow();
    void windowWillClose();

    ApplicationActivationCoordinator& activationCoordinator_;
    std::function<void(OnceCallable<void()>)> reload_;
    std::function<std::unique_ptr<QQuickItem>()> makeContent_;
    std::unique_ptr<SettingsWindow> settingsWindow_;
    std::unique_ptr<QQuickItem> content_;
    std::optional<ApplicationActivationCoordinator::Lease> activationLease_;
    // A refresh is running for the current generation.
    bool activationTask_ = false;
    std::uint64_t activationGeneration_ = 0;
    WeakReferenceFactory<SettingsWindowController> weakFactory_{*this};
};

} // namespace kestrovane
