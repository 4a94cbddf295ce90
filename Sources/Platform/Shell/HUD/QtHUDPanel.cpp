/*
 * Draws the heads-up capsule in one reused Qt Quick window. Each presentation is copied into a
 * view model that the QML view binds to, and a single signal makes the view read it again. Fade,
 * scale and slide run together in an animation group that is refilled for each change. If the view
 * does not load, the root, capsule and shape stay null and the methods that need them skip that
 * work.
 */
#include "Platform/Shell/HUD/QtHUDPanel.hpp"

#include "KestrovaneShared/Diagnostics/Logger.hpp"
#include "KestrovaneViewToolkit/CommandIcon/CommandIconProperties.hpp"
#include "KestrovaneViewToolkit/Images/IconImageProvider.hpp"
#include "KestrovaneViewToolkit/LauncherPalette.hpp"
#include "LauncherFeature/HUD/KestrovaneHUDGeometry.hpp"
#include "LauncherFeature/HUD/KestrovaneHUDPresentation.hpp"
#include "Platform/Shell/HUD/KestrovaneHUDFonts.hpp"
#include "Platform/Shell/HUD/KestrovaneHUDQtGeometry.hpp"
#include "Platform/Shell/HUD/KestrovaneHUDViewModel.hpp"
#include "Platform/Windows/GlassSurfaceWindowShape.hpp"
#include "Platform/Windows/PlatformQmlEngine.hpp"

#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QQuickItem>
#include <QQuickWindow>

namespace kestrovane {
namespace {

constexpr int animationMilliseconds = 180;
constexpr double hiddenScale = 0.96;
constexpr double hiddenOffset = -3; // three points up, where the capsule slides in from
constexpr double capsuleY = KestrovaneHUDGeometry::panelOutset;
constexpr QRgb warningOrange = 0xFFFF9500;

// The standard ease-out and ease-in curves of the platform's animations.
QEasingCurve cubicBezier(QPointF first, QPointF second) {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(first, second, QPointF(1, 1));
    return curve;
}

const Logger& hudLogger() {
    static const Logger instance("HUD");
    return instance;
}

} // namespace

QtHUDPanel::QtHUDPanel(KestrovaneIconClient iconClient)
    : window_(std::make_unique<QQuickWindow>()), model_(std::make_unique<KestrovaneHUDViewModel>()),
      animation_(std::make_unique<QParallelAnimationGroup>()) {
    window_->setFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                      Qt::WindowTransparentForInput);
    window_->setTitle(QStringLiteral("Kestrovane"));
    window_->resize(qtSize(KestrovaneHUDGeometry::panelContentSize(KestrovaneHUDGeometry::minimumWidth)).toSize());

    IconImageProvider::installUnlessPresent(platformQmlEngine(), std::move(iconClient));
    QString error;
    auto view = createPlatformQmlView(QStringLiteral("KestrovaneHUDView.qml"),
                                      {{QStringLiteral("hud"), QVariant::fromValue(model_.get())}}, error);
    if (!view) {
        hudLogger().error("the heads-up view did not load: " + error.toStdString());
        return;
    }
    root_ = view.release();
    root_->setParentItem(window_->contentItem());
    // The parent item only places the view in the scene; the QObject parent makes the window
    // delete it, now that the unique pointer has let go.
    root_->setParent(window_.get());
    // Found by object name; without a match the pointer stays null and animateVisibility does
    // nothing.
    capsule_ = root_->findChild<QQuickItem*>(QStringLiteral("capsule"));
    shape_ = new GlassSurfaceWindowShape(*window_);
}

// The animations are removed first because they act on the capsule, which is destroyed with the
// window.
QtHUDPanel::~QtHUDPanel() {
    animation_->stop();
    animation_->clear();
    window_.reset(); // the view goes before the model it binds to
}

void QtHUDPanel::setFrame(const ScreenRect& frame) {
    window_->setGeometry(qtRect(frame).toRect());
}

