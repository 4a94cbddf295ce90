#pragma once

#include "KestrovaneShared/Callables/Signal.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "OnboardingFeature/ShortcutSetupClient.hpp"
#include "Platform/Activation/ApplicationActivationCoordinator.hpp"

#include <QPoint>
#include <QRect>

#include <functional>
#include <memory>
#include <optional>

class QObject;
class QQuickItem;
class QWindow;

namespace kestrovane {

class ShortcutSetupModel;
class ShortcutSetupPanel;
class ShortcutSettingsGuidanceController;

// Owns the shortcut setup's panel: each opening builds a fresh model and panel under a
// regular-activation lease, starts the model once the panel is up and resizes the panel
// to each page, keeping its top-left corner on screen. Closing it, by the view, the
// model's completion, the window manager or `close()`, stops the model and the guidance
// loop, forgets a presentation still scheduled and gives the lease back a turn later.
// Main thread only; lives as long as the process.
class ShortcutSetupWindowController {
public:
    // The view over `model`; `onClose` closes the panel. The view keeps the model alive.
    using ContentFactory = std::function<std::unique_ptr<QQuickItem>(std::shared_ptr<ShortcutSetupModel> model,
                                                                     std::function<void()> onClose)>;
    // The usable area of the screen at a point (the screen's, else the primary one's).
    using AvailableGeometry = std::function<std::optional<QRect>(QPoint)>;

    struct Dependencies {
        ShortcutSetupClient client;
        ShortcutSettingsGuidanceController& guidance;
        ApplicationActivationCoordinator& activation;
        ContentFactory makeContent;
        AvailableGeometry availableGeometry = liveAvailableGeometry;
    };

    explicit ShortcutSetupWindowController(Dependencies dependencies);
    ~ShortcutSetupWindowController();
    ShortcutSetupWindowController(const ShortcutSetupWindowController&) = delete;
    ShortcutSetupWindowController& operator=(const ShortcutSetupWindowController&) = delete;

    // Opens the setup on its introduction page, or brings the open panel forward.
    void show();
    // Closes the open panel; nothing when none is open.
    void close();

    [[nodiscard]] QWindow* window() const;
    [[nodiscard]] const ShortcutSetupModel* model() const { return model_.get(); }

    [[nodiscard]] static std::optional<QRect> liveAvailableGeometry(QPoint point);

private:
    struct DeferredDelete {
        void operator()(QObject* object) const;
    };

    void resizeToStage();
    void windowWillClose();

    ShortcutSetupClient client_;
    ShortcutSettingsGuidanceController& guidance_;
    ApplicationActivationCoordinator& activation_;
    ContentFactory makeContent_;
    AvailableGeometry availableGeometry_;
    std::unique_ptr<ShortcutSetupPanel, DeferredDelete> window_;
    std::unique_ptr<QQuickItem> content_;
    std::shared_ptr<ShortcutSetupModel> model_;
    SignalConnection modelChanges_;
    std::optional<ApplicationActivationCoordinator::Lease> lease_;
    WeakReferenceFactory<ShortcutSetupWindowController> weakFactory_{*this};
};

} // namespace kestrovane
