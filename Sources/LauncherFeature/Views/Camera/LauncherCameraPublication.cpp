/*
 * Offers the camera model and the coordinator's actions to QML as plain values. Model changes
 * become notify signals, and the getters build their value afresh from the model and the
 * coordinator on each read. Frames have their own signal, so an ordinary new frame does not make
 * QML read the whole state again.
 */
#include "LauncherFeature/Views/Camera/LauncherCameraPublication.hpp"

#include "CameraFeature/CameraModel.hpp"
#include "KestrovaneViewToolkit/KeyCaps/ShortcutCaps.hpp"
#include "KestrovaneViewToolkit/QtStrings.hpp"
#include "LauncherFeature/Camera/LauncherCameraInteractionCoordinator.hpp"
#include "LauncherFeature/Views/Camera/CameraFrameValue.hpp"

namespace kestrovane {
// The model and the coordinator are held by reference and must outlive this object. The connection
// is the last member, so what its handler uses is initialised before it is made.
LauncherCameraPublication::LauncherCameraPublication(CameraModel& model,
                                                     const LauncherCameraInteractionCoordinator& coordinator,
                                                     QObject* parent)
    : QObject(parent), model_(model), coordinator_(coordinator),
      observing_(model.changed.connect([this](CameraModel::Field field) {
          if (field == CameraModel::Field::frame) {
              Q_EMIT frameChanged();
              // A new frame changes the rest only when it opens the shutter.
              if (model_.isShutterOpening() == wasShutterOpening_) {
                  return;
              }
          }
          // Recorded on other changes too, so the next frame is compared with the state last
          // announced. If a frame turns the flag from false to true, the state is announced once,
          // and the following frame finds true on both sides and stops above.
          wasShutterOpening_ = model_.isShutterOpening();
          Q_EMIT stateChanged();
      })) {}

LauncherCameraStateValue LauncherCameraPublication::state() const {
    // Null in every phase but the unavailable one, which leaves the failure name empty.
    const auto* unavailable = model_.phase().as<CameraPhase::Unavailable>();
    LauncherCameraStateValue state{
        .phase = qString(model_.phase().name()),
        .failure = unavailable ? qString(name(unavailable->failure)) : QString(),
        .feedback = model_.feedback() ? qString(name(*model_.feedback())) : QString(),
        .isMirrored = model_.isMirrored(),
        .isShutterOpening = model_.isShutterOpening(),
        .captureRevision = static_cast<int>(model_.captureRevision()),
    };
    // The coordinator's order is kept because primaryAction() takes the first entry. An action
    // without a shortcut gets an empty list of caps.
    for (const auto& action : coordinator_.actions()) {
        QStringList caps;
        if (action.shortcut) {
            for (const auto& cap : ShortcutCaps::capTexts(*action.shortcut)) {
                caps.append(qString(cap));
            }
        }
        state.actions.append({.id = qString(action.id), .title = qString(action.title), .shortcutCaps = caps});
    }
    return state;
}

QVariant LauncherCameraPublication::frame() const {
    return CameraFrameValue::toVariant(model_.frame());
}

} // namespace kestrovane
