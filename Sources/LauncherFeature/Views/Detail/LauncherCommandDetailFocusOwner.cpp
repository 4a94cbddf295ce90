/*
 * Reports to a LauncherCommandDetailFocus when its QML view is completed, changes document or is
 * destroyed, and turns that object's callbacks into signals the view can handle. The lifecycle
 * bridge travels as a pointer stored on the QML engine. It is read once, at component completion,
 * so it has to be installed before then.
 */
#include "LauncherFeature/Views/Detail/LauncherCommandDetailFocusOwner.hpp"

#include <QQmlEngine>

namespace kestrovane {
namespace {

const char* const bridgeProperty = "kestrovaneLifecycleBridge";

LauncherViewLifecycleBridge* installedBridge(const QObject& object) {
    const auto* engine = qmlEngine(&object);
    return engine ? static_cast<LauncherViewLifecycleBridge*>(engine->property(bridgeProperty).value<void*>())
                  : nullptr;
}

} // namespace

LauncherCommandDetailFocusOwner::LauncherCommandDetailFocusOwner(QObject* parent) : QObject(parent) {}

LauncherCommandDetailFocusOwner::~LauncherCommandDetailFocusOwner() {
    if (focus_) {
        focus_->gone();
    }
}

void LauncherCommandDetailFocusOwner::installLifecycleBridge(QQmlEngine& engine, LauncherViewLifecycleBridge* bridge) {
    // The property holds a bare void pointer, so the engine does not own the bridge, and
    // installedBridge must cast back to this same type.
    engine.setProperty(bridgeProperty, QVariant::fromValue(static_cast<void*>(bridge)));
}

void LauncherCommandDetailFocusOwner::setDocumentID(const QString& documentID) {
    if (documentID_ == documentID) {
        return;
    }
    documentID_ = documentID;
    // Before completion the id is just stored; componentComplete then reports the latest one.
    if (focus_) {
        focus_->documentChanged(documentID_.toStdString());
    }
    Q_EMIT documentIDChanged();
}

void LauncherCommandDetailFocusOwner::componentComplete() {
    focus_.emplace(installedBridge(*this), LauncherCommandDetailFocus::Callbacks{
                                               .focus = [this] { Q_EMIT focusRequested(); },
                                               .release = [this] { Q_EMIT focusReleased(); },
                                           });
    focus_->shown(documentID_.toStdString());
}

} // namespace kestrovane