// Writes all the model's fields and signals once at the end, so that the view does not mix two
// presentations.
void QtHUDPanel::setContent(const KestrovaneHUDPresentation& presentation, double width) {
    using Kind = KestrovaneHUDPresentation::Kind;
    const auto ink = LauncherPalette::primary().rgba();
    auto& model = *model_;
    model.title = QString::fromStdString(presentation.title);
    model.subtitle = QString::fromStdString(presentation.subtitle);
    model.titleFont = KestrovaneHUDFonts::title();
    model.subtitleFont = KestrovaneHUDFonts::subtitle();
    model.capsuleWidth = width;
    auto* icons = IconImageProvider::of(platformQmlEngine());
    model.iconSource =
        presentation.previewCommand && icons ? icons->commandIconSource(*presentation.previewCommand) : QUrl();
    model.hasIcon = presentation.previewCommand.has_value();
    model.icon = presentation.previewCommand
                     ? commandIconProperties(*presentation.previewCommand, CommandIconPresentationContext::rootCatalog)
                     : CommandIconValue();
    // The model is reused, so a symbol from the last presentation would otherwise remain.
    model.symbolName.clear();
    // Progress comes first: a progress presentation that also names a system image shows no
    // symbol.
    if (presentation.kind == Kind::progress) {
        model.accessory = KestrovaneHUDViewModel::Accessory::Progress;
    } else if (presentation.systemImage) {
        model.accessory = KestrovaneHUDViewModel::Accessory::Symbol;
        model.symbolName = QString::fromStdString(*presentation.systemImage);
        model.symbolColor = QColor::fromRgba(presentation.kind == Kind::warning ? warningOrange : ink);
    } else {
        model.accessory = KestrovaneHUDViewModel::Accessory::NoAccessory;
    }
    Q_EMIT model.changed();
    // Only the view is resized here; the window gets its size from setFrame.
    if (root_) {
        root_->setSize(qtSize(KestrovaneHUDGeometry::panelContentSize(width)));
    }
}

bool QtHUDPanel::isVisible() const {
    return window_->isVisible();
}

void QtHUDPanel::orderFront() {
    if (shape_) {
        // Makes the native window without showing it, so that the shape can be applied before
        // show.
        window_->create();
        shape_->refresh(); // mapped with its shape already
    }
    window_->show();
    window_->raise();
}

void QtHUDPanel::orderOut() {
    window_->hide();
}

// The animations are given no start value, so each begins at the capsule's current look: a hide
// that interrupts a show turns back from where it was. The window itself stays up; taking it down
// is left to orderOut.
void QtHUDPanel::animateVisibility(bool showing, bool startFromHidden, bool reduceMotion) {
    if (!capsule_) {
        return;
    }
    animation_->stop();
    animation_->clear();

    // Hiding normally aims at scale 0.96, three points above capsuleY, the same look
    // startFromHidden begins with. With reduced motion both stay at rest and only the opacity
    // changes.
    const bool hiddenLook = !showing && !reduceMotion;
    const double targetScale = hiddenLook ? hiddenScale : 1.0;
    const double targetY = capsuleY + (hiddenLook ? hiddenOffset : 0.0);
    const double targetOpacity = showing ? 1.0 : 0.0;
    if (startFromHidden) {
        capsule_->setOpacity(0);
        capsule_->setScale(reduceMotion ? 1.0 : hiddenScale);
        capsule_->setY(capsuleY + (reduceMotion ? 0.0 : hiddenOffset));
    }
    const auto easing = showing ? cubicBezier({0, 0}, {0.58, 1}) : cubicBezier({0.42, 0}, {1, 1});
    const auto animate = [&](const char* property, double target) {
        // The group owns the animations added to it, and clear deletes them on the next call.
        auto* animation = new QPropertyAnimation(capsule_, property);
        animation->setDuration(animationMilliseconds);
        animation->setEasingCurve(easing);
        animation->setEndValue(target);
        animation_->addAnimation(animation);
    };
    animate("opacity", targetOpacity);
    if (reduceMotion) {
        // An animation stopped partway may have left the capsule small or shifted, so both values
        // are set outright.
        capsule_->setScale(targetScale);
        capsule_->setY(targetY);
    } else {
        animate("scale", targetScale);
        animate("y", targetY);
    }
    animation_->start();
}

void QtHUDPanel::finishVisibilityAnimation() {
    if (animation_->state() == QAbstractAnimation::Running) {
        // Stopping alone would freeze the capsule midway; jumping to the end of the 180 ms applies
        // the final values first.
        animation_->setCurrentTime(animation_->totalDuration());
        animation_->stop();
    }
}

} // namespace kestrovane
