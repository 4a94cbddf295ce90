/*
 * Ties the detail panel's focus to the launcher's presentation and to the document it shows. The
 * shown call stores the id and registers with the bridge, later document changes compare against
 * that id, and gone clears it. The flag changes before each callback runs, so a callback reading
 * it sees the new state.
 */
#include "LauncherFeature/Detail/LauncherCommandDetailFocus.hpp"

namespace kestrovane {

LauncherCommandDetailFocus::LauncherCommandDetailFocus(LauncherViewLifecycleBridge* bridge, Callbacks callbacks)
    : bridge_(bridge), callbacks_(std::move(callbacks)) {}

void LauncherCommandDetailFocus::shown(const std::string& documentID) {
    documentID_ = documentID;
    if (bridge_) {
        auto registration = bridge_->registerFocusOwner(
            ownerID_, [this] { focus(); }, [this] { release(); });
        registration_ = std::move(registration.handle);
        if (!registration.isPresented) {
            release();
            return;
        }
    }
    focus();
}

void LauncherCommandDetailFocus::documentChanged(const std::string& documentID) {
    // Outside the span from shown to gone no id is held, and changes are ignored.
    if (!documentID_ || *documentID_ == documentID) {
        return;
    }
    documentID_ = documentID;
    // While released, only the id is updated.
    if (allowsFocus_) {
        focus();
    }
}

void LauncherCommandDetailFocus::gone() {
    // Dropping the registration may hand the focus to the owner below this panel.
    registration_.disconnect();
    release();
    documentID_.reset();
}

void LauncherCommandDetailFocus::focus() {
    allowsFocus_ = true;
    callbacks_.focus();
}

void LauncherCommandDetailFocus::release() {
    allowsFocus_ = false;
    callbacks_.release();
}

} // namespace kestrovane
