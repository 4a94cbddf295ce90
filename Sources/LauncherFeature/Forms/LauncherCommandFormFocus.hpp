#pragma once

#include "KestrovaneCommandKit/CommandFormDocument.hpp"
#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/Signal.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "LauncherFeature/Scene/LauncherViewLifecycleBridge.hpp"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

class MainExecutor;

// Places the keyboard focus of a shown form: on the first field that is not a
// dropdown when the form is shown, when the panel is presented again and when
// another document replaces the shown one. Each request clears the focus, sets
// the target one turn later and again a moment after, for controls that are not
// ready on the first turn; a newer request or a dismissal cancels a pending one.
// Between requests it follows the user: Tab steps through the fields, a field the
// user focuses keeps the focus, and a new snapshot of the same form leaves it on
// its field, or on the one now in its place when that field went away.
// Main thread only.
class LauncherCommandFormFocus {
public:
    static constexpr std::chrono::milliseconds repeatDelay{50};

    // `bridge` is absent outside the panel.
    LauncherCommandFormFocus(MainExecutor& main, LauncherViewLifecycleBridge* bridge);
    LauncherCommandFormFocus(const LauncherCommandFormFocus&) = delete;
    LauncherCommandFormFocus& operator=(const LauncherCommandFormFocus&) = delete;
    ~LauncherCommandFormFocus();

    // The form became visible with `document`.
    void shown(const CommandFormDocument& document);
    // The scene gave the form a document; only a new id asks for focus again.
    void documentChanged(const CommandFormDocument& document);
    // The form went away.
    void gone();
    // Tab: the focus moves to the next field (the previous one `backward`); false
    // when no field can take it.
    bool step(bool backward);
    // The user put the focus into the field `fieldID`.
    void fieldFocused(const std::string& fieldID);

    [[nodiscard]] const std::optional<std::string>& focusedFieldID() const { return focusedFieldID_; }
    // Emits on every assignment, a repeated one included: each asks the
    // control to take the focus again.
    Signal<std::optional<std::string>> focusedFieldIDAssigned;

private:
    void requestInitialFocus();
    [[nodiscard]] std::optional<std::string> replacementFocus(const CommandFormDocument& previous,
                                                              const std::vector<std::string>& order) const;
    // The two steps of a request, one turn later and a moment after that.
    void placeFocus(const CancellationToken& token, const std::optional<std::string>& target);
    void placeFocusAgain(const CancellationToken& token, const std::optional<std::string>& target);
    void releaseFocus();
    void cancelPending();
    void assignFocus(std::optional<std::string> fieldID);

    MainExecutor& main_;
    LauncherViewLifecycleBridge* bridge_;
    const LauncherViewLifecycleBridge::FocusOwnerID ownerID_ = LauncherViewLifecycleBridge::FocusOwnerID::make();
    SignalConnection registration_;
    std::optional<CommandFormDocument> document_;
    std::optional<std::string> target_;
    std::optional<std::string> focusedFieldID_;
    bool allowsFocus_ = true;
    // Cancelled by a newer request or a dismissal.
    ScopedCancellation pending_;
    WeakReferenceFactory<LauncherCommandFormFocus> weak_{*this};
};

} // namespace kestrovane
