/*
 * Answers QML's questions about the camera views. Each call turns the names it is given back into
 * phase or feedback values, asks the camera's own rules, and converts the result to Qt types. No
 * state is kept between calls. Names are matched against what name() returns, the same source the
 * camera publication writes them from. An unknown name is not an error: a phase then counts as
 * unavailable and a feedback as none.
 */
#include "LauncherFeature/Views/Camera/LauncherCameraViewRules.hpp"

#include "KestrovaneViewToolkit/QtStrings.hpp"
#include "LauncherFeature/Camera/LauncherCameraFooter.hpp"
#include "LauncherFeature/Camera/LauncherCameraPermissionPanel.hpp"
#include "LauncherFeature/Camera/LauncherCameraSurfaceRules.hpp"

#include <array>

namespace kestrovane {
namespace {

// Finds the value whose name() equals the text. Only the listed values can be found, so a new
// enumerator has to be added to the caller's array or its name reads as unknown.
template <typename Value, std::size_t Count>
std::optional<Value> named(const QString& text, const std::array<Value, Count>& values) {
    for (const auto value : values) {
        if (text == QLatin1String(name(value))) {
            return value;
        }
    }
    return std::nullopt;
}

// The phase a publication names; an unknown name reads as a failed preview.
CameraPhase phaseNamed(const QString& phase, const QString& failure = {}) {
    using Phase = CameraPhase;
    // The unavailable phase is left out because it needs a failure to be built; its name matches
    // nothing here and reaches the end of the function. A phase added to CameraPhase but not to
    // this list would end there too.
    const std::array<Phase, 6> others = {{{Phase::PermissionRequired{}},
                                          {Phase::RequestingPermission{}},
                                          {Phase::PermissionDenied{}},
                                          {Phase::PermissionRestricted{}},
                                          {Phase::OpeningShutter{}},
                                          {Phase::Previewing{}}}};
    for (const auto& candidate : others) {
        if (phase == QLatin1String(candidate.name())) {
            return candidate;
        }
    }
    const std::array failures = {CameraFailure::noCameraAvailable, CameraFailure::previewStopped,
                                 CameraFailure::previewUnavailable};
    // Callers that pass only a phase leave the failure empty, so their rules see
    // previewUnavailable whichever failure is published. Only permissionPanel() passes the failure
    // on.
    return {Phase::Unavailable{named(failure, failures).value_or(CameraFailure::previewUnavailable)}};
}

QString trailingKindName(LauncherCameraFooter::Trailing::Kind kind) {
    using Kind = LauncherCameraFooter::Trailing::Kind;
    // With no default case, compilers can warn about a kind that is not handled. The strings are
    // the ones QML compares with, so they must agree with those listed at
    // CameraFooterTrailingValue.
    switch (kind) {
    case Kind::palette:
        return QStringLiteral("palette");
    case Kind::progress:
        return QStringLiteral("progress");
    case Kind::actionButtons:
        return QStringLiteral("actionButtons");
    case Kind::none:
        break;
    }
    return QStringLiteral("none");
}

} // namespace

CameraPermissionPanelValue LauncherCameraViewRules::permissionPanel(const QString& phase, const QString& failure) {
    const auto panel = LauncherCameraPermissionPanel::forPhase(phaseNamed(phase, failure));
    return {.title = qString(panel.title),
            .help = qString(panel.help),
            .showsBadge = panel.showsBadge,
            .showsProgress = panel.showsProgress};
}

QString LauncherCameraViewRules::feedbackMessage(const QString& feedback) {
    // A feedback missing from this list would give an empty message, just as no feedback does.
    const std::array feedbacks = {CameraFeedback::photoCopied, CameraFeedback::photoCopyFailed,
                                  CameraFeedback::mirroringEnabled, CameraFeedback::mirroringDisabled,
                                  CameraFeedback::settingsUnavailable};
    return qString(LauncherCameraSurfaceRules::feedbackMessage(named(feedback, feedbacks)).value_or(""));
}

CameraFooterTrailingValue LauncherCameraViewRules::footerTrailing(const QString& phase, int actionCount,
                                                                  bool isPaletteVisible) {
    // The count arrives from QML as a signed int. It is raised to 0 before the cast, since -1
    // would turn into a huge unsigned count.
    const auto trailing =
        LauncherCameraFooter::trailing(phaseNamed(phase), std::size_t(std::max(actionCount, 0)), isPaletteVisible);
    return {.kind = trailingKindName(trailing.kind),
            .progressText = qString(trailing.progressText),
            .showsActionsButton = trailing.showsActionsButton};
}

QString LauncherCameraViewRules::footerTitle(const QString& commandTitle) {
    return qString(
        LauncherCameraFooter::title(commandTitle.isEmpty() ? std::nullopt : std::optional(commandTitle.toStdString())));
}

QSizeF LauncherCameraViewRules::paletteMaximumSize(const QSizeF& panel) {
    const auto size = LauncherCameraFooter::paletteMaximumSize({panel.width(), panel.height()});
    return {size.width, size.height};
}

// An unknown phase name gets the answer for an unavailable camera, and the same holds for
// showsShutter().
bool LauncherCameraViewRules::showsPreview(const QString& phase) {
    return LauncherCameraSurfaceRules::showsPreview(phaseNamed(phase));
}

bool LauncherCameraViewRules::showsShutter(const QString& phase) {
    return LauncherCameraSurfaceRules::showsShutter(phaseNamed(phase));
}

CameraFlashValue LauncherCameraViewRules::flash(int captureRevision) {
    const auto flash = LauncherCameraSurfaceRules::flash(captureRevision);
    // Without a flash QML still gets a value to read, with flashes false and both numbers 0.
    if (!flash) {
        return {};
    }
    // The bare count is passed on as milliseconds without a conversion, so the rule's fade
    // duration has to be in that unit.
    return {.flashes = true,
            .peakOpacity = flash->peakOpacity,
            .fadeMilliseconds = static_cast<int>(flash->fadeDuration.count())};
}

} // namespace kestrovane
