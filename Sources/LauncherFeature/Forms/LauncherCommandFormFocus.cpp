#include "LauncherFeature/Forms/LauncherCommandFormFocus.hpp"

#include "KestrovaneCommandKit/CommandFormDocument.hpp"
#include "KestrovaneShared/MainExecutor.hpp"
#include "LauncherFeature/Forms/LauncherCommandFormFields.hpp"

namespace kestrovane {

LauncherCommandFormFocus::LauncherCommandFormFocus(MainExecutor& main, LauncherViewLifecycleBridge* bridge)
    : main_(main), bridge_(bridge) {}

LauncherCommandFormFocus::~LauncherCommandFormFocus() = default;

void LauncherCommandFormFocus::shown(const CommandFormDocument& document) {
    documentID_ = document.id;
    target_ = LauncherCommandFormFields::initialFocusTarget(document);
    if (bridge_) {
        auto registration = bridge_->registerFocusOwner(
            ownerID_,
            [this] {
                allowsFocus_ = true;
                requestInitialFocus();
            },
            [this] { releaseFocus(); });
        registration_ = std::move(registration.handle);
        if (!registration.isPresented) {
            releaseFocus();
            return;
        }
    }
    allowsFocus_ = true;
    requestInitialFocus();
}

void LauncherCommandFormFocus::documentChanged(const CommandFormDocument& document) {
    target_ = LauncherCommandFormFields::initialFocusTarget(document);
    if (documentID_ == document.id) {
        return;
    }
    documentID_ = document.id;
    requestInitialFocus();
}

void LauncherCommandFormFocus::gone() {
    // Dropping the registration may hand the focus to the owner below this form.
    registration_.disconnect();
    releaseFocus();
}

void LauncherCommandFormFocus::requestInitialFocus() {
    if (!allowsFocus_) {
        return;
    }
    cancelPending();
    assignFocus(std::nullopt);
    const CancellationToken token;
    pending_.reset(token);
    main_.post(weak_.bind(&LauncherCommandFormFocus::placeFocus, token, target_));
}

void LauncherCommandFormFocus::placeFocus(const CancellationToken& token, const std::optional<std::string>& target) {
    if (token.isCancelled()) {
        return;
    }
    assignFocus(target);
    const auto repeat =
        main_.postAfter(repeatDelay, weak_.bind(&LauncherCommandFormFocus::placeFocusAgain, token, target));
    token.onCancel([repeat] { repeat.cancel(); });
}

void LauncherCommandFormFocus::placeFocusAgain(const CancellationToken& token,
                                               const std::optional<std::string>& target) {
    if (token.isCancelled()) {
        return;
    }
    assignFocus(target);
    pending_ = ScopedCancellation();
}

void LauncherCommandFormFocus::releaseFocus() {
    allowsFocus_ = false;
    cancelPending();
    assignFocus(std::nullopt);
}

void LauncherCommandFormFocus::cancelPending() {
    pending_.cancel();
}

void LauncherCommandFormFocus::assignFocus(std::optional<std::string> fieldID) {
    setAndNotify(focusedFieldID_, std::move(fieldID), [this] { focusedFieldIDAssigned.emit(focusedFieldID_); });
}

} // namespace kestrovane
