#include "LauncherFeature/Views/Camera/LauncherCameraPublication.hpp"

#include "CameraFeature/CameraModel.hpp"
#include "KestrovaneViewToolkit/KeyCaps/ShortcutCaps.hpp"
#include "LauncherFeature/Camera/LauncherCameraInteractionCoordinator.hpp"
#include "LauncherFeature/Views/Camera/CameraFrameValue.hpp"

#include <QStringList>

namespace kestrovane {
namespace {

QString qString(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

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
          wasShutterOpening_ = model_.isShutterOpening();
          Q_EMIT stateChanged();
      })) {}

QString LauncherCameraPublication::phase() const {
    return qString(model_.phase().name());
}

QString LauncherCameraPublication::failure() const {
    const auto* unavailable = model_.phase().as<CameraPhase::Unavailable>();
    return unavailable ? qString(name(unavailable->failure)) : QString();
}

QString LauncherCameraPublication::feedback() const {
    return model_.feedback() ? qString(name(*model_.feedback())) : QString();
}

bool LauncherCameraPublication::isMirrored() const {
    return model_.isMirrored();
}

bool LauncherCameraPublication::isShutterOpening() const {
    return model_.isShutterOpening();
}

qint64 LauncherCameraPublication::captureRevision() const {
    return model_.captureRevision();
}

QVariantList LauncherCameraPublication::actions() const {
    QVariantList list;
    for (const auto& action : coordinator_.actions()) {
        QStringList caps;
        if (action.shortcut) {
            for (const auto& cap : ShortcutCaps::capTexts(*action.shortcut)) {
                caps.append(qString(cap));
            }
        }
        list.append(QVariantMap{{QStringLiteral("id"), qString(action.id)},
                                {QStringLiteral("title"), qString(action.title)},
                                {QStringLiteral("shortcutCaps"), caps}});
    }
    return list;
}

QVariant LauncherCameraPublication::frame() const {
    return CameraFrameValue::toVariant(model_.frame());
}

} // namespace kestrovane
