/*
 * Keeps one optional field id as the form's focus and emits it to whoever draws the controls. A
 * presentation or a document with a new id starts a request whose two delayed steps share one
 * cancellation token. Tab, a field the user focuses, a replaced field and a dismissal cancel that
 * token before they set the focus, so a late step cannot undo them. allowsFocus_ gates the
 * requests and the user's moves: a dismissal switches it off and the next presentation switches it
 * on.
 */
#include "LauncherFeature/Forms/LauncherCommandFormFocus.hpp"

#include "KestrovaneCommandKit/CommandFormDocument.hpp"
#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "LauncherFeature/Forms/LauncherCommandFormFields.hpp"

#include <algorithm>
#include <iterator>

namespace kestrovane {

LauncherCommandFormFocus::LauncherCommandFormFocus(MainExecutor& main, LauncherViewLifecycleBridge* bridge)
    : main_(main), bridge_(bridge) {}

LauncherCommandFormFocus::~LauncherCommandFormFocus() = default;

void LauncherCommandFormFocus::shown(const CommandFormDocument& document) {
    // Document and target are stored before the registration, because the callback given there
    // requests focus for target_.
    document_ = document;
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
        // Registered but not presented: the focus stays off until the bridge runs the first
        // callback.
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
    // The old document is kept for comparing ids and, below, for the order in which its fields
    // stood.
    auto previous = std::exchange(document_, document);
    if (!previous || previous->id != document.id) {
        requestInitialFocus();
        return;
    }
    // Without a focused field, as after a dismissal or between the clearing and the placing of a
    // request, there is nothing to replace.
    if (!allowsFocus_ || !focusedFieldID_) {
        return;
    }
    const auto order = LauncherCommandFormFields::focusOrder(document);
    if (std::find(order.begin(), order.end(), *focusedFieldID_) == order.end()) {
        // Otherwise a pending repeat could put the focus back on the field that went away.
        cancelPending();
        assignFocus(replacementFocus(*previous, order));
    }
}

std::optional<std::string> LauncherCommandFormFocus::replacementFocus(const CommandFormDocument& previous,
                                                                      const std::vector<std::string>& order) const {
    // The first field after the one that went away that is still there, else the
    // last one before it, else the form's first.
    const auto before = LauncherCommandFormFields::focusOrder(previous);
    // The caller has checked that focusedFieldID_ is set. With a, b, c, d before, c focused and
    // only a and b left, the search after c finds nothing; the reverse one starts at b, the
    // element just before gone, and returns it.
    const auto gone = std::find(before.begin(), before.end(), *focusedFieldID_);
    const auto remains = [&](const std::string& id) {
        return std::find(order.begin(), order.end(), id) != order.end();
    };
    if (gone != before.end()) {
        if (const auto next = std::find_if(gone + 1, before.end(), remains); next != before.end()) {
            return *next;
        }
        const auto earlier = std::find_if(std::make_reverse_iterator(gone), before.rend(), remains);
        if (earlier != before.rend()) {
            return *earlier;
        }
    }
    return order.empty() ? std::nullopt : std::optional(order.front());
}

bool LauncherCommandFormFocus::step(bool backward) {
    if (!allowsFocus_ || !document_) {
        return false;
    }
    // A Tab that finds no target returns before cancelPending, so a request still under way goes
    // on.
    const auto target = LauncherCommandFormFields::fieldAfter(*document_, focusedFieldID_, backward);
    if (!target) {
        return false;
    }
    cancelPending();
    assignFocus(target);
    return true;
}

void LauncherCommandFormFocus::fieldFocused(const std::string& fieldID) {
    // A control reporting the focus it was just given ends here, which leaves the pending repeat
    // alive and emits nothing new.
    if (!allowsFocus_ || focusedFieldID_ == fieldID) {
        return;
    }
    // A request still pending would take the focus back from the user's field.
    cancelPending();
    assignFocus(fieldID);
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
    // Each request has its own token, so cancelling pending_ stops whichever of its two steps is
    // still to come.
    const CancellationToken token;
    pending_.reset(token);
    main_.post(weak_.bind(&LauncherCommandFormFocus::placeFocus, token, target_));
}

void LauncherCommandFormFocus::placeFocus(const CancellationToken& token, const std::optional<std::string>& target) {
    // Cancelling does not withdraw the posted first step, so it has to check the token when it
    // runs.
    if (token.isCancelled()) {
        return;
    }
    assignFocus(target);
    const auto repeat =
        main_.postAfter(repeatDelay, weak_.bind(&LauncherCommandFormFocus::placeFocusAgain, token, target));
    // Ties the delayed repeat to the token: a cancellation within repeatDelay also cancels the
    // timer.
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
    // Switched off before the empty focus is emitted, so a listener that calls step or
    // fieldFocused in response is turned away.
    allowsFocus_ = false;
    cancelPending();
    assignFocus(std::nullopt);
}

void LauncherCommandFormFocus::cancelPending() {
    pending_.cancel();
}

// Every change of focusedFieldID_ passes through here, so none goes without its signal.
void LauncherCommandFormFocus::assignFocus(std::optional<std::string> fieldID) {
    setAndNotify(focusedFieldID_, std::move(fieldID), [this] { focusedFieldIDAssigned.emit(focusedFieldID_); });
}

} // namespace kestrovane
