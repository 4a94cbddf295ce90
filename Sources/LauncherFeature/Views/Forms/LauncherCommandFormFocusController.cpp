/*
 * Relays the form's document and focus events to `focus_`, and turns each assignment it signals
 * into a new request number for QML. A document set while the form is hidden is only stored;
 * `formShown` delivers it, and later changes go straight through until `formGone`.
 */
#include "LauncherFeature/Views/Forms/LauncherCommandFormFocusController.hpp"

namespace kestrovane {

LauncherCommandFormFocusController::LauncherCommandFormFocusController(MainExecutor& main,
                                                                       LauncherViewLifecycleBridge* bridge,
                                                                       QObject* parent)
    : QObject(parent), focus_(main, bridge), assignments_(focus_.focusedFieldIDAssigned.connect([this](const auto&) {
          // Raised before the signal so that readers see the new number: a second assignment of
          // the same field still goes from 3 to 4, which QML notices.
          ++focusRequest_;
          Q_EMIT focusAssigned();
      })) {}

QString LauncherCommandFormFocusController::focusedFieldID() const {
    return QString::fromStdString(focus_.focusedFieldID().value_or(std::string()));
}

void LauncherCommandFormFocusController::setDocument(const std::optional<CommandFormDocument>& document) {
    if (document_ == document) {
        return;
    }
    document_ = document;
    if (isShown_ && document_) {
        focus_.documentChanged(*document_);
    }
}

void LauncherCommandFormFocusController::formShown() {
    isShown_ = true;
    if (document_) {
        focus_.shown(*document_);
    }
}

void LauncherCommandFormFocusController::fieldFocused(const QString& fieldID) {
    focus_.fieldFocused(fieldID.toStdString());
}

void LauncherCommandFormFocusController::formGone() {
    isShown_ = false;
    focus_.gone();
}

} // namespace kestrovane
