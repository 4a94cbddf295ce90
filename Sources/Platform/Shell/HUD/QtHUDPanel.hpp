#pragma once

#include "KestrovaneImages/KestrovaneIconClient.hpp"
#include "LauncherFeature/HUD/KestrovaneHUDPanel.hpp"

#include <QPointer>

#include <memory>

class QParallelAnimationGroup;
class QQuickItem;
class QQuickWindow;

namespace kestrovane {

class GlassSurfaceWindowShape;
class KestrovaneHUDViewModel;

// The heads-up window: frameless, above other windows, off the taskbar, never
// focused and transparent to the pointer, translucent where a compositor runs.
// Built once and reused; a presentation only updates its view model.
class QtHUDPanel final : public KestrovaneHUDPanel {
public:
    explicit QtHUDPanel(KestrovaneIconClient iconClient);
    ~QtHUDPanel() override;

    void setFrame(const ScreenRect& frame) override;
    void setContent(const KestrovaneHUDPresentation& presentation, double width) override;
    [[nodiscard]] bool isVisible() const override;
    void orderFront() override;
    void orderOut() override;
    void animateVisibility(bool showing, bool startFromHidden, bool reduceMotion) override;
    void finishVisibilityAnimation() override;

    // The view's root item, which carries the accessible announcement.
    [[nodiscard]] QQuickItem* rootItem() const { return root_; }
    [[nodiscard]] QQuickWindow* window() const { return window_.get(); }

private:
    std::unique_ptr<QQuickWindow> window_;
    std::unique_ptr<KestrovaneHUDViewModel> model_;
    QPointer<QQuickItem> root_;
    QPointer<QQuickItem> capsule_;
    GlassSurfaceWindowShape* shape_ = nullptr; // owned by the window
    std::unique_ptr<QParallelAnimationGroup> animation_;
};

} // namespace kestrovane
